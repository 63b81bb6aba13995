// SPDX-License-Identifier: GPL-3.0-or-later
// The frames of the three windows, the main window's notebook and the dialog's placement.
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <gtest/gtest.h>

#include "tests/ui/WindowTestSupport.h"
#include "ui/common/WindowFrame.h"
#include "ui/main/Notebook.h"
#include "ui/main/Unit1.h"
#include "ui/main/Unit2.h"
#include "ui/main/Unit3.h"

namespace {

// Shows the real windows and compares their properties, places and notebook pages with fixed
// values, then runs the two placement functions on plain rectangles with no window involved.
// DesktopCentred works out independently where a window of a given size belongs on the primary
// screen. The first two tests hold the windows against it, with the client size before showing and
// with the real frame size afterwards. It does not clamp: a size larger than the available area
// gives a place outside it, where CentreIn stops at the edge. The notebook tests turn the pages of
// a shown main window by index, click and key.
QPoint DesktopCentred(QSize size) {
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    return {desktop.left() + (desktop.width() - size.width()) / 2,
            desktop.top() + (desktop.height() - size.height()) / 2};
}

TEST(WindowFrame, WindowsHaveTheirCaptionsFixedSizesBordersAndBackground) {
    TForm1 form1;
    TIntroWin introWin;
    // Centred before their first showing, when no border is known yet.
    EXPECT_EQ(introWin.pos(), DesktopCentred(introWin.size()));
    EXPECT_EQ(form1.pos(), DesktopCentred(form1.size()));
    struct Case {
        QWidget* window;
        QString caption;
        QSize client;
        bool captionBar;  // with only a close button; otherwise no border at all
    };
    const Case cases[] = {
        {&form1, "Simulationsprogramm zum Bollenspind", {792, 561}, true},
        {form1.Form2, "Beenden", {384, 159}, true},
        {&introWin, "", {384, 409}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        c.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
        EXPECT_EQ(c.window->windowTitle(), c.caption);
        EXPECT_EQ(c.window->size(), c.client);
        // Minimum and maximum both equal to the client size are what keep the window from being
        // resized.
        EXPECT_EQ(c.window->minimumSize(), c.client);
        EXPECT_EQ(c.window->maximumSize(), c.client);
        const Qt::WindowFlags flags = c.window->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::FramelessWindowHint), !c.captionBar);
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.captionBar);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(c.window->backgroundRole(), QPalette::Button);
        EXPECT_TRUE(c.window->autoFillBackground());
        // font() gives back the family that was asked for, whether or not such a face exists;
        // QFontInfo below the loop tells which face is really used.
        EXPECT_EQ(c.window->font().family(), "MS Sans Serif");
        EXPECT_EQ(c.window->font().pixelSize(), 11);
        EXPECT_TRUE(c.window->windowIcon().availableSizes().contains(QSize(32, 32)));
    }
    EXPECT_EQ(QFontInfo(form1.font()).family(), "Liberation Sans");
}

// Once shown, a window is centred by the frame it really got, not by the guess made before.
TEST(WindowFrame, WindowsAreCentredByTheirRealFrameOnceShown) {
    TForm1 form1;
    TIntroWin introWin;
    // The casts give both list elements one type; a braced list of two different pointer types
    // could not be deduced.
    for (QWidget* window : {static_cast<QWidget*>(&form1), static_cast<QWidget*>(&introWin)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The final move may come some time after the window is exposed, so the place is polled.
        // The expected point is worked out anew on each poll because the frame size can still
        // change.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return window->frameGeometry().topLeft() == DesktopCentred(window->frameGeometry().size());
        })) << window->frameGeometry().x()
            << "," << window->frameGeometry().y();
    }
    // With no border, the place taken before showing would already satisfy the wait above, and the
    // test could not tell the two apart.
    EXPECT_NE(form1.frameGeometry().size(), form1.size());  // the main window has a frame to go by
}

TEST(WindowFrame, CentredInTheAvailableAreaWithTheTopLeftCornerInside) {
    struct Case {
        QRect area;
        QSize frame;
        QPoint expected;
    };
    // First row: (1920 - 794) / 2 = 563 and (1080 - 582) / 2 = 249. The area's own origin is
    // added, so the second screen gives 1920 + 243 = 2163. Each axis is held at the area's left or
    // top edge separately: in 640 x 800 only x is held, while y stays (800 - 582) / 2 = 109.
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {794, 582}, {563, 249}},
        {{0, 0, 1920, 1080}, {795, 583}, {562, 248}},      // 562.5 and 248.5 round down
        {{0, 30, 1920, 1050}, {794, 582}, {563, 264}},     // below a panel
        {{1920, 0, 1280, 1024}, {794, 582}, {2163, 221}},  // on a second screen
        {{0, 0, 640, 480}, {794, 582}, {0, 0}},            // would be -77, -51
        {{0, 0, 640, 800}, {794, 582}, {0, 109}},          // too narrow only
        {{0, 24, 1024, 500}, {794, 582}, {115, 24}},       // too low only, under a panel
        {{0, 0, 794, 582}, {794, 582}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentreIn(c.area, c.frame), c.expected) << c.area.width() << "x" << c.area.height();
}

