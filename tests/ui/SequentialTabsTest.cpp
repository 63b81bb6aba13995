// SPDX-License-Identifier: GPL-3.0-or-later
// The tabs "Sequenzplan" and "Sequenzprüfung" of the window "Prüfplan", opened from the calculator page.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include "tests/ui/PageTestSupport.h"
#include "tests/ui/PlanWindowFixture.h"
#include "ui/main/Unit1.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/PlanWindow.h"
#include "ui/plan/SequentialPlanTab.h"
#include "ui/plan/SequentialUrnTab.h"

namespace {

class SequentialTabs : public PlanWindowFixture {
public:
    SequentialTabs() {
        planTab = TabNamed<SequentialPlanTab>("Sequenz_Ansicht");
        urnTab = TabNamed<SequentialUrnTab>("Sequenz_Pruefung");
    }

    SequentialPlanTab* planTab = nullptr;
    SequentialUrnTab* urnTab = nullptr;
};

TEST_F(SequentialTabs, StandBeforeTheSeriesAndShowTheLessonsPlan) {
    ASSERT_NE(planTab, nullptr);
    ASSERT_NE(urnTab, nullptr);
    const int series = tabs->count() - 1;
    EXPECT_EQ(tabs->indexOf(planTab), series - 2);
    EXPECT_EQ(tabs->indexOf(urnTab), series - 1);
    EXPECT_EQ(tabs->tabText(series - 2), QString::fromUtf8("Sequenzplan"));
    EXPECT_EQ(tabs->tabText(series - 1), QString::fromUtf8("Sequenzprüfung"));
    // The lines at once, the exact values beside the window's thread.
    QSignalSpy exact(planTab, &SequentialPlanTab::exactShown);
    tabs->setCurrentWidget(planTab);
    EXPECT_EQ(planTab->Sequenz_h1->text(), "1,221149");
    ASSERT_TRUE(exact.wait(10000));
    EXPECT_FALSE(planTab->Computing());
    // AQL 1 %, alpha 0.05, LQ 6 %, beta 0.10: the single plan n = 110, c = 3, truncated at 330.
    const std::vector<std::pair<QLineEdit*, QString>> shown = {
        {planTab->Sequenz_h1, "1,221149"},
        {planTab->Sequenz_h2, "1,567800"},
        {planTab->Sequenz_s, "0,028111"},
        {planTab->Sequenz_nt, "330"},
        {planTab->Sequenz_Einfachplan, "n = 110, c = 3"},
        {planTab->Sequenz_L_AQL, "0,971383209398"},
        {planTab->Sequenz_ASN_AQL, "63,57 / 59,73"},
    };
    for (const auto& [field, text] : shown) {
        EXPECT_EQ(field->text(), text) << field->objectName().toStdString();
        EXPECT_TRUE(field->isReadOnly());
    }
    // The table for the window's table buttons: p, then L and the ASN, exact and by Wald.
    const std::optional<TableContents> table = planTab->Table();
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->header, (QStringList{"p in %", "L(p) exakt", "L(p) Wald", "ASN exakt", "ASN Wald"}));
    ASSERT_EQ(table->rows.size(), 61u);
    EXPECT_EQ(table->rows[0], (QStringList{"0,0000", "1,000000000000", "1,000000000000", "44,000000", "43,440209"}));
    EXPECT_EQ(planTab->Sequenz_Kennlinie->Data().series.size(), 2u);  // exact and Wald
    // and the single plan's n, and the double plan's ASN
    EXPECT_EQ(planTab->Sequenz_ASN->Data().series.size(), 4u);
    const DoubleSearchResult twin =
        FindDoublePlan(PlanModel::Binomial, 0, 0.01, 0.05, 0.06, 0.10, DoubleShape::SameSize);
    ASSERT_TRUE(twin.found);
    EXPECT_EQ(planTab->Sequenz_Doppelplan->text(), QStringLiteral("n1 = %1, c1 = %2, r1 = %3, n2 = %4, c2 = %5")
                                                       .arg(twin.plan.n1)
                                                       .arg(twin.plan.c1)
                                                       .arg(twin.plan.r1)
                                                       .arg(twin.plan.n2)
                                                       .arg(twin.plan.c2));
    EXPECT_EQ(planTab->Sequenz_ASN->Data().series[3].points[20].y(),
              DoubleValuesAt(twin.plan, planTab->Sequenz_ASN->Data().series[0].points[20].x() / 100).asn);
    // A fault in the fields empties the results, and the next valid input brings them back.
    window->Plan_AQL->setText("x");
    EXPECT_TRUE(planTab->Sequenz_h1->text().isEmpty());
    EXPECT_TRUE(planTab->Sequenz_Kennlinie->Data().series.empty());
    window->Plan_AQL->setText("1");
    EXPECT_EQ(planTab->Sequenz_h1->text(), "1,221149");
    // A newer input drops the older computation: only the last one's values are shown.
    window->Plan_LQ->setText("5");
    window->Plan_LQ->setText("6");
    ASSERT_TRUE(exact.wait(10000));
    EXPECT_EQ(planTab->Sequenz_L_AQL->text(), "0,971383209398");
    for (int i = 0; i < 100 && planTab->Computing(); ++i) QTest::qWait(20);
    EXPECT_EQ(exact.count(), 2);
}

