// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SeriesView.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <numeric>

#include "tests/ui/PageTestSupport.h"
#include "ui/SeriesChart.h"
#include "ui/SeriesTable.h"
#include "ui/Unit1.h"

namespace {

// A window of its own around the view, as the plan window hosts it.
class SeriesWindow : public ::testing::Test {
public:
    SeriesWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        window.resize(1100, 700);
        window.show();
    }

    template <class Widget>
    Widget& Named(const char* name) {
        auto* widget = window.findChild<Widget*>(name);
        if (widget == nullptr) ADD_FAILURE() << "no control " << name;
        return *widget;
    }

    void Type(const char* field, const QString& text) { Named<QLineEdit>(field).setText(text); }

    void Start(const QString& samples, const QString& n = "200") {
        Type("Serie_n", n);
        Type("Serie_Anzahl", samples);
        QTest::mouseClick(&Named<QPushButton>("Serie_Start"), Qt::LeftButton);
    }

    // Lets the timer's slices run until the series ends, or ten seconds have passed.
    void WaitForTheEnd() {
        for (int i = 0; i < 200 && view->Running(); ++i) QTest::qWait(50);
        ASSERT_FALSE(view->Running());
    }

    QString Cell(int row, int column) {
        auto* model = Named<QTableView>("Serie_Tabelle").model();
        return model->data(model->index(row, column)).toString();
    }

    UrnRandom random;
    QWidget window;
    SeriesView* view = new SeriesView(nullptr, random);
    QLocale locale = QLocale::system();
};

TEST_F(SeriesWindow, StartDrawsTheWholeSeriesAndShowsItsNumbers) {
    Start("3000");
    EXPECT_TRUE(view->Running());
    EXPECT_FALSE(Named<QPushButton>("Serie_Start").isEnabled());
    EXPECT_TRUE(Named<QPushButton>("Serie_Stop").isEnabled());
    WaitForTheEnd();
    const SampleSeries& series = *view->Series();
    EXPECT_EQ(series.Drawn(), 3000);
    EXPECT_EQ(series.Plan().kind, SampleKind::WithReplacement);
    EXPECT_EQ(series.Plan().defective, BallColour::rot);
    EXPECT_EQ(Named<QProgressBar>("Serie_Fortschritt").value(), 1000);
    EXPECT_EQ(Named<QLabel>("Serie_Gezogen").text(),
              "Gezogene Stichproben: " + locale.toString(3000) + " von " + locale.toString(3000));
    // L(p) for n = 200, c = 10 at 8 %, twelve decimals (tests/calc/CountDistributionValues.h).
    const QString acceptance = "0" + locale.decimalPoint() + "069126516219";
    const QString share = ShareText(double(series.Accepted()) / 3000, locale);
    EXPECT_TRUE(Named<QLabel>("Serie_Annahme").text().contains("Anteil " + share + ", L(p) = " + acceptance))
        << Named<QLabel>("Serie_Annahme").text().toStdString();
    EXPECT_TRUE(Named<QLabel>("Serie_Mittel").text().contains(QString::fromUtf8("(n·p = 16)")));
    EXPECT_EQ(Named<SeriesChart>("Serie_Histogramm").accessibleDescription(),
              locale.toString(3000) + " von " + locale.toString(3000) + " Stichproben gezogen; angenommen: Anteil " +
                  share + ", L(p) = " + acceptance + ".");
    EXPECT_TRUE(Named<QPushButton>("Serie_Start").isEnabled());
    EXPECT_FALSE(Named<QPushButton>("Serie_Stop").isEnabled());
}

TEST_F(SeriesWindow, StopEndsTheSeriesAtOnceAndKeepsWhatWasDrawn) {
    Start("1000000");
    QTest::qWait(150);
    QTest::mouseClick(&Named<QPushButton>("Serie_Stop"), Qt::LeftButton);
    EXPECT_FALSE(view->Running());
    const std::int64_t drawn = view->Series()->Drawn();
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 1000000);
    QTest::qWait(100);
    EXPECT_EQ(view->Series()->Drawn(), drawn);
    const auto& h = view->Series()->Histogram();
    EXPECT_EQ(std::accumulate(h.begin(), h.end(), std::int64_t{0}), drawn);
    EXPECT_EQ(Named<QLabel>("Serie_Gezogen").text(),
              "Gezogene Stichproben: " + locale.toString(qlonglong(drawn)) + " von " + locale.toString(1000000));
}

TEST_F(SeriesWindow, ClosingTheWindowStopsTheSeries) {
    Start("1000000", "10000");
    QTest::qWait(100);
    ASSERT_TRUE(view->Running());
    window.close();
    EXPECT_FALSE(view->Running());
    const std::int64_t drawn = view->Series()->Drawn();
    QTest::qWait(100);
    EXPECT_EQ(view->Series()->Drawn(), drawn);
}

// The table holds every k that occurred and every k of probability 1e-6 or more, with the
// histogram's counts, their shares and the exact probabilities.
TEST_F(SeriesWindow, TheTableIsTheHistogramBesideTheExactProbabilities) {
    Named<QComboBox>("Serie_Art").setCurrentIndex(1);
    Start("5000", "400");
    WaitForTheEnd();
    const SampleSeries& series = *view->Series();
    const CountDistribution& exact = *view->Exact();
    const auto* model = Named<QTableView>("Serie_Tabelle").model();
    std::vector<bool> listed(series.Histogram().size(), false);
    std::int64_t counted = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const int k = Cell(row, 0).toInt();
        listed[std::size_t(k)] = true;
        const std::int64_t count = series.Histogram()[std::size_t(k)];
        EXPECT_EQ(Cell(row, 1), QString::number(count));
        EXPECT_EQ(Cell(row, 2), ShareText(double(count) / 5000, locale));
        EXPECT_EQ(Cell(row, 3), ProbabilityText(exact.masses[std::size_t(k)], locale));
        counted += count;
    }
    EXPECT_EQ(counted, 5000);
    for (std::size_t k = 0; k < listed.size(); ++k) {
        const bool wanted = series.Histogram()[k] > 0 || exact.masses[k] >= 1e-6L;
        EXPECT_EQ(listed[k], wanted) << "k = " << k;
    }
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "exakte Wahrscheinlichkeit");
}

