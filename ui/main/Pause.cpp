// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/Pause.h"

#include <QCoreApplication>
#include <QTimer>
#include <chrono>

void PauseWithEvents(int ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    // The timer only wakes the wait below when no window event comes first.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const Clock::duration left = end - Clock::now();
        if (left <= Clock::duration::zero()) return;
        wake.start(int(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}
