// SPDX-License-Identifier: GPL-3.0-or-later
// The exit confirmation: every way out of the dialog, the half-second pause after it, where
// it appears and which button has the focus.
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <gtest/gtest.h>

#include "tests/ui/WindowTestSupport.h"
#include "ui/main/Notebook.h"
#include "ui/main/Unit1.h"
#include "ui/main/Unit2.h"

namespace {

constexpr long long kPauseMs = 500;

class ExitDialog : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.TabbedNotebook1->setCurrentIndex(1);
    }

    // Runs the Beenden handler as a button click would, answers the dialog with `answer`
    // once it is up, and returns how long the handler went on after the answer.
    long long AnswerExit(const std::function<void()>& answer) {
        Clock::time_point answeredAt;
        WhenActive(form.Form2, [&] {
            answeredAt = Clock::now();
            answer();
        });
        form.BitBtn3Click();
        return MsSince(answeredAt);
    }

    TForm1 form;
};

// A click on a tab of the main window's notebook.
void ClickTab(TForm1& form, int index) {
    QTabBar* tabs = form.TabbedNotebook1->tabBar();
    ClickThroughWindow(tabs, tabs->tabRect(index).center());
}

TEST_F(ExitDialog, AbbruchAndTheCloseButtonLeaveEverythingAsItWas) {
    struct Way {
        const char* name;
        std::function<void(TForm2&)> answer;
    };
    const std::vector<Way> ways = {
        {"Abbruch clicked", [](TForm2& d) { QTest::mouseClick(d.BitBtn2, Qt::LeftButton); }},
        {"caption-bar close", [](TForm2& d) { d.windowHandle()->close(); }},
        {"Enter on the focused Abbruch",
         [](TForm2& d) {
             d.BitBtn2->setFocus();
             PressKey(Qt::Key_Return);
         }},
    };
    QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const long long after = AnswerExit([&] { way.answer(*form.Form2); });
        EXPECT_GE(after, kPauseMs);
        EXPECT_FALSE(form.Form2->isVisible());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.TabbedNotebook1->currentIndex(), 1);
    }
    EXPECT_EQ(lastWindowClosed.count(), 0);
}

TEST_F(ExitDialog, EscapeDoesNothingAndTheMainWindowTakesNoInputMeanwhile) {
    bool stillAsking = false;
    AnswerExit([&] {
        PressKey(Qt::Key_Escape);
        ClickTab(form, 3);
        QApplication::processEvents();
        stillAsking = form.Form2->isVisible() && QApplication::activeModalWidget() == form.Form2;
        QTest::mouseClick(form.Form2->BitBtn2, Qt::LeftButton);
    });
    EXPECT_TRUE(stillAsking);
    EXPECT_EQ(form.TabbedNotebook1->currentIndex(), 1);
}

// Whether the button is drawn with the style's focus mark: it looks different once the
// window forgets that the focus came by keyboard.
bool ShowsFocusMark(QPushButton& button) {
    QWidget* window = button.window();
    const QImage shown = button.grab().toImage();
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    const QImage unmarked = button.grab().toImage();
    window->setAttribute(Qt::WA_KeyboardFocusChange, true);
    return shown != unmarked;
}

TEST_F(ExitDialog, OkFirstHasTheFocusThenTheButtonFocusedLastEachMarkedFromTheStart) {
    QWidget* focused[3] = {};
    bool marked[3] = {};
    const auto look = [&](int showing) {
        focused[showing] = QApplication::focusWidget();
        if (auto* button = qobject_cast<QPushButton*>(focused[showing])) marked[showing] = ShowsFocusMark(*button);
    };
    AnswerExit([&] {
        look(0);
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_Space);  // Abbruch, keeping the focus there
    });
    AnswerExit([&] {
        look(1);
        PressKey(Qt::Key_Backtab);
        QTest::mouseClick(form.Form2->BitBtn2, Qt::LeftButton);  // a click moves the focus too
    });
    AnswerExit([&] {
        look(2);
        QTest::mouseClick(form.Form2->BitBtn2, Qt::LeftButton);
    });
    EXPECT_EQ(focused[0], form.Form2->BitBtn1);
    EXPECT_EQ(focused[1], form.Form2->BitBtn2);
    EXPECT_EQ(focused[2], form.Form2->BitBtn2);
    EXPECT_TRUE(marked[0]);
    EXPECT_TRUE(marked[1]);
    EXPECT_TRUE(marked[2]);
}

TEST_F(ExitDialog, PlacedOverTheMainWindowOnFirstShowingAndThereEveryLaterTime) {
    const QRect owner = form.frameGeometry();
    QPoint expected;
    QPoint shown[2];
    AnswerExit([&] {
        const QRect dialog = form.Form2->frameGeometry();
        expected = {owner.left() + (owner.width() - dialog.width()) / 2,
                    owner.top() + (owner.height() - dialog.height()) / 2};
        shown[0] = dialog.topLeft();
        QTest::mouseClick(form.Form2->BitBtn2, Qt::LeftButton);
    });
    form.move(form.pos() + QPoint(60, 40));
    AnswerExit([&] {
        shown[1] = form.Form2->frameGeometry().topLeft();
        QTest::mouseClick(form.Form2->BitBtn2, Qt::LeftButton);
    });
    EXPECT_EQ(shown[0], expected);
    EXPECT_EQ(shown[1], expected);
}

// "Ok" ends the program: the event loop ends half a second after the answer, and during
// that half second the main window is still shown and takes input.
TEST_F(ExitDialog, OkEndsTheProgramAfterHalfASecondOfLiveWindows) {
    Clock::time_point answeredAt;
    bool shownDuringPause = false;
    int pageDuringPause = -1;
    WhenActive(form.Form2, [&] {
        answeredAt = Clock::now();
        PressKey(Qt::Key_Return);
        QTimer::singleShot(50, &form, [&] {
            shownDuringPause = form.isVisible();
            ClickTab(form, 3);
            pageDuringPause = form.TabbedNotebook1->currentIndex();
        });
    });
    QTimer::singleShot(0, &form, &TForm1::BitBtn3Click);
    const int code = QApplication::exec();
    EXPECT_EQ(code, 0);
    EXPECT_GE(MsSince(answeredAt), kPauseMs);
    EXPECT_TRUE(shownDuringPause);
    EXPECT_EQ(pageDuringPause, 3);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ExitDialog, TheMainWindowsCloseButtonEndsTheProgramWithoutAsking) {
    QSignalSpy shownDialog(form.Form2, &QDialog::finished);
    QTimer::singleShot(0, &form, [&] { form.windowHandle()->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Form2->isVisible());
    EXPECT_EQ(shownDialog.count(), 0);
}

}  // namespace
