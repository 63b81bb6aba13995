// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/BusyCursor.h"

#include <QApplication>

BusyCursor::BusyCursor()
    : lastWindowClosed_(QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [this] { ending_ = true; })) {
    sinceEvents_.start();
}

BusyCursor::~BusyCursor() {
    QObject::disconnect(lastWindowClosed_);
    for (; depth_ > 0; --depth_) QApplication::restoreOverrideCursor();
}

void BusyCursor::BeginBusy() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++depth_;
}

void BusyCursor::EndBusy() {
    if (depth_ == 0) return;
    QApplication::restoreOverrideCursor();
    --depth_;
}

bool BusyCursor::KeepAlive() {
    if (sinceEvents_.elapsed() >= kKeepAliveMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sinceEvents_.start();
    }
    return !ending_;
}
