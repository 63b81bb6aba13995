// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a 640 x 480 screen, smaller than the main window: whatever does not fit
// lies beyond the right and bottom edges, never beyond the top or left.
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <gtest/gtest.h>

#include "tests/ui/PageTestSupport.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/main/Notebook.h"
#include "ui/main/Unit1.h"
#include "ui/main/Unit2.h"
#include "ui/main/Unit3.h"

namespace {

TEST(SmallScreen, MainWindowKeepsItsCaptionBarAndFirstTabOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 640, 480));
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry().topLeft() == QPoint(0, 0); }))
        << form.frameGeometry().x() << "," << form.frameGeometry().y();
    QTabBar* tabs = form.TabbedNotebook1->tabBar();
    EXPECT_TRUE(screen.contains(tabs->mapToGlobal(tabs->tabRect(0).topLeft())));
}

TEST(SmallScreen, SplashFitsAndIsCentred) {
    TIntroWin introWin;
    introWin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&introWin));
    EXPECT_EQ(introWin.frameGeometry(), QRect(128, 35, 384, 409));  // (640 - 384) / 2, (480 - 409) / 2
}

TEST(SmallScreen, ExitDialogStaysCentredOverTheMainWindow) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry().topLeft() == QPoint(0, 0); }));
    QRect dialog;
    WhenActive(form.Form2, [&] {
        dialog = form.Form2->frameGeometry();
        QTest::mouseClick(form.Form2->BitBtn2, Qt::LeftButton);
    });
    form.BitBtn3Click();
    const QRect owner = form.frameGeometry();
    EXPECT_EQ(dialog.topLeft(), QPoint((owner.width() - dialog.width()) / 2, (owner.height() - dialog.height()) / 2));
    EXPECT_TRUE(QRect(0, 0, 640, 480).contains(dialog));
}

// The Beenden buttons may lie beyond the screen's edges; the keyboard still reaches them.
TEST(SmallScreen, BeendenBeyondTheEdgeIsReachedByKeyboard) {
    TForm1 form;
    for (int page : {0, 1, 2}) {
        SCOPED_TRACE(page);
        form.TabbedNotebook1->setCurrentIndex(page);
        EXPECT_TRUE(AltBAsksToExit(form));
    }
}

}  // namespace
