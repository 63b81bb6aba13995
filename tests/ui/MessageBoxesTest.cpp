// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>

#include "tests/ui/PageTestSupport.h"
#include "ui/common/MessageBoxes.h"

namespace {

// The guard of every GUI test (GuiTestMain.cpp): a box nobody expects fails the test and is
// closed, so the test goes on instead of waiting for a click.
TEST(UnexpectedBoxGuard, FailsTheTestAtOnceAndClosesTheBox) {
    EXPECT_NONFATAL_FAILURE(ShowMessageBox("Unerwartet"), "a message box the test did not expect: Unerwartet");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    WhenModal<QMessageBox>([](QMessageBox& box) { EXPECT_EQ(box.text(), "Erwartet"); });
    ShowMessageBox("Erwartet");
}

// Opens real modal boxes and checks what BoxCatcher recorded of them. Showing a box blocks its
// caller, so the catcher must exist beforehand: its timer fires inside the box's event loop,
// copies the properties and presses OK, which lets the call return. The checks then read those
// copies, after the box is closed, and assert the number caught before indexing.
TEST(MessageBoxes, MessageBoxHasNoIconOneOkButtonAndTheTitleAndIsCentredOnTheScreen) {
    BoxCatcher catcher;
    ShowMessageBox("Bitte erst den Stichprobenumfang auswählen!");
    ASSERT_EQ(catcher.Boxes().size(), 1u);
    const CaughtBox& box = catcher.Boxes()[0];
    EXPECT_EQ(box.title, "Bollenspind");
    EXPECT_EQ(box.text, "Bitte erst den Stichprobenumfang auswählen!");
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, 1);
    // QRect::center() rounds to whole pixels, so an odd or even size can shift it by one; the sum
    // of both axes may differ by 1 at most.
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((box.frame.center() - centre).manhattanLength(), 1);
}

TEST(MessageBoxes, BelongToTheActiveWindow) {
    TForm1 form;
    // Fatal because a form never shown has no window handle, and null would then match the null of
    // a box without an owner.
    ASSERT_TRUE(ShowActive(form));
    BoxCatcher catcher;
    ShowMessageBox("Bitte den Losumfang erst eingeben!");
    ASSERT_TRUE(ShowActive(form));  // as when the user goes on there
    ShowErrorBox("'x' ist kein gültiger Integerwert.");
    ASSERT_EQ(catcher.Boxes().size(), 2u);
    for (const CaughtBox& box : catcher.Boxes())
        EXPECT_EQ(box.transientFor, form.windowHandle()) << box.text.toStdString();
}

TEST(MessageBoxes, ErrorBoxHasTheErrorIcon) {
    BoxCatcher catcher;
    ShowErrorBox("'x' ist kein gültiger Integerwert.");
    ASSERT_EQ(catcher.Boxes().size(), 1u);
    EXPECT_EQ(catcher.Boxes()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(catcher.Boxes()[0].title, "Bollenspind");
    EXPECT_EQ(catcher.Boxes()[0].buttons, 1);
}

// As the styles of X11 desktops do: standard buttons with pictures.
class PicturesOnButtons : public QProxyStyle {
public:
    PicturesOnButtons() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // Only this hint is overridden; every other one is answered by Fusion.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

TEST(MessageBoxes, OkButtonCarriesNoPictureWhateverTheStyle) {
    QApplication::setStyle(new PicturesOnButtons);
    BoxCatcher catcher;
    ShowMessageBox("Bitte erst den Stichprobenumfang auswählen!");
    ShowErrorBox("'x' ist kein gültiger Integerwert.");
    // Put back before the fatal check, which would leave the test at once and keep the picture
    // style for the tests that follow.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    ASSERT_EQ(catcher.Boxes().size(), 2u);
    for (const CaughtBox& box : catcher.Boxes()) EXPECT_FALSE(box.okHasPicture) << box.text.toStdString();
}

// What the user typed comes back inside error texts; markup in it must stay text.
TEST(MessageBoxes, TextIsShownAsPlainText) {
    BoxCatcher catcher;
    ShowErrorBox("'<b>1</b>' ist kein gültiger Integerwert.");
    ASSERT_EQ(catcher.Boxes().size(), 1u);
    // text() returns the raw string in either format, so only this check shows that the tags are
    // not interpreted.
    EXPECT_EQ(catcher.Boxes()[0].format, Qt::PlainText);
    EXPECT_EQ(catcher.Boxes()[0].text, "'<b>1</b>' ist kein gültiger Integerwert.");
}

}  // namespace
