// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/BackgroundJob.h"

#include <algorithm>

BackgroundJob::~BackgroundJob() {
    Cancel();
    for (QFutureWatcherBase* watcher : working_) watcher->waitForFinished();
}

void BackgroundJob::Cancel() {
    if (current_) *current_ = true;
    current_.reset();
}

BackgroundJob::Flag BackgroundJob::Begin() {
    Cancel();
    current_ = std::make_shared<std::atomic<bool>>(false);
    return current_;
}

void BackgroundJob::Finished(QFutureWatcherBase* watcher, const Flag& cancelled) {
    std::erase(working_, watcher);
    watcher->deleteLater();
    if (current_ == cancelled) current_.reset();
}
