// SPDX-License-Identifier: GPL-3.0-or-later
// The tabs "Normplan" and "Losfolge" of the window "Prüfplan", opened from the calculator page.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "tests/ui/PageTestSupport.h"
#include "ui/main/Unit1.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/NormTab.h"
#include "ui/plan/PlanWindow.h"

namespace {

class NormTabs : public ::testing::Test {
public:
    NormTabs() {
        form.show();
        form.TabbedNotebook1->setCurrentIndex(2);
        QTest::mouseClick(form.Bin_Kennlinie, Qt::LeftButton);
        window = form.Pruefplan;
        if (window == nullptr) return;
        tabs = window->findChild<QTabWidget*>("Plan_Ansichten");
        normTab = window->findChild<NormTab*>("Norm_Ansicht");
        if (normTab != nullptr) tabs->setCurrentWidget(normTab);
    }

    QString Cell(int row, int column) const { return normTab->Norm_Plan->item(row, column)->text(); }

    TForm1 form{QStringLiteral(",")};
    FormPruefplan* window = nullptr;
    QTabWidget* tabs = nullptr;
    NormTab* normTab = nullptr;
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

}  // namespace
