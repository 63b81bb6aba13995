// SPDX-License-Identifier: GPL-3.0-or-later
// The tabs "Pläne im Vergleich" and "Doppelplan" of the window "Prüfplan", opened from the
// calculator page, driven by their object names.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "plan/DoublePlan.h"
#include "tests/ui/PageTestSupport.h"
#include "tests/ui/PlanWindowFixture.h"
#include "ui/main/Unit1.h"
#include "ui/plan/CompareTab.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/DoubleTab.h"
#include "ui/plan/PlanWindow.h"
#include "ui/plan/RectifyingTab.h"

namespace {

class DoubleTabs : public PlanWindowFixture {
public:
    DoubleTabs() {
        compare = TabNamed<CompareTab>("Vergleich_Ansicht");
        twice = TabNamed<DoubleTab>("Doppel_Ansicht");
        rectifying = TabNamed<RectifyingTab>("Aussort_Ansicht");
    }

    void Type(QLineEdit* field, const char* text) {
        field->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(text));
    }

    CompareTab* compare = nullptr;
    DoubleTab* twice = nullptr;
    RectifyingTab* rectifying = nullptr;
};

TEST_F(DoubleTabs, StandBeforeTheSequentialTabs) {
    ASSERT_NE(compare, nullptr);
    ASSERT_NE(twice, nullptr);
    const int sequential = tabs->indexOf(window->findChild<QWidget*>("Sequenz_Ansicht"));
    EXPECT_EQ(tabs->indexOf(compare), sequential - 3);
    EXPECT_EQ(tabs->indexOf(twice), sequential - 2);
    EXPECT_EQ(tabs->indexOf(rectifying), sequential - 1);
    EXPECT_EQ(tabs->tabText(sequential - 3), QString::fromUtf8("Pläne im Vergleich"));
    EXPECT_EQ(tabs->tabText(sequential - 2), QString::fromUtf8("Doppelplan"));
    EXPECT_EQ(tabs->tabText(sequential - 1), QString::fromUtf8("Geringster Prüfaufwand"));
}

// The nomogram's plan against the exact one, read at a glance; at most four, each once.
TEST_F(DoubleTabs, ComparesRememberedPlans) {
    ASSERT_NE(compare, nullptr);
    tabs->setCurrentWidget(compare);
    EXPECT_EQ(compare->Vergleich_Kennlinie->Data().emptyText,
              QString::fromUtf8("Noch kein Plan gemerkt: „Plan merken“ nimmt den Plan der Felder auf, "
                                "„Doppelplan merken“ den des Tabs „Doppelplan“."));
    const std::pair<const char*, const char*> plans[] = {{"89", "2"}, {"110", "3"}};
    for (const auto& [n, c] : plans) {
        Type(window->Plan_n, n);
        Type(window->Plan_c, c);
        QTest::mouseClick(compare->Vergleich_Merken, Qt::LeftButton);
    }
    ASSERT_EQ(compare->Vergleich_Liste->count(), 2);
    EXPECT_EQ(compare->Vergleich_Liste->item(0)->text(), "n = 89, c = 2");
    EXPECT_EQ(compare->Vergleich_Liste->item(1)->text(), "n = 110, c = 3");
    EXPECT_NE(compare->Vergleich_Liste->item(0)->foreground().color(),
              compare->Vergleich_Liste->item(1)->foreground().color());
    const std::optional<TableContents> table = compare->Table();
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->header, (QStringList{"Plan", "L(AQL)", QString::fromUtf8("α"), "L(LQ)", QString::fromUtf8("β"),
                                          "AOQL in %", "ASN"}));
    ASSERT_EQ(table->rows.size(), 2u);
    EXPECT_EQ(table->rows[0], (QStringList{"n = 89, c = 2", "0,939689918314", "0,060310081686", "0,091869347172",
                                           "0,091869347172", QString::fromUtf8("–"), "89"}));
    EXPECT_EQ(table->rows[1][1], "0,974961853635");
    EXPECT_EQ(compare->Vergleich_Kennlinie->Data().series.size(), 2u);
    EXPECT_TRUE(compare->HasPicture());
    // The same plan again is named, not added.
    QTest::mouseClick(compare->Vergleich_Merken, Qt::LeftButton);
    EXPECT_EQ(compare->Vergleich_Liste->count(), 2);
    EXPECT_EQ(compare->Vergleich_Hinweis->text(), QString::fromUtf8("Der Plan n = 110, c = 3 ist schon gemerkt."));
    for (const char* n : {"120", "130", "140"}) {
        Type(window->Plan_n, n);
        QTest::mouseClick(compare->Vergleich_Merken, Qt::LeftButton);
    }
    EXPECT_EQ(compare->Vergleich_Liste->count(), CompareTab::kMaxPlans);
    EXPECT_EQ(compare->Vergleich_Hinweis->text(),
              QString::fromUtf8("Es sind schon vier Pläne gemerkt; entfernen Sie erst einen."));
    compare->Vergleich_Liste->setCurrentRow(0);
    QTest::mouseClick(compare->Vergleich_Entfernen, Qt::LeftButton);
    EXPECT_EQ(compare->Vergleich_Liste->count(), 3);
    EXPECT_EQ(compare->Vergleich_Liste->item(0)->text(), "n = 110, c = 3");
    EXPECT_EQ(compare->Table()->rows.size(), 3u);
}

