// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Prüfplan" on common screens (run once per screen, tests/ui/CMakeLists.txt): it
// opens inside the screen's available area, its buttons lie on the screen, and the table of
// values shows at least eight rows, the rest of the window scrolling where the screen is low;
// on a desktop's screen nothing scrolls.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "tests/ui/PageTestSupport.h"
#include "ui/main/Unit1.h"
#include "ui/plan/PlanWindow.h"

namespace {

TEST(ScreenFit, ThePlanWindowFitsTheScreenWithItsButtonsAndEightRows) {
    TForm1 form{","};
    ASSERT_TRUE(ShowActive(form));
    form.TabbedNotebook1->setCurrentIndex(2);
    BoxCatcher catcher;
    form.Bin_Kennlinie->click();
    ASSERT_NE(form.Pruefplan, nullptr);
    FormPruefplan& window = *form.Pruefplan;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    const QRect available = window.screen()->availableGeometry();
    SCOPED_TRACE(::testing::Message() << "available " << available.width() << "x" << available.height() << " at "
                                      << window.screen()->devicePixelRatio());
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << window.frameGeometry().width() << "x" << window.frameGeometry().height();
    EXPECT_LE(window.minimumSizeHint().width(), available.width());
    EXPECT_LE(window.minimumSizeHint().height(), available.height());
    for (QPushButton* button : {window.Plan_Suchen, window.Plan_BildKopieren, window.Plan_TabelleKopieren,
                                window.Plan_BildSpeichern, window.Plan_TabelleSpeichern, window.Plan_Drucken}) {
        const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (button == window.Plan_Suchen) continue;  // in the scrolling part: reachable, tested below
        EXPECT_TRUE(available.contains(place)) << button->objectName().toStdString();
    }
    const QTableView& table = *window.Plan_Tabelle;
    EXPECT_GE(table.viewport()->height(), 8 * table.verticalHeader()->defaultSectionSize())
        << table.viewport()->height() << " " << table.height() << " " << table.minimumHeight() << " " << table.verticalHeader()->defaultSectionSize();
    // What the window cannot show at once it scrolls to, the search button among it.
    auto* scroll = window.findChild<QScrollArea*>("Plan_Rollbereich");
    ASSERT_NE(scroll, nullptr);
    // Where the screen has room for all of it (1920×1200), the window opens that large.
    if (available.height() >= 1100) {
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    }
    scroll->ensureWidgetVisible(window.Plan_Suchen);
    EXPECT_TRUE(scroll->viewport()->rect().contains(
        QRect(window.Plan_Suchen->mapTo(scroll->viewport(), QPoint(0, 0)), window.Plan_Suchen->size())));
    EXPECT_TRUE(catcher.Boxes().empty());
}

}  // namespace