// Ball by ball until the path crosses a line; the decision and the number of balls are stated.
TEST_F(SequentialTabs, BallByBallUntilADecision) {
    ASSERT_NE(urnTab, nullptr);
    tabs->setCurrentWidget(urnTab);
    EXPECT_EQ(urnTab->Sequenz_Entscheidung->text(), QString::fromUtf8("Noch keine Kugel gezogen."));
    QTest::mouseClick(urnTab->Sequenz_Kugel, Qt::LeftButton);
    ASSERT_NE(urnTab->Test(), nullptr);
    EXPECT_EQ(urnTab->Test()->Balls(), 1);
    EXPECT_TRUE(urnTab->Sequenz_Entscheidung->text().startsWith(QString::fromUtf8("Noch offen nach 1 Kugeln")));
    for (int i = 0; i < 400 && urnTab->Test()->Decision() == SequentialDecision::Open; ++i)
        QTest::mouseClick(urnTab->Sequenz_Kugel, Qt::LeftButton);
    const SequentialUrnTest& test = *urnTab->Test();
    ASSERT_NE(test.Decision(), SequentialDecision::Open);
    const QString verb =
        QString::fromUtf8(test.Decision() == SequentialDecision::Accepted ? "Angenommen" : "Zurückgewiesen");
    EXPECT_EQ(urnTab->Sequenz_Entscheidung->text(),
              QStringLiteral("%1 nach %2 Kugeln, %3 fehlerhafte.").arg(verb).arg(test.Balls()).arg(test.Defectives()));
    // The window's table buttons take the path ball by ball, with both lines' heights at each n.
    const std::optional<TableContents> table = urnTab->Table();
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->header, (QStringList{"Kugel n", "fehlerhaft", "Fehlerhafte d", "Annahmegerade",
                                          QString::fromUtf8("Rückweisungsgerade"), "Entscheidung"}));
    ASSERT_EQ(table->rows.size(), std::size_t(test.Balls()));
    EXPECT_EQ(table->rows[0][3], "-1,1930");  // -h1 + s: -1,221149 + 0,028111
    EXPECT_EQ(table->rows[0][4], "1,5959");   // h2 + s
    for (std::size_t i = 0; i < table->rows.size(); ++i) {
        const std::int32_t before = i == 0 ? 0 : test.Path()[i - 1];
        EXPECT_EQ(table->rows[i][0], QString::number(i + 1));
        EXPECT_EQ(table->rows[i][1], test.Path()[i] > before ? "ja" : "nein");
        EXPECT_EQ(table->rows[i][2], QString::number(test.Path()[i]));
        if (i + 1 < table->rows.size()) {
            EXPECT_EQ(table->rows[i][5], QString::fromUtf8("weiterprüfen"));
        }
    }
    EXPECT_EQ(table->rows.back()[5],
              QString::fromUtf8(test.Decision() == SequentialDecision::Accepted ? "annehmen" : "zurückweisen"));
    // The paced run draws on by itself and stops at its decision (here quickened).
    urnTab->findChild<QTimer*>()->setInterval(1);
    QTest::mouseClick(urnTab->Sequenz_Ablauf, Qt::LeftButton);
    EXPECT_TRUE(urnTab->Running());
    for (int i = 0; i < 600 && urnTab->Running(); ++i) QTest::qWait(50);
    EXPECT_FALSE(urnTab->Running());
    EXPECT_NE(urnTab->Test()->Decision(), SequentialDecision::Open);
}