// Double plans join the comparison from either tab, named by their five numbers and valued from
// their own curve: L and the risks in twelve decimals, the ASN at the AQL, with a lot the AOQL.
TEST_F(DoubleTabs, ComparesDoublePlansBesideSinglePlans) {
    ASSERT_NE(compare, nullptr);
    ASSERT_NE(twice, nullptr);
    const QString lesson = "n1 = 57, c1 = 0, r1 = 4, n2 = 57, c2 = 3";
    tabs->setCurrentWidget(twice);
    QTest::mouseClick(twice->Doppel_Merken, Qt::LeftButton);
    EXPECT_TRUE(twice->Doppel_Hinweis->text().startsWith(
        QString::fromUtf8("Plan %1 gemerkt; 1 Pläne im Vergleich.\n").arg(lesson)));
    tabs->setCurrentWidget(compare);
    QTest::mouseClick(compare->Vergleich_Doppelplan, Qt::LeftButton);
    EXPECT_EQ(compare->Vergleich_Hinweis->text(), QString::fromUtf8("Der Plan %1 ist schon gemerkt.").arg(lesson));
    Type(window->Plan_n, "110");
    Type(window->Plan_c, "3");
    QTest::mouseClick(compare->Vergleich_Merken, Qt::LeftButton);
    ASSERT_EQ(compare->Vergleich_Liste->count(), 2);
    EXPECT_EQ(compare->Vergleich_Liste->item(0)->text(), lesson);
    std::optional<TableContents> table = compare->Table();
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->rows[0], (QStringList{lesson, "0,973400019435", "0,026599980565", "0,097059590763",
                                           "0,097059590763", QString::fromUtf8("–"), "81,71"}));
    EXPECT_EQ(table->rows[1][6], "110");
    const ChartSeries& curve = compare->Vergleich_Kennlinie->Data().series[0];
    ASSERT_EQ(curve.points.size(), 200u);
    const DoublePlan plan{PlanModel::Binomial, 0, 57, 0, 4, 57, 3};
    EXPECT_EQ(curve.points[50].y(), DoubleValuesAt(plan, curve.points[50].x() / 100).accepted);
    // In a lot of 2000 the AOQL, from the tab's fields as they stand.
    Type(window->Plan_N, "2000");
    Type(twice->Doppel_n2, "114");
    QTest::mouseClick(compare->Vergleich_Doppelplan, Qt::LeftButton);
    table = compare->Table();
    ASSERT_EQ(table->rows.size(), 3u);
    EXPECT_EQ(table->rows[2][0], "n1 = 57, c1 = 0, r1 = 4, n2 = 114, c2 = 3");
    const double aoql = DoubleAoqMaximum({PlanModel::Binomial, 2000, 57, 0, 4, 114, 3}).aoql;
    EXPECT_EQ(table->rows[2][5], QLocale(QLocale::German).toString(aoql * 100, 'f', 6));
    EXPECT_GT(aoql, 0.005);
    // Four in all, single and double together.
    Type(window->Plan_n, "120");
    QTest::mouseClick(compare->Vergleich_Merken, Qt::LeftButton);
    ASSERT_EQ(compare->Vergleich_Liste->count(), CompareTab::kMaxPlans);
    Type(twice->Doppel_n2, "171");
    tabs->setCurrentWidget(twice);
    QTest::mouseClick(twice->Doppel_Merken, Qt::LeftButton);
    EXPECT_EQ(compare->Vergleich_Liste->count(), CompareTab::kMaxPlans);
    EXPECT_TRUE(twice->Doppel_Hinweis->text().startsWith(
        QString::fromUtf8("Es sind schon vier Pläne gemerkt; entfernen Sie erst einen.")));
}

