// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What long work asks of the shell: the busy cursor while it runs, and now and then a
// chance for the windows to repaint and answer the desktop. Plain C++, so that the urn and
// the calculators can both report through it without knowing the window system.
class BusyFeedback {
public:
    virtual ~BusyFeedback() = default;
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
    // Called every few milliseconds of a long calculation. False means the program is
    // ending: the work stops at once and its result is dropped.
    virtual bool KeepAlive() { return true; }
};

// BeginBusy now, EndBusy however the scope is left.
class BusyScope {
public:
    explicit BusyScope(BusyFeedback& feedback) : feedback_(feedback) { feedback_.BeginBusy(); }
    ~BusyScope() { feedback_.EndBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyFeedback& feedback_;
};
