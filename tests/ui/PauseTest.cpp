// SPDX-License-Identifier: GPL-3.0-or-later
// The pause that keeps the windows alive.
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/ui/WindowTestSupport.h"
#include "ui/main/Pause.h"

namespace {

// Checks that PauseWithEvents lasts at least the milliseconds asked and keeps handling events
// meanwhile, with queued calls and single-shot timers on qApp as probes.
TEST(Pause, LastsAtLeastTheTimeAskedOnTheMonotonicClock) {
    for (const int ms : {1, 7, 60, 250}) {
        SCOPED_TRACE(ms);
        const Clock::time_point start = Clock::now();
        PauseWithEvents(ms);
        EXPECT_GE(Clock::now() - start, milliseconds(ms));
    }
}

TEST(Pause, HandlesEventsThatArriveMeanwhileAndThoseAlreadyWaiting) {
    bool waiting = false;
    std::vector<long long> arrivals;
    const Clock::time_point start = Clock::now();
    QMetaObject::invokeMethod(
        qApp, [&] { waiting = true; }, Qt::QueuedConnection);
    // The last timer is due at 140 ms, which leaves 60 ms of the 200 ms pause for a slow machine.
    for (const int at : {20, 80, 140}) QTimer::singleShot(at, qApp, [&] { arrivals.push_back(MsSince(start)); });
    PauseWithEvents(200);
    EXPECT_TRUE(waiting);
    ASSERT_EQ(arrivals.size(), 3u);  // all handled before the pause returned

    bool soon = false;
    QMetaObject::invokeMethod(
        qApp, [&] { soon = true; }, Qt::QueuedConnection);
    // Even the shortest pause must handle a call that was queued before it began.
    PauseWithEvents(1);
    EXPECT_TRUE(soon);
}

}  // namespace