TEST(Notebook, HasFourPagesAt4_27WithTheirCaptionsAndPageOneFirst) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Notebook* notebook = form.TabbedNotebook1;
    EXPECT_EQ(notebook->objectName(), "TabbedNotebook1");
    EXPECT_EQ(notebook->geometry(), QRect(0, 0, 793, 561));
    EXPECT_EQ(notebook->font().pixelSize(), 13);
    EXPECT_EQ(notebook->tabBar()->font().pixelSize(), 11);
    EXPECT_EQ(notebook->currentIndex(), 0);
    const QString captions[] = {
        "      Urnenmodell - Binomialverteilung         ",
        "     Urnenmodell - Hypergeometrische Verteilung      ",
        "  Einzel- und Summenwahrscheinlichkeiten     ",
        "   Info   ",
    };
    // Fatal on purpose, since the loop below uses widget(i) for four pages without checking the
    // pointer.
    ASSERT_EQ(notebook->count(), 4);
    const QFontMetrics tabFont(notebook->tabBar()->font());
    int tabsEnd = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Each page has to be turned to before it is measured, because only the current page is
        // visible and laid out.
        notebook->setCurrentIndex(i);
        QWidget* page = notebook->widget(i);
        EXPECT_TRUE(page->isVisible());
        // mapTo measures from the notebook's own corner, whatever widgets lie between it and the
        // page. With the size below, this leaves 793 - 4 - 785 = 4 pixels on the right and 561 -
        // 27 - 530 = 4 at the bottom.
        EXPECT_EQ(page->mapTo(notebook, QPoint(0, 0)), QPoint(4, 27));
        EXPECT_EQ(page->size(), QSize(785, 530));
        EXPECT_EQ(notebook->tabText(i), captions[i]);
        // The blanks widen the tabs: each tab holds its whole caption.
        const QRect tab = notebook->tabBar()->tabRect(i);
        EXPECT_GE(tab.width(), tabFont.horizontalAdvance(captions[i]));
        // Tabs must follow one another without overlapping. QRect::right() is the last pixel
        // inside, hence the + 1 for the next free one.
        EXPECT_GE(tab.left(), tabsEnd);
        tabsEnd = tab.right() + 1;
    }
    EXPECT_LE(tabsEnd, 792);  // one row, nothing cut off at the window's edge
}

TEST(Notebook, TabsCtrlTabAndCtrlPageKeysTurnThePages) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Notebook* notebook = form.TabbedNotebook1;
    QTabBar* tabs = notebook->tabBar();
    ClickThroughWindow(tabs, tabs->tabRect(2).center());
    EXPECT_EQ(notebook->currentIndex(), 2);
    EXPECT_TRUE(notebook->widget(2)->isVisible());
    EXPECT_FALSE(notebook->widget(0)->isVisible());
    // X11 delivers Ctrl+Shift+Tab as Backtab with Ctrl and Shift held; a synthesised key may
    // come as Tab with both.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The page expected after the key, counted from where the row before left off; the first
        // row starts on page 2, which the click opened. A row added or moved therefore changes
        // what the later ones must expect. Both directions wrap, 3 to 0 and 0 to 3.
        int page;
    } turns[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 3},
        {Qt::Key_Tab, Qt::ControlModifier, 0},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 3},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 2},
        {Qt::Key_PageDown, Qt::ControlModifier, 3},
        {Qt::Key_PageDown, Qt::ControlModifier, 0},
        {Qt::Key_PageUp, Qt::ControlModifier, 3},
    };
    for (const auto& turn : turns) {
        PressKey(turn.key, turn.modifiers);
        EXPECT_EQ(notebook->currentIndex(), turn.page) << turn.key << " " << turn.modifiers.toInt();
    }
}

TEST(WindowFrame, DialogPlaceIsCentredOverTheOwnerAndNeverNegative) {
    struct Case {
        QRect owner;
        QSize dialog;
        QPoint expected;
    };
    // First row: 4 + (792 - 384) / 2 = 208 and 19 + (561 - 159) / 2 = 220. Only the finished
    // coordinate is raised to 0, not the offset: in the last row the negative offsets -42 and -30
    // survive and give 58 and 70, whereas -300 + 204 = -96 in the third becomes 0.
    const Case cases[] = {
        {{4, 19, 792, 561}, {384, 159}, {208, 220}},
        {{100, 50, 800, 600}, {385, 160}, {307, 270}},  // (800 - 385) / 2 = 207 rounds down
        {{-300, -250, 792, 561}, {384, 159}, {0, 0}},
        {{-100, 10, 792, 561}, {384, 159}, {104, 211}},
        {{10, 10, 300, 100}, {384, 159}, {0, 0}},      // 10 - 42 and 10 - 29 are taken as 0
        {{100, 100, 300, 100}, {385, 161}, {58, 70}},  // -85 / 2 = -42 rounds toward zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceOver(c.owner, c.dialog), c.expected) << c.owner.x() << "," << c.owner.y();
}

}  // namespace