// The lesson's double plan in its fields: the risks in twelve decimals, read only.
TEST_F(DoubleTabs, ShowsTheDoublePlansValues) {
    ASSERT_NE(twice, nullptr);
    tabs->setCurrentWidget(twice);
    const std::pair<QLineEdit*, QString> shown[] = {
        {twice->Doppel_L_AQL, "0,973400019435"},
        {twice->Doppel_L_LQ, "0,097059590763"},
        {twice->Doppel_ASN_AQL, "81,709741268767"},
        {twice->Doppel_ASN_Max, "98,83"},
    };
    for (const auto& [field, text] : shown) {
        EXPECT_EQ(field->text(), text) << field->objectName().toStdString();
        EXPECT_TRUE(field->isReadOnly());
    }
    EXPECT_EQ(twice->Doppel_Kennlinie->Data().series.size() >= 1, true);
    // A fault says why and keeps what was typed; mending it brings the values back.
    Type(twice->Doppel_c2, "x");
    EXPECT_EQ(twice->Doppel_c2->text(), "x");
    EXPECT_TRUE(twice->Doppel_L_AQL->text().isEmpty());
    EXPECT_TRUE(twice->Doppel_Hinweis->text().startsWith(QString::fromUtf8("c2 ist keine ganze Zahl: „x“")));
    Type(twice->Doppel_c2, "3");
    Type(twice->Doppel_c1, "4");
    EXPECT_TRUE(twice->Doppel_Hinweis->text().startsWith(QString::fromUtf8("r1 muss größer als c1 sein.")));
    EXPECT_FALSE(twice->HasPicture());
    Type(twice->Doppel_c1, "0");
    EXPECT_EQ(twice->Doppel_L_AQL->text(), "0,973400019435");
    Type(twice->Doppel_n1, "999990");
    EXPECT_TRUE(twice->Doppel_Hinweis->text().startsWith(QString::fromUtf8("n1 + n2 darf höchstens 1.000.000 sein.")));
    Type(twice->Doppel_n1, "57");
    // c1 = c2 = r1 - 1: the single plan (n1, c1).
    Type(twice->Doppel_c1, "2");
    Type(twice->Doppel_r1, "3");
    Type(twice->Doppel_c2, "2");
    Type(twice->Doppel_n1, "89");
    EXPECT_EQ(twice->Doppel_L_AQL->text(), "0,939689918314");
    EXPECT_EQ(twice->Doppel_ASN_AQL->text(), "89,000000000000");
}

TEST_F(DoubleTabs, SearchWritesTheDoublePlanOfTheProtection) {
    ASSERT_NE(twice, nullptr);
    tabs->setCurrentWidget(twice);
    Type(twice->Doppel_n1, "10");
    QSignalSpy done(twice, &DoubleTab::searchDone);
    QTest::mouseClick(twice->Doppel_Suchen, Qt::LeftButton);
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(twice->Doppel_n1->text(), "57");
    EXPECT_EQ(twice->Doppel_c1->text(), "0");
    EXPECT_EQ(twice->Doppel_r1->text(), "4");
    EXPECT_EQ(twice->Doppel_n2->text(), "57");
    EXPECT_EQ(twice->Doppel_c2->text(), "3");
    EXPECT_TRUE(twice->Doppel_Hinweis->text().startsWith(QString::fromUtf8("Doppelplan gefunden: n1 = 57")));
    EXPECT_EQ(twice->Doppel_L_AQL->text(), "0,973400019435");
    const std::optional<TableContents> table = twice->Table();
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->rows.size(), 200u);
    EXPECT_EQ(table->rows[0][1], "1,000000000000");
}

// A lot of 1000 at a process average of 1 %: the least inspection for the lot tolerance and for an
// AOQL of 2 %; a process average at the goal is refused with its reason, and what was typed stays.
TEST_F(DoubleTabs, FindsThePlanOfLeastInspection) {
    ASSERT_NE(rectifying, nullptr);
    Type(window->Plan_N, "1000");
    tabs->setCurrentWidget(rectifying);
    const auto find = [&] {
        QSignalSpy done(rectifying, &RectifyingTab::searchDone);
        QTest::mouseClick(rectifying->Aussort_Finden, Qt::LeftButton);
        return done.wait(20000);
    };
    ASSERT_TRUE(find());
    EXPECT_EQ(rectifying->Aussort_n->text(), "110");
    EXPECT_EQ(rectifying->Aussort_c->text(), "3");
    EXPECT_EQ(rectifying->Aussort_ATI->text(), "132,28");
    EXPECT_TRUE(rectifying->Aussort_ATI->isReadOnly());
    EXPECT_TRUE(rectifying->HasPicture());
    rectifying->Aussort_Ziel->setCurrentIndex(1);
    ASSERT_TRUE(find());
    EXPECT_EQ(rectifying->Aussort_n->text(), "65");
    EXPECT_EQ(rectifying->Aussort_c->text(), "2");
    Type(rectifying->Aussort_p, "2");
    QTest::mouseClick(rectifying->Aussort_Finden, Qt::LeftButton);
    EXPECT_TRUE(rectifying->Aussort_Hinweis->text().startsWith(
        QString::fromUtf8("Der Prozessdurchschnitt muss kleiner als die gewählte Grenze sein.")));
    EXPECT_EQ(rectifying->Aussort_p->text(), "2");
    Type(rectifying->Aussort_p, "x");
    QTest::mouseClick(rectifying->Aussort_Finden, Qt::LeftButton);
    EXPECT_TRUE(rectifying->Aussort_Hinweis->text().startsWith(QString::fromUtf8("p̄ ist keine Zahl: „x“")));
}

}  // namespace
