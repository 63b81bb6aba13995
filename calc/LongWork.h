// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "busy/BusyFeedback.h"

// Thrown out of a calculation whose shell said, in KeepAlive, that the program is ending.
struct CalculationStopped {};

// The step count of one calculation. Every loop whose length grows with the inputs reports
// its steps here, and every kStepsPerKeepAlive of them the shell gets its KeepAlive; the
// shell itself decides, by the clock, whether to let the windows work. When it answers
// false, the calculation unwinds with CalculationStopped from however deep a loop: no result
// is wanted then, so no loop needs a way out of its own. Counting touches no floating-point
// value, so the bits stay those of the uncounted loops.
//
// Entry points take it by value, unwatched by default (tests, benchmarks); helpers take it
// by reference, so that one count runs through all the loops of a calculation.
class LongWork {
public:
    // Well under a millisecond at the loops' few nanoseconds a step.
    static constexpr std::int64_t kStepsPerKeepAlive = std::int64_t{1} << 16;

    LongWork() = default;
    explicit LongWork(BusyFeedback& feedback) : feedback_(&feedback) {}

    void Done(std::int64_t steps) {
        pending_ += steps;
        if (pending_ >= kStepsPerKeepAlive) KeepAlive();
    }

private:
    void KeepAlive() {
        pending_ = 0;
        if (feedback_ != nullptr && !feedback_->KeepAlive()) throw CalculationStopped{};
    }

    BusyFeedback* feedback_ = nullptr;
    std::int64_t pending_ = 0;
};
