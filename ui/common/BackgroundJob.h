// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "busy/BusyFeedback.h"

// Work beside a window, which stays responsive meanwhile: one piece at a time per job. A newer
// Start, Cancel, or the job's end tells the older work to stop (through `cancelled`, which it asks
// as often as it can) and drops its result, so that only the answer to the latest question is
// ever shown. `done` runs in the window's thread. The destructor waits for every work still
// running, so no work outlives what it reads.
class BackgroundJob : public QObject {
public:
    // True once the result is no longer wanted.
    using Cancelled = std::function<bool()>;

    explicit BackgroundJob(QObject* parent) : QObject(parent) {}
    ~BackgroundJob() override;

    template <class Result>
    void Start(std::function<Result(const Cancelled& cancelled)> work, std::function<void(Result)> done);

    void Cancel();
    // Work started and neither done nor cancelled.
    bool Running() const { return current_ != nullptr; }

private:
    using Flag = std::shared_ptr<std::atomic<bool>>;
    Flag Begin();
    void Finished(QFutureWatcherBase* watcher, const Flag& cancelled);

    Flag current_;
    std::vector<QFutureWatcherBase*> working_;  // cancelled ones too, until they end
};

// The long calculations' feedback (calc/LongWork.h) inside a job: they go on until cancelled.
class JobFeedback : public BusyFeedback {
public:
    explicit JobFeedback(BackgroundJob::Cancelled cancelled) : cancelled_(std::move(cancelled)) {}
    void BeginBusy() override {}
    void EndBusy() override {}
    bool KeepAlive() override { return !cancelled_(); }

private:
    BackgroundJob::Cancelled cancelled_;
};

template <class Result>
void BackgroundJob::Start(std::function<Result(const Cancelled& cancelled)> work, std::function<void(Result)> done) {
    const Flag cancelled = Begin();
    auto* watcher = new QFutureWatcher<Result>(this);
    working_.push_back(watcher);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, cancelled, done = std::move(done)] {
        Finished(watcher, cancelled);
        if (!*cancelled) done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(
        [work = std::move(work), cancelled] { return work([cancelled] { return cancelled->load(); }); }));
}
