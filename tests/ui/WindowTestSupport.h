// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>

// While one of these lives, a message box may open: the guard in GuiTestMain.cpp fails a test at
// once, and closes the box, when one opens while none does. BoxCatcher and WhenModal<QMessageBox>
// hold one; a test that answers a box some other way declares `ExpectMessageBox expect;`.
class ExpectMessageBox {
public:
    ExpectMessageBox() { ++Count(); }
    ~ExpectMessageBox() { --Count(); }
    ExpectMessageBox(const ExpectMessageBox&) : ExpectMessageBox() {}
    ExpectMessageBox& operator=(const ExpectMessageBox&) = default;
    static bool Any() { return Count() > 0; }

private:
    static int& Count() {
        static int count = 0;
        return count;
    }
};

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

inline long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
}

// Runs `action` from the event loop as soon as `window` is shown and active, for example
// inside a modal wait.
inline void WhenActive(QWidget* window, std::function<void()> action) {
    auto* poll = new QTimer(window);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, action] {
        if (!window->isVisible() || QApplication::activeWindow() != window) return;
        poll->deleteLater();
        poll->stop();
        action();
    });
    poll->start(5);
}

// A key press as the keyboard delivers it: to the widget that has the focus.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
}

// A mouse click as the window system delivers it: through the widget's window, so that a
// modal dialog blocks it.
inline void ClickThroughWindow(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(widget->window(), at));
}

// The pointer moved over a widget as the window system reports it: to the widget's window,
// whichever window lies on top.
inline void MoveThroughWindow(QWidget* widget, QPoint at) {
    QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), at));
}
