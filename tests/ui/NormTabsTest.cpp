// SPDX-License-Identifier: GPL-3.0-or-later
// The tabs "Normplan" and "Losfolge" of the window "Prüfplan", opened from the calculator page.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "tests/ui/PageTestSupport.h"
#include "tests/ui/PlanWindowFixture.h"
#include "ui/main/Unit1.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/LotTab.h"
#include "ui/plan/NormTab.h"
#include "ui/plan/PlanWindow.h"

namespace {

class NormTabs : public PlanWindowFixture {
public:
    NormTabs() {
        normTab = TabNamed<NormTab>("Norm_Ansicht");
        lotTab = TabNamed<LotTab>("Los_Ansicht");
        if (normTab != nullptr) tabs->setCurrentWidget(normTab);
    }

    QString Cell(int row, int column) const { return normTab->Norm_Plan->item(row, column)->text(); }

    NormTab* normTab = nullptr;
    LotTab* lotTab = nullptr;
};

TEST_F(NormTabs, StandsAfterTheRectifyingViewAndFindsThePlanOfItsDefaults) {
    ASSERT_NE(normTab, nullptr);
    EXPECT_EQ(tabs->indexOf(normTab), 2);
    EXPECT_EQ(tabs->tabText(2), QString::fromUtf8("Normplan"));
    EXPECT_EQ(normTab->Norm_Pruefniveau->currentText(), "II");
    EXPECT_EQ(normTab->Norm_AQL->currentText(), "1,0");
    EXPECT_EQ(normTab->Norm_AQL->count(), 26);
    EXPECT_EQ(normTab->Norm_AQL->itemText(0), "0,010");
    // 1000 units at level II: letter J; normal single plan n = 80, Ac 2, Re 3.
    EXPECT_EQ(normTab->Norm_Kennbuchstabe->text(), "J");
    EXPECT_EQ(normTab->Norm_n->text(), "80");
    EXPECT_EQ(normTab->Norm_Ac->text(), "2");
    EXPECT_EQ(normTab->Norm_Re->text(), "3");
    EXPECT_EQ(normTab->Norm_Plan->rowCount(), 1);
    EXPECT_EQ(normTab->Norm_Pfeil->text(), QString::fromUtf8("Plan des eigenen Kennbuchstabens"));
    EXPECT_EQ(normTab->Norm_L_AQL->text(), "0,953446814264");  // P(X <= 2), n = 80, p = 1 %, from mpmath
    EXPECT_EQ(normTab->Norm_Kennlinie->Data().series.size(), 1u);
    EXPECT_TRUE(normTab->Norm_Uebernehmen->isEnabled());
}

TEST_F(NormTabs, ArrowsAreSaidInWordsAndStagesShown) {
    ASSERT_NE(normTab, nullptr);
    // 20 units at level II: letter C; AQL 0.65 points down to letter F (n = 20, 0/1), the whole lot.
    normTab->Norm_N->setText("20");
    normTab->Norm_AQL->setCurrentIndex(9);
    EXPECT_EQ(normTab->Norm_Kennbuchstabe->text(), "C");
    EXPECT_EQ(normTab->Norm_Pfeil->text(), QString::fromUtf8("Pfeil: Plan des Kennbuchstabens F verwenden"));
    EXPECT_EQ(normTab->Norm_n->text(), "20");
    EXPECT_EQ(normTab->Norm_Ac->text(), "0");
    EXPECT_EQ(normTab->Norm_Hinweis->text().contains("100-%-Prüfung"), true);
    // Double, normal, letter K at AQL 1.0: 80 and 80, Ac 1 / 4, Re 4 / 5, with the ASN beside n = 125.
    normTab->Norm_N->setText("2000");
    normTab->Norm_AQL->setCurrentIndex(10);
    normTab->Norm_Art->setCurrentIndex(1);
    ASSERT_EQ(normTab->Norm_Plan->rowCount(), 2);
    EXPECT_EQ(Cell(1, 1), "80");
    EXPECT_EQ(Cell(1, 2), "160");
    EXPECT_EQ(Cell(0, 3), "1");
    EXPECT_EQ(Cell(1, 4), "5");
    EXPECT_FALSE(normTab->Norm_Uebernehmen->isEnabled());
    ASSERT_EQ(normTab->Norm_ASN->Data().series.size(), 2u);
    EXPECT_EQ(normTab->Norm_ASN->Data().series[1].points.front().y(), 125);
    // Multiple: seven stages, the first without acceptance ("#").
    normTab->Norm_Art->setCurrentIndex(2);
    ASSERT_EQ(normTab->Norm_Plan->rowCount(), 7);
    EXPECT_EQ(Cell(0, 3), "#");
    EXPECT_EQ(normTab->Norm_Ac->text(), "#");
}

// Above AQL 10 the tables count nonconformities per 100 units: the curve is Poisson's.
TEST_F(NormTabs, AboveTenTheCurveCountsNonconformitiesPerHundredUnits) {
    ASSERT_NE(normTab, nullptr);
    normTab->Norm_AQL->setCurrentIndex(16);  // "15": letter J, n = 80, Ac 21, Re 22
    EXPECT_EQ(normTab->Norm_AQL->currentText(), "15");
    EXPECT_EQ(normTab->Norm_Ac->text(), "21");
    EXPECT_TRUE(normTab->Norm_Hinweis->text().contains("Fehler je 100 Einheiten"));
    EXPECT_EQ(normTab->Norm_L_AQL->text(), "0,993934852596");  // P(X <= 21), X Poisson with mean 12, from mpmath
    EXPECT_EQ(normTab->Norm_Kennlinie->Data().xTitle, "Fehler je 100 Einheiten");
}

TEST_F(NormTabs, BadLotSaysWhyAndKeepsTheText) {
    ASSERT_NE(normTab, nullptr);
    normTab->Norm_N->setText("1");
    EXPECT_EQ(normTab->Norm_N->text(), "1");
    EXPECT_EQ(normTab->Norm_Hinweis->text(),
              QString::fromUtf8("Bitte als Losumfang eine ganze Zahl von 2 bis 2147483647 eingeben."));
    EXPECT_TRUE(normTab->Norm_Kennbuchstabe->text().isEmpty());
    EXPECT_FALSE(normTab->HasPicture());
    normTab->Norm_N->setText("abc");
    EXPECT_TRUE(normTab->Norm_Kennlinie->Data().series.empty());
    normTab->Norm_N->setText("2147483647");
    EXPECT_EQ(normTab->Norm_Kennbuchstabe->text(), "Q");
}

TEST_F(NormTabs, TakingTheSinglePlanFillsThePlanFields) {
    ASSERT_NE(normTab, nullptr);
    normTab->Norm_Pruefschaerfe->setCurrentIndex(1);  // tightened J 1.0: 80, Ac 1
    QTest::mouseClick(normTab->Norm_Uebernehmen, Qt::LeftButton);
    EXPECT_EQ(window->Plan_n->text(), "80");
    EXPECT_EQ(window->Plan_c->text(), "1");
    ASSERT_TRUE(normTab->Table().has_value());
    EXPECT_EQ(normTab->Table()->rows.size(), 1u);
}

// The defaults: lots of 1000 (letter J), AQL 1.0, single plans; the process at 1 % worsens to 6 %
// from lot 31; seed 22. The run is the one checked by hand in tests/urn/LotSequenceTest.cpp: reduced
// from lot 27, normal again after an acceptance in the gap at lot 33, tightened from 36, and
// discontinued after lot 40.
TEST_F(NormTabs, ARunOfLotsFollowsTheSwitchingRules) {
    ASSERT_NE(lotTab, nullptr);
    EXPECT_EQ(tabs->indexOf(lotTab), 3);
    EXPECT_EQ(tabs->tabText(3), QString::fromUtf8("Losfolge"));
    tabs->setCurrentWidget(lotTab);
    EXPECT_TRUE(lotTab->Los_Plan->text().contains("Kennbuchstabe J"));
    QTest::mouseClick(lotTab->Los_Starten, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!lotTab->Running(), 20000);
    const QAbstractItemModel& table = *lotTab->Los_Tabelle->model();
    ASSERT_EQ(table.rowCount(), 40);
    EXPECT_EQ(table.index(26, 2).data().toString(), "reduziert");
    EXPECT_EQ(table.index(26, 3).data().toString(), "n = 32, Ac 1, Re 3");
    EXPECT_EQ(table.index(0, 3).data().toString(), "n = 80, Ac 2, Re 3");
    EXPECT_EQ(table.index(32, 5).data().toString(), QString::fromUtf8("angenommen, zurück zu normal"));
    EXPECT_EQ(table.index(35, 2).data().toString(), QString::fromUtf8("verschärft"));
    EXPECT_EQ(table.index(39, 5).data().toString(), QString::fromUtf8("zurückgewiesen"));
    EXPECT_TRUE(lotTab->Los_Hinweis->text().contains("Prüfung nach Los 40 eingestellt"))
        << lotTab->Los_Hinweis->text().toStdString();
    EXPECT_EQ(lotTab->Los_Anteile->text(), "normal 25 von 28, verschärft 0 von 5, reduziert 7 von 7");
    ASSERT_TRUE(lotTab->Table().has_value());
    EXPECT_EQ(lotTab->Table()->rows.size(), 40u);
    EXPECT_TRUE(lotTab->HasPicture());
    EXPECT_TRUE(lotTab->Los_Regeln->text().contains("ISO 2859-1"));
}

// A field shows its whole text when it is at least as wide as the text's advance, the edit's
// inner margin of 2 on each side and its frame.
void ExpectWholeText(const QLineEdit* field) {
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(field->text()) + 2 * (2 + frame))
        << field->objectName().toStdString() << " \"" << field->text().toStdString() << "\"";
}

