// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start: title, splash for two seconds, then the main window with its hidden
// exit dialog, and the event loop until the main window is closed.
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include "tests/ui/PageTestSupport.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/main/Startup.h"
#include "ui/main/Unit1.h"
#include "ui/main/Unit2.h"
#include "ui/main/Unit3.h"

namespace {

// Every showing and hiding of a window, in order, with its time since the start.
struct WindowEvent {
    QString window;
    QEvent::Type type;
    long long atMs;
};

class WindowRecorder : public QObject {
public:
    explicit WindowRecorder(Clock::time_point start) : start_(start) { qApp->installEventFilter(this); }
    ~WindowRecorder() override { qApp->removeEventFilter(this); }

    std::vector<WindowEvent> events;
    bool dialogHiddenBehindMainWindow = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const bool showOrHide = event->type() == QEvent::Show || event->type() == QEvent::Hide;
        auto* widget = qobject_cast<QWidget*>(object);
        if (showOrHide && widget && widget->isWindow()) {
            events.push_back({widget->objectName(), event->type(), MsSince(start_)});
            if (auto* form1 = qobject_cast<TForm1*>(widget); form1 && event->type() == QEvent::Show) {
                dialogHiddenBehindMainWindow = form1->Form2 && !form1->Form2->isVisible();
                // As the caption bar's close button does.
                QTimer::singleShot(0, form1, [form1] { form1->windowHandle()->close(); });
            }
        }
        return false;
    }

private:
    Clock::time_point start_;
};

template <class Window>
Window* FindWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget)) return window;
    return nullptr;
}

// What the splash looks like from inside the two seconds, and a click on it.
struct SplashSeen {
    QString applicationName;
    bool visible = false;
    QRect frame;
    bool mainWindowExists = true;
};

TEST(Startup, SplashForTwoSecondsThenTheMainWindowUntilItIsClosed) {
    QCoreApplication::setApplicationName("before the start");
    const Clock::time_point start = Clock::now();
    WindowRecorder recorder(start);
    SplashSeen seen;
    QTimer::singleShot(300, [&] {
        TIntroWin* splash = FindWindow<TIntroWin>();
        ASSERT_NE(splash, nullptr);
        seen.applicationName = QCoreApplication::applicationName();
        seen.visible = splash->isVisible();
        seen.frame = splash->frameGeometry();
        seen.mainWindowExists = FindWindow<TForm1>() != nullptr;
        ClickThroughWindow(splash, {150, 150});
    });

    const int code = RunProgram(*qApp);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen.applicationName, "Bollenspind");
    EXPECT_TRUE(seen.visible);
    EXPECT_FALSE(seen.mainWindowExists);
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(seen.frame, QRect(desktop.left() + (desktop.width() - 384) / 2,
                                desktop.top() + (desktop.height() - 409) / 2, 384, 409));

    // The exit dialog never showed: the recorder only saw the splash and the main window.
    ASSERT_EQ(recorder.events.size(), 4u);
    const WindowEvent& splashShown = recorder.events[0];
    const WindowEvent& splashHidden = recorder.events[1];
    const WindowEvent& mainShown = recorder.events[2];
    const WindowEvent& mainHidden = recorder.events[3];
    EXPECT_EQ(splashShown.window, "IntroWin");
    EXPECT_EQ(splashShown.type, QEvent::Show);
    EXPECT_LT(splashShown.atMs, 1000);
    EXPECT_EQ(splashHidden.window, "IntroWin");
    EXPECT_EQ(splashHidden.type, QEvent::Hide);
    EXPECT_GE(splashHidden.atMs - splashShown.atMs, 2000);
    EXPECT_EQ(mainShown.window, "Form1");
    EXPECT_EQ(mainShown.type, QEvent::Show);
    EXPECT_GE(mainShown.atMs, splashHidden.atMs);
    EXPECT_GE(mainShown.atMs, 2000);
    EXPECT_TRUE(recorder.dialogHiddenBehindMainWindow);
    EXPECT_EQ(mainHidden.window, "Form1");
    EXPECT_EQ(mainHidden.type, QEvent::Hide);
}

}  // namespace

// The desktop matches the windows to the installed entry by this name.
TEST(Startup, WindowsBelongToTheInstalledDesktopEntry) {
    const QString entry = QGuiApplication::desktopFileName() + ".desktop";
    EXPECT_TRUE(QFile::exists(QStringLiteral(BOLLENSPIND_ASSETS_DIR "/") + entry)) << entry.toStdString();
}

TEST(Startup, QtsOwnTextsSpeakGerman) { EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Kopieren"); }

// The decimal separator is the system locale's, read when the program starts: the initial p
// and the results are written with it. Each locale gets a program of its own, started as a
// user would start it, through the shell, with half a minute to finish (and in a cross build through the emulator that
// runs the tests: the emulated process cannot start one through QProcess).
TEST(Startup, CalculatorNumbersUseTheSystemLocalesSeparator) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes the separator from the user's regional settings, not from the environment";
#else
    const struct {
        const char* locale;
        QString separator;
    } cases[] = {{"C", "."}, {"en_US.UTF-8", "."}, {"de_DE.UTF-8", ","}, {"fr_FR.UTF-8", ","}};
    std::vector<FILE*> programs;
    for (const auto& c : cases) {
        const std::string command = std::string("timeout 30 env -u LANG -u LANGUAGE -u LC_NUMERIC LC_ALL=") + c.locale +
                                    " QT_QPA_PLATFORM=offscreen " STARTUP_LOCALE_PROBE_EMULATOR
                                    " " STARTUP_LOCALE_PROBE;
        programs.push_back(popen(command.c_str(), "r"));
        ASSERT_NE(programs.back(), nullptr) << command;
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        SCOPED_TRACE(cases[i].locale);
        QByteArray output;
        char buffer[256];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, programs[i])) > 0;)
            output.append(buffer, read);
        const int status = pclose(programs[i]);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const QString separator = cases[i].separator;
        const QStringList expected = QStringList{"0" + separator + "01"} + InitialResultTexts(separator);
        EXPECT_EQ(QString::fromUtf8(output).toStdString(), expected.join('\n').toStdString() + '\n');
    }
#endif
}