TEST_F(SequentialTabs, ASeriesStandsBesideTheExactValuesAndABadCountIsAskedFor) {
    ASSERT_NE(urnTab, nullptr);
    tabs->setCurrentWidget(urnTab);
    urnTab->Sequenz_Anzahl->setText("1000");
    QTest::mouseClick(urnTab->Sequenz_Serie, Qt::LeftButton);
    // Red balls, 8 % with replacement: L = 0,0320 exactly.
    EXPECT_TRUE(urnTab->Sequenz_Anteil->text().endsWith(" / 0,0320")) << urnTab->Sequenz_Anteil->text().toStdString();
    EXPECT_TRUE(urnTab->Sequenz_Mittel->text().contains(" / ")) << urnTab->Sequenz_Mittel->text().toStdString();
    // The table buttons then take the series' results beside the exact values.
    const std::optional<TableContents> table = urnTab->Table();
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->header, (QStringList{QString::fromUtf8("Größe"), "Serie", "exakt"}));
    ASSERT_EQ(table->rows.size(), 5u);
    EXPECT_EQ(table->rows[0], (QStringList{QString::fromUtf8("Prüfungen"), "1.000", ""}));
    const int accepted = table->rows[1][1].toInt();
    EXPECT_EQ(table->rows[2][1], QLocale(QLocale::German).toString(accepted / 1000.0, 'f', 12));
    EXPECT_TRUE(table->rows[2][2].startsWith("0,0320")) << table->rows[2][2].toStdString();
    EXPECT_TRUE(urnTab->Sequenz_Mittel->text().startsWith(table->rows[3][1].left(4)));
    // The next ball starts a test of its own, and the table is its path again.
    QTest::mouseClick(urnTab->Sequenz_Kugel, Qt::LeftButton);
    EXPECT_EQ(urnTab->Table()->rows.size(), 1u);
    QString asked;
    WhenModal<QMessageBox>([&](QMessageBox& box) { asked = box.text(); });
    urnTab->Sequenz_Anzahl->setText("0");
    QTest::mouseClick(urnTab->Sequenz_Serie, Qt::LeftButton);
    EXPECT_EQ(asked,
              QString::fromUtf8("Bitte für die Anzahl der Prüfungen eine ganze Zahl von 1 bis 100.000 eingeben."));
    EXPECT_EQ(urnTab->Sequenz_Anzahl->text(), "0");  // nothing typed is lost
}

// The seed is checked before a ball is drawn; the same seed typed again draws the same test again.
TEST_F(SequentialTabs, TheSeedIsCheckedAndRepeatsItsTests) {
    ASSERT_NE(urnTab, nullptr);
    tabs->setCurrentWidget(urnTab);
    QString asked;
    WhenModal<QMessageBox>([&](QMessageBox& box) { asked = box.text(); });
    QTest::keyClicks(urnTab->Sequenz_Startwert, "x");  // "1x"
    QTest::mouseClick(urnTab->Sequenz_Kugel, Qt::LeftButton);
    EXPECT_EQ(asked, QString::fromUtf8("Bitte als Startwert eine ganze Zahl von 0 bis 18446744073709551615 eingeben."));
    EXPECT_EQ(urnTab->Sequenz_Startwert->text(), "1x");
    EXPECT_EQ(urnTab->Test(), nullptr);
    const auto runFrom = [&](const char* seed) {
        urnTab->Sequenz_Startwert->clear();
        QTest::keyClicks(urnTab->Sequenz_Startwert, seed);
        do {
            QTest::mouseClick(urnTab->Sequenz_Kugel, Qt::LeftButton);
        } while (urnTab->Test()->Decision() == SequentialDecision::Open);
        return urnTab->Test()->Path();
    };
    const std::vector<std::int32_t> first = runFrom("7");
    EXPECT_EQ(runFrom("7"), first);
    EXPECT_NE(runFrom("8"), first);
}

