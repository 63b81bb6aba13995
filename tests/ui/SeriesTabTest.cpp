// SPDX-License-Identifier: GPL-3.0-or-later
// The view "Stichprobenserie" as a tab of the window "Prüfplan", opened from the calculator page.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QScreen>
#include <QTest>
#include <map>

#include "tests/ui/PageTestSupport.h"
#include "ui/main/Unit1.h"
#include "ui/plan/PlanWindow.h"
#include "ui/series/SeriesChart.h"
#include "ui/series/SeriesView.h"

namespace {

class SeriesTab : public ::testing::Test {
public:
    SeriesTab() {
        form.show();
        form.TabbedNotebook1->setCurrentIndex(2);
        form.Bin_Los_edit->setText("200");
        form.Bin_k_edit->setText("10");
        QTest::mouseClick(form.Bin_Kennlinie, Qt::LeftButton);
        window = form.Pruefplan;
        if (window == nullptr) return;
        tabs = window->findChild<QTabWidget*>("Plan_Ansichten");
        view = window->findChild<SeriesView*>();
    }

    // Brings the series' tab to the front, as a click on it does.
    void ShowTheSeries() { tabs->setCurrentWidget(view->parentWidget()); }

    void RunSeries(const char* samples) {
        view->Serie_Anzahl->setText(samples);
        QTest::mouseClick(view->Serie_Start, Qt::LeftButton);
    }

    TForm1 form{QStringLiteral(",")};
    FormPruefplan* window = nullptr;
    QTabWidget* tabs = nullptr;
    SeriesView* view = nullptr;
};

TEST_F(SeriesTab, IsTheLastViewOfThePlanWindowAndTakesNAndCFromThePlan) {
    ASSERT_NE(window, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(tabs->indexOf(view->parentWidget()), tabs->count() - 1);
    // The series follows the plan while it is shown.
    ShowTheSeries();
    EXPECT_EQ(tabs->tabText(tabs->count() - 1), QString::fromUtf8("Stichprobenserie"));
    EXPECT_EQ(view->Serie_n->text(), "200");
    EXPECT_EQ(view->Serie_c->text(), "10");
    window->Plan_n->setText("89");
    window->Plan_c->setText("2");
    EXPECT_EQ(view->Serie_n->text(), "89");
    EXPECT_EQ(view->Serie_c->text(), "2");
    // A plan that does not pass its checks leaves the series' fields as they were.
    window->Plan_n->setText("neun");
    EXPECT_EQ(view->Serie_n->text(), "89");
}

// At the window's starting size the histogram gets at least its own minimum, the plan's
// table giving up its room while the series is in front and taking it back after.
TEST_F(SeriesTab, AtTheStartingSizeTheHistogramHasItsMinimumAndTheTableStepsAside) {
    ASSERT_NE(view, nullptr);
    window->show();
    // It opens as large as its content asks where the screen has room for it, else at the room there is.
    const QSize room = window->screen()->availableGeometry().size() - QSize(16, 48);
    ASSERT_EQ(window->size(), window->size().boundedTo(room));
    QWidget* table = window->findChild<QWidget*>("Plan_Tabelle")->parentWidget();
    ASSERT_TRUE(table->isVisible());
    ShowTheSeries();
    QTest::qWait(0);
    EXPECT_FALSE(table->isVisible());
    const QWidget* chart = view->Serie_Histogramm;
    // A finished series' read-outs take their lines below the chart.
    RunSeries("2000");
    for (int i = 0; i < 200 && view->Running(); ++i) QTest::qWait(20);
    EXPECT_GE(chart->width(), chart->minimumSizeHint().width());
    EXPECT_GE(chart->height(), chart->minimumSizeHint().height());
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(table->isVisible());
}

// The main window's pages draw from their own sequence: after a series in the plan window,
// the first run of 200 on page 1 still has the counts of the first run after start.
TEST_F(SeriesTab, ASeriesInThePlanWindowLeavesThePagesSequenceAlone) {
    ASSERT_NE(view, nullptr);
    ShowTheSeries();
    RunSeries("500");
    for (int i = 0; i < 200 && view->Running(); ++i) QTest::qWait(20);
    ASSERT_EQ(view->Series()->Drawn(), 500);
    form.TabbedNotebook1->setCurrentIndex(0);
    form.Stichauswahl_bin->setCurrentIndex(form.Stichauswahl_bin->findText("200"));
    QTest::mouseClick(form.start_bin, Qt::LeftButton);
    QStringList counts;
    for (const char* name : {"anzahl_weiss_bin", "anzahl_rot_bin", "anzahl_hblau_bin", "anzahl_gruen_bin",
                             "anzahl_schwarz_bin", "anzahl_dblau_bin"})
        counts << Find<QLabel>(form, name)->text();
    EXPECT_EQ(counts, (QStringList{"173", "17", "6", "1", "2", "1"}));
}

// While a series runs, the main window answers: a calculation on page 3 goes through.
TEST_F(SeriesTab, TheMainWindowStaysUsableAndClosingThePlanWindowStopsTheSeries) {
    ASSERT_NE(view, nullptr);
    ShowTheSeries();
    RunSeries("1000000");
    QTest::qWait(60);
    ASSERT_TRUE(view->Running());
    form.Bin_PXgleich->clear();
    QTest::mouseClick(form.Bin_Berech, Qt::LeftButton);
    EXPECT_FALSE(form.Bin_PXgleich->text().isEmpty());
    QTest::qWait(60);
    EXPECT_TRUE(view->Running());
    window->close();
    EXPECT_FALSE(view->Running());
    const std::int64_t drawn = view->Series()->Drawn();
    EXPECT_GT(drawn, 0);
    QTest::qWait(100);
    EXPECT_EQ(view->Series()->Drawn(), drawn);
}

// With the series in front, every mnemonic of the window is one control's.
TEST_F(SeriesTab, NoTwoVisibleControlsShareAMnemonic) {
    ASSERT_NE(view, nullptr);
    window->show();
    ShowTheSeries();
    std::map<QChar, QString> owners;
    const auto claim = [&](const QString& text, const QString& owner) {
        const qsizetype at = text.indexOf('&');
        if (at < 0 || at + 1 >= text.size()) return;
        const QChar letter = text[at + 1].toLower();
        EXPECT_FALSE(owners.count(letter)) << "&" << QString(letter).toStdString() << ": "
                                           << owners[letter].toStdString() << " and " << owner.toStdString();
        owners[letter] = owner;
    };
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible() && label->buddy() != nullptr) claim(label->text(), label->text());
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible()) claim(button->text(), button->text());
    for (int i = 0; i < tabs->count(); ++i) claim(tabs->tabText(i), tabs->tabText(i));
    EXPECT_GE(owners.size(), 5u);
}

}  // namespace
