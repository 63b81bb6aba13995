// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/LongWork.h"
#include "plan/SamplingPlan.h"

// Single plans for rectifying inspection, in the manner of the classic tables for a lot N and a
// process average p̄: of the plans 0 <= c < n <= N, n <= kRectifyingLimit, that keep the lot tolerance (L(LQ) <= beta)
// or the average outgoing quality limit (AOQL <= limit), the one with the smallest ATI at p̄; ties (ATIs within 1e-12 of
// each other's size) go to the smaller n. Exact: every plan is tried or passed over by the reasons at the top of
// plan/RectifyingPlan.cpp.

enum class RectifyingGoal { LotTolerance, OutgoingLimit };

// The largest sample tried; up to here the search takes well under a second in the binomial and
// Poisson models, and up to a few seconds in the largest lots with a limit of 25 % or more
// (bench/DoublePlanBench, Rectifying).
inline constexpr std::int64_t kRectifyingLimit = 100000;

struct RectifyingInput {
    PlanModel model;
    std::int64_t lot;
    double average;  // the process average p̄
    RectifyingGoal goal;
    double lq, beta;  // the lot tolerance
    double limit;     // the AOQL limit
};

// What is wrong with the input, the first fault in this order; None when valid: 1 <= lot <=
// kMaxPlanCount, 0 <= average < 1, and 0 < lq < 1 with 0 < beta < 1, or 0 < limit < 1; and the
// process average below LQ or the limit, as in the classic tables (at or above them nearly every
// lot is sorted in full whatever the plan).
enum class RectifyingFault {
    None,
    LotOutOfRange,
    AverageOutOfRange,
    LqOutOfRange,
    BetaOutOfRange,
    LimitOutOfRange,
    AverageNotBelowGoal
};
RectifyingFault CheckRectifyingInput(const RectifyingInput& input);

// found = false for an invalid input or when no plan keeps the goal; with the plan its ATI at p̄
// and its AOQL.
struct RectifyingResult {
    bool found;
    SamplingPlan plan;
    double ati, aoql;
};
RectifyingResult FindRectifyingPlan(const RectifyingInput& input, LongWork work = {});
