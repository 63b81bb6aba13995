// SPDX-License-Identifier: GPL-3.0-or-later
// The GUI tests' entry: one application object for the whole run, prepared as the program
// prepares its own, on the offscreen platform unless one is named. Every test runs under two
// guards: a message box that it did not expect (ExpectMessageBox) fails it at once and is
// closed, so that it cannot wait for a click that never comes; and a test still running after
// kTimeLimit ends the run with its name, where a hang would otherwise hold it for minutes.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>

#include "tests/ui/WindowTestSupport.h"
#include "ui/main/Startup.h"

namespace {

// Far above any test's time, even emulated on another CPU: only a hang reaches it.
constexpr std::chrono::seconds kTimeLimit(300);

class UnexpectedBoxGuard : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        poll_ = new QTimer;
        poll_->setInterval(10);
        QObject::connect(poll_, &QTimer::timeout, [] { FailOnUnexpectedBoxes(); });
        poll_->start();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        delete poll_;
        poll_ = nullptr;
    }

private:
    static void FailOnUnexpectedBoxes() {
        if (ExpectMessageBox::Any()) return;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible()) continue;
            ADD_FAILURE() << "a message box the test did not expect: " << box->text().toStdString();
            box->reject();
        }
    }

    QTimer* poll_ = nullptr;
};

class TimeLimit : public ::testing::EmptyTestEventListener {
public:
    ~TimeLimit() override {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        if (watch_.joinable()) watch_.join();
    }
    void OnTestStart(const ::testing::TestInfo& test) override {
        std::lock_guard lock(mutex_);
        name_ = std::string(test.test_suite_name()) + '.' + test.name();
        ++started_;
        if (!watch_.joinable()) watch_ = std::thread([this] { Watch(); });
        changed_.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::lock_guard lock(mutex_);
        name_.clear();
        changed_.notify_all();
    }

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!done_) {
            if (name_.empty()) {
                changed_.wait(lock);
                continue;
            }
            const int test = started_;
            if (changed_.wait_for(lock, kTimeLimit, [&] { return done_ || started_ != test || name_.empty(); }))
                continue;
            std::fprintf(stderr, "%s is still running after %lld s: a hang; the run ends here.\n", name_.c_str(),
                         static_cast<long long>(kTimeLimit.count()));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread watch_;
    std::string name_;
    int started_ = 0;
    bool done_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    PrepareApplication(app);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new UnexpectedBoxGuard);
    listeners.Append(new TimeLimit);
    return RUN_ALL_TESTS();
}
