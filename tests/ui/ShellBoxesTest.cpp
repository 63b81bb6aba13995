/*
 * Opens boxes through the shell's functions while a BoxCatcher records them, then compares title,
 * text, icon, button count, format and position with the expected values. Each box test creates
 * its catcher before the call and asserts that exactly one box was caught before it reads the
 * first entry. The last test ends a busy state in two ways, by leaving the scope and by explicit
 * calls, and reads the outcome from the application's override cursor.
 */
#include <gtest/gtest.h>

#include <QScreen>

#include "tests/ui/PageTestSupport.h"
#include "ui/Shell.h"

namespace {

TEST(ShellBoxes, MessageBoxHasNoIconOneOkButtonAndTheTitleAndIsCentredOnTheScreen) {
    BoxCatcher catcher;
    ShowMessageBox("Bitte erst den Stichprobenumfang auswählen!");
    ASSERT_EQ(catcher.Boxes().size(), 1u);
    const CaughtBox& box = catcher.Boxes()[0];
    EXPECT_EQ(box.title, "Bollenspind");
    EXPECT_EQ(box.text, "Bitte erst den Stichprobenumfang auswählen!");
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, 1);
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Centres are whole pixels, so halving may round differently for box and screen; one pixel in
    // x or y is allowed.
    EXPECT_LE((box.frame.center() - centre).manhattanLength(), 1);
}

TEST(ShellBoxes, ErrorBoxHasTheErrorIcon) {
    BoxCatcher catcher;
    ShowErrorBox("'x' ist kein gültiger Integerwert.");
    ASSERT_EQ(catcher.Boxes().size(), 1u);
    EXPECT_EQ(catcher.Boxes()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(catcher.Boxes()[0].title, "Bollenspind");
    EXPECT_EQ(catcher.Boxes()[0].buttons, 1);
}

// What the user typed comes back inside error texts; markup in it must stay text.
TEST(ShellBoxes, TextIsShownAsPlainText) {
    BoxCatcher catcher;
    ShowErrorBox("'<b>1</b>' ist kein gültiger Integerwert.");
    ASSERT_EQ(catcher.Boxes().size(), 1u);
    EXPECT_EQ(catcher.Boxes()[0].format, Qt::PlainText);
    EXPECT_EQ(catcher.Boxes()[0].text, "'<b>1</b>' ist kein gültiger Integerwert.");
}

TEST(ShellBoxes, BusyCursorIsAlwaysRestored) {
    {
        BusyCursor busy;
        busy.BeginBusy();
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // No EndBusy was called, so the destructor alone must have removed the cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    BusyCursor busy;
    busy.BeginBusy();
    busy.EndBusy();
    busy.EndBusy();  // one too many leaves nothing to restore
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
