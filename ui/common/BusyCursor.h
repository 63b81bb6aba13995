// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include "busy/BusyFeedback.h"

// The hourglass over all of the program's windows while a large sample is drawn or a
// calculation works. Whatever ends the work early, the normal cursor is back when this
// object goes out of scope.
//
// While the work runs, KeepAlive lets the windows repaint and answer the desktop every
// kKeepAliveMs; clicks and keys wait until the work is done, as with a frozen window. Once
// the last window has closed (the main window's close button ends the program at once),
// it tells the work to stop. Qt's X11 platform counts the window manager's close request
// among the user's input: there it waits too, and the program ends when the work is done.
class BusyCursor : public BusyFeedback {
public:
    static constexpr int kKeepAliveMs = 25;

    BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() override;

    void BeginBusy() override;
    void EndBusy() override;
    bool KeepAlive() override;

private:
    int depth_ = 0;
    QElapsedTimer sinceEvents_;
    bool ending_ = false;
    QMetaObject::Connection lastWindowClosed_;
};
