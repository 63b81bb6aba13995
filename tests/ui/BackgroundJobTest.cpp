// SPDX-License-Identifier: GPL-3.0-or-later
// The plan window's work beside it: only the latest answer is shown, and none outlives the window.
#include <gtest/gtest.h>

#include <QObject>
#include <QTest>
#include <atomic>
#include <thread>
#include <vector>

#include "ui/common/BackgroundJob.h"

namespace {

// Work that runs until it is told to stop.
int UntilCancelled(const BackgroundJob::Cancelled& cancelled, std::atomic<bool>& stopped) {
    while (!cancelled()) std::this_thread::yield();
    stopped = true;
    return 1;
}

TEST(BackgroundJob, ANewerStartStopsTheOlderWorkAndOnlyItsOwnResultArrives) {
    QObject owner;
    auto* job = new BackgroundJob(&owner);
    std::atomic<bool> firstStopped = false;
    std::vector<int> results;
    job->Start<int>([&](const BackgroundJob::Cancelled& cancelled) { return UntilCancelled(cancelled, firstStopped); },
                    [&](int result) { results.push_back(result); });
    EXPECT_TRUE(job->Running());
    job->Start<int>([](const BackgroundJob::Cancelled&) { return 2; }, [&](int result) { results.push_back(result); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job->Running() && firstStopped; }, 60000));
    QTest::qWait(20);  // the first one's end, which must not deliver
    EXPECT_EQ(results, std::vector<int>{2});
}

TEST(BackgroundJob, ItsEndStopsTheWorkWaitsForItAndDeliversNothing) {
    std::atomic<bool> stopped = false;
    bool delivered = false;
    {
        QObject owner;
        auto* job = new BackgroundJob(&owner);
        job->Start<int>([&](const BackgroundJob::Cancelled& cancelled) { return UntilCancelled(cancelled, stopped); },
                        [&](int) { delivered = true; });
    }
    EXPECT_TRUE(stopped);
    QTest::qWait(20);
    EXPECT_FALSE(delivered);
}

TEST(BackgroundJob, CancelDropsTheResult) {
    QObject owner;
    auto* job = new BackgroundJob(&owner);
    std::atomic<bool> stopped = false;
    bool delivered = false;
    job->Start<int>([&](const BackgroundJob::Cancelled& cancelled) { return UntilCancelled(cancelled, stopped); },
                    [&](int) { delivered = true; });
    job->Cancel();
    EXPECT_FALSE(job->Running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(stopped); }, 60000));
    QTest::qWait(20);
    EXPECT_FALSE(delivered);
}

}  // namespace