// The words spoken of their own accord while it lives: announcements (Qt 6.8), or notices that
// appear (before; ui/common/Accessibility.cpp's fallback). Qt hands events on only while its
// platform says a screen reader listens.
class Spoken {
public:
    Spoken() {
        words = &words_;
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            QAccessibleInterface* source = event->accessibleInterface();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            if (event->type() == QAccessible::Announcement)
                words->push_back(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
#else
            if (event->type() == QAccessible::ObjectShow && source && source->role() == QAccessible::Notification)
                words->push_back(source->text(QAccessible::Name));
#endif
        });
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    ~Spoken() {
        QAccessible::installUpdateHandler(nullptr);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        words = nullptr;
    }
    const QStringList& Words() const { return words_; }

private:
    static inline QStringList* words = nullptr;
    QStringList words_;
};

// By hand each ball is spoken with its colour; a paced run speaks only its decision.
TEST_F(SequentialTabs, BallsByHandAreSpokenAPacedRunOnlyAtItsEnd) {
    ASSERT_NE(urnTab, nullptr);
    tabs->setCurrentWidget(urnTab);
    Spoken spoken;
    QTest::mouseClick(urnTab->Sequenz_Kugel, Qt::LeftButton);
    ASSERT_EQ(spoken.Words().size(), 1);
    // A red ball is the defective one.
    const bool red = urnTab->Test()->Defectives() == 1;
    QStringList possible;
    for (const char* colour : {"weiß", "rot", "hellblau", "grün", "schwarz", "dunkelblau"})
        if (red == (QString::fromUtf8(colour) == "rot"))
            possible << QString::fromUtf8("Kugel 1: %1. %2")
                            .arg(QString::fromUtf8(colour), urnTab->Sequenz_Entscheidung->text());
    EXPECT_TRUE(possible.contains(spoken.Words()[0])) << spoken.Words()[0].toStdString();
    QTest::mouseClick(urnTab->Sequenz_Neu, Qt::LeftButton);
    urnTab->findChild<QTimer*>()->setInterval(1);
    QTest::mouseClick(urnTab->Sequenz_Ablauf, Qt::LeftButton);
    for (int i = 0; i < 600 && urnTab->Running(); ++i) QTest::qWait(20);
    ASSERT_FALSE(urnTab->Running());
    EXPECT_GT(urnTab->Test()->Balls(), 1);
    ASSERT_EQ(spoken.Words().size(), 2);
    EXPECT_EQ(spoken.Words()[1], urnTab->Sequenz_Entscheidung->text());
}

// The plan's values are told once they have all come, in words with the locale's numbers; a
// burst of changes is heard once. Wald's L is 1 - alpha at AQL and beta at LQ by his lines' making.
TEST_F(SequentialTabs, ThePlansValuesAreHeardOnceTheyHaveCome) {
    ASSERT_NE(planTab, nullptr);
    Spoken spoken;
    QSignalSpy exact(planTab, &SequentialPlanTab::exactShown);
    const auto settled = [&] {
        auto* settling = window->findChild<QTimer*>("Ansage_wartet");
        return QTest::qWaitFor([&] { return settling && !settling->isActive() && !spoken.Words().isEmpty(); }, 10000);
    };
    tabs->setCurrentWidget(planTab);
    ASSERT_TRUE(exact.wait(10000));
    ASSERT_TRUE(settled());
    const QString heard =
        QString::fromUtf8(
            "Sequenzplan h1 = 1,221149, h2 = 1,567800, s = 0,028111. Bei AQL: L = 0,971383209398 exakt, 0,9500 nach "
            "Wald; ASN 63,57 exakt, 59,73 nach Wald. Bei LQ: L = %1 exakt, 0,1000 nach Wald; ASN %2 nach Wald.")
            .arg(planTab->Sequenz_L_LQ->text(), planTab->Sequenz_ASN_LQ->text().replace(" / ", " exakt, "));
    EXPECT_EQ(spoken.Words(), QStringList{heard});
    window->Plan_LQ->setText("5");
    window->Plan_LQ->setText("6");
    for (int i = 0; i < 100 && (planTab->Computing() || exact.count() < 2); ++i) QTest::qWait(50);
    ASSERT_TRUE(settled());
    QTest::qWait(400);
    // Besides the window's own results: the plan once more, not once per change.
    EXPECT_EQ(spoken.Words().filter("Sequenzplan").size(), 2) << spoken.Words().join('\n').toStdString();
    EXPECT_EQ(spoken.Words().back(), heard);
}

}  // namespace
