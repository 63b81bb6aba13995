// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

#include "plan/SamplingPlan.h"

namespace plan_kernels {

// The AOQL found from a quality near its peak (a neighbouring plan's), in a few evaluations
// where AoqMaximum's golden section spends two hundred: the largest AOQ to a few units of its
// last digit when `settled`; otherwise only a lower bound, the AOQ at p: the steps ran out, or
// that AOQ exceeds `enough` and the way stopped there. Plan valid with n < lot, run under the
// float environment.
struct AoqPeak {
    double p;
    long double aoql;
    bool settled;
};
AoqPeak AoqPeakNear(const SamplingPlan& plan, double guess, long double enough = HUGE_VALL);

}  // namespace plan_kernels