// After a run, on the test's screen of 800×600 (the window scrolls) and at 1000×720: every field of both tabs shows its text, and the table of lots all its columns.
TEST_F(NormTabs, EveryFieldShowsItsWholeTextAndTheTableItsColumns) {
    ASSERT_NE(lotTab, nullptr);
    normTab->Norm_N->setText("2147483647");
    lotTab->Los_p->setText("12,345");
    lotTab->Los_Anzahl->setText("10000");
    lotTab->Los_Wechsel_ab->setText("10000");
    tabs->setCurrentWidget(lotTab);
    normTab->Norm_N->setText("1000");
    QTest::mouseClick(lotTab->Los_Starten, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!lotTab->Running(), 20000);
    for (const QSize size : {window->size(), QSize(1000, 720)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window->resize(size);
        normTab->Norm_N->setText("2147483647");
        tabs->setCurrentWidget(normTab);
        QApplication::processEvents();
        for (const QLineEdit* field : normTab->findChildren<QLineEdit*>()) ExpectWholeText(field);
        normTab->Norm_N->setText("1000");
        tabs->setCurrentWidget(lotTab);
        QApplication::processEvents();
        for (const QLineEdit* field : {lotTab->Los_p, lotTab->Los_Wechsel_ab, lotTab->Los_p2, lotTab->Los_Anzahl,
                                       lotTab->Los_Startwert, lotTab->Los_ASN, lotTab->Los_AOQ, lotTab->Los_Anteile})
            ExpectWholeText(field);
        const QTableView& table = *lotTab->Los_Tabelle;
        EXPECT_GE(table.viewport()->width(), table.horizontalHeader()->length());
    }
}

// The paces run the same lots: fast as the ticks go, or one lot per timer tick at the interval the
// choice names; a step adds exactly one lot and goes on with the run it stepped.
TEST_F(NormTabs, APaceAClassCanFollow) {
    ASSERT_NE(lotTab, nullptr);
    tabs->setCurrentWidget(lotTab);
    ASSERT_EQ(lotTab->Los_Tempo->count(), 3);
    EXPECT_EQ(lotTab->Los_Tempo->currentText(), "schnell");
    EXPECT_EQ(lotTab->Los_Tempo->itemText(1), "ein Los pro Sekunde");
    EXPECT_EQ(lotTab->Los_Tempo->itemText(2), "ein Los alle 3 Sekunden");
    for (const auto& [pace, interval] : {std::pair{1, 1000}, std::pair{2, 3000}}) {
        lotTab->Los_Tempo->setCurrentIndex(pace);
        QTest::mouseClick(lotTab->Los_Starten, Qt::LeftButton);
        EXPECT_TRUE(lotTab->Running());
        EXPECT_EQ(lotTab->TickInterval(), interval);
        EXPECT_FALSE(lotTab->Los_Naechstes->isEnabled());
        QTest::mouseClick(lotTab->Los_Anhalten, Qt::LeftButton);
        EXPECT_FALSE(lotTab->Running());
    }
    lotTab->Los_Tempo->setCurrentIndex(0);
    QTest::mouseClick(lotTab->Los_Starten, Qt::LeftButton);
    EXPECT_EQ(lotTab->TickInterval(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!lotTab->Running(), 20000);
    const std::vector<LotRecord> fast = lotTab->Run()->Records();
    ASSERT_EQ(fast.size(), 40u);

    QTest::mouseClick(lotTab->Los_Naechstes, Qt::LeftButton);  // the run is over: a new one
    ASSERT_EQ(lotTab->Run()->Records().size(), 1u);
    for (std::size_t lots = 2; lots <= fast.size(); ++lots) {
        QTest::mouseClick(lotTab->Los_Naechstes, Qt::LeftButton);
        ASSERT_EQ(lotTab->Run()->Records().size(), lots);
        EXPECT_EQ(lotTab->Los_Tabelle->model()->rowCount(), static_cast<int>(lots));
        const LotRecord& stepped = lotTab->Run()->Records().back();
        EXPECT_EQ(stepped.lotDefectives, fast[lots - 1].lotDefectives) << lots;
        EXPECT_EQ(stepped.sampleDefectives, fast[lots - 1].sampleDefectives) << lots;
        EXPECT_EQ(stepped.severity, fast[lots - 1].severity) << lots;
    }
    EXPECT_TRUE(lotTab->Run()->Finished());
    EXPECT_TRUE(lotTab->Los_Hinweis->text().contains("Prüfung nach Los 40 eingestellt"));
}

TEST_F(NormTabs, ABadQualityIsAskedForAndKept) {
    ASSERT_NE(lotTab, nullptr);
    tabs->setCurrentWidget(lotTab);
    QString asked;
    WhenModal<QMessageBox>([&](QMessageBox& box) { asked = box.text(); });
    lotTab->Los_p->setText("abc");
    QTest::mouseClick(lotTab->Los_Starten, Qt::LeftButton);
    EXPECT_EQ(asked, QString::fromUtf8("Bitte als Prozessqualität eine Zahl von 0 bis 100 eingeben."));
    EXPECT_EQ(lotTab->Los_p->text(), "abc");
    EXPECT_EQ(lotTab->Run(), nullptr);
}

TEST_F(NormTabs, ALotSmallerThanTheSamplesIsRefused) {
    ASSERT_NE(lotTab, nullptr);
    normTab->Norm_N->setText("2");  // letter A; at AQL 1.0 its arrow leads to letter E, n = 13
    tabs->setCurrentWidget(lotTab);
    QString asked;
    WhenModal<QMessageBox>([&](QMessageBox& box) { asked = box.text(); });
    QTest::mouseClick(lotTab->Los_Starten, Qt::LeftButton);
    EXPECT_TRUE(asked.startsWith(QString::fromUtf8("Das Los ist kleiner als die größte Stichprobe")))
        << asked.toStdString();
}

}  // namespace
