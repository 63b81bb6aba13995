// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plan/SamplingPlan.h"

namespace plan_kernels {

// The AOQL found from a quality near its peak (a neighbouring plan's), in a few evaluations
// where AoqMaximum's golden section spends two hundred: the largest AOQ to a few units of its
// last digit when `settled`; otherwise (the steps ran out) only a lower bound. Plan valid with
// n < lot, run under the float environment.
struct AoqPeak {
    double p;
    long double aoql;
    bool settled;
};
AoqPeak AoqPeakNear(const SamplingPlan& plan, double guess);

}  // namespace plan_kernels