struct BadInput {
    const char* field;
    const char* text;
    int kind;  // 0 with, 1 without replacement
    const char* message;
};

TEST_F(SeriesWindow, BadInputIsNamedAndKeptAndStartsNothing) {
    const BadInput cases[] = {
        {"Serie_n", "0", 0, "Bitte für den Stichprobenumfang n eine ganze Zahl von 1 bis 100000 eingeben."},
        {"Serie_n", "zwei", 0, "Bitte für den Stichprobenumfang n eine ganze Zahl von 1 bis 100000 eingeben."},
        {"Serie_n", "10001", 1, "Bitte für den Stichprobenumfang n eine ganze Zahl von 1 bis 10000 eingeben."},
        {"Serie_c", "201", 0, "Bitte für die Annahmezahl c eine ganze Zahl von 0 bis 200 eingeben."},
        {"Serie_c", "-1", 1, "Bitte für die Annahmezahl c eine ganze Zahl von 0 bis 200 eingeben."},
        {"Serie_Anzahl", "0", 0, "Bitte für die Anzahl der Stichproben eine ganze Zahl von 1 bis 1000000 eingeben."},
        {"Serie_Anzahl", "1000001", 1,
         "Bitte für die Anzahl der Stichproben eine ganze Zahl von 1 bis 1000000 eingeben."},
    };
    for (const BadInput& bad : cases) {
        SCOPED_TRACE(bad.text);
        Type("Serie_n", "200");
        Type("Serie_c", "10");
        Type("Serie_Anzahl", "100");
        Named<QComboBox>("Serie_Art").setCurrentIndex(bad.kind);
        Type(bad.field, QString::fromUtf8(bad.text));
        BoxCatcher catcher;
        QTest::mouseClick(&Named<QPushButton>("Serie_Start"), Qt::LeftButton);
        EXPECT_EQ(catcher.Texts(), QStringList{QString::fromUtf8(bad.message)});
        EXPECT_FALSE(view->Running());
        EXPECT_EQ(view->Series(), nullptr);
        EXPECT_EQ(Named<QLineEdit>(bad.field).text(), QString::fromUtf8(bad.text));
    }
}

// The pages draw from the main window's source; a series before a run leaves the run as the
// first run after start: 200 balls with the counts 173, 17, 6, 1, 2, 1.
TEST_F(SeriesWindow, ASeriesLeavesThePagesSequenceAlone) {
    SeriesView shared(nullptr);  // on the program's own series source
    shared.Serie_n->setText("200");
    shared.Serie_Anzahl->setText("500");
    shared.Serie_StartClick();
    for (int i = 0; i < 200 && shared.Running(); ++i) QTest::qWait(20);
    ASSERT_EQ(shared.Series()->Drawn(), 500);

    TForm1 form;
    form.TabbedNotebook1->setCurrentIndex(0);
    form.Stichauswahl_bin->setCurrentIndex(form.Stichauswahl_bin->findText("200"));
    QTest::mouseClick(form.start_bin, Qt::LeftButton);
    QStringList counts;
    for (const char* name : {"anzahl_weiss_bin", "anzahl_rot_bin", "anzahl_hblau_bin", "anzahl_gruen_bin",
                             "anzahl_schwarz_bin", "anzahl_dblau_bin"})
        counts << Find<QLabel>(form, name)->text();
    EXPECT_EQ(counts, (QStringList{"173", "17", "6", "1", "2", "1"}));
}

TEST_F(SeriesWindow, ExportsReadBackAsTheTableAndThePicture) {
    Start("2000");
    WaitForTheEnd();
    QTemporaryDir folder;
    const QString csv = folder.filePath("serie.csv");
    ASSERT_TRUE(view->SaveTable(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    const QChar separator = locale.decimalPoint() == QStringLiteral(",") ? ';' : ',';
    const auto* model = Named<QTableView>("Serie_Tabelle").model();
    ASSERT_EQ(lines.size(), model->rowCount() + 1);
    EXPECT_EQ(lines[0],
              QStringList({"k", "beobachtet", "beobachteter Anteil", "exakte Wahrscheinlichkeit"}).join(separator));
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_EQ(lines[row + 1],
                  QStringList({Cell(row, 0), Cell(row, 1), Cell(row, 2), Cell(row, 3)}).join(separator));

    const QString png = folder.filePath("serie.png");
    ASSERT_TRUE(view->SavePicture(png));
    const QImage picture(png);
    EXPECT_EQ(picture.size(), Named<SeriesChart>("Serie_Histogramm").size() * 2);

    BoxCatcher catcher;
    EXPECT_FALSE(view->SaveTable(folder.filePath("kein/Ordner.csv")));
    ASSERT_EQ(catcher.Texts().size(), 1);
    EXPECT_TRUE(catcher.Texts()[0].startsWith(QString::fromUtf8("Die Datei „") + folder.filePath("kein/Ordner.csv")));
}

}  // namespace
