// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "plan/SamplingPlan.h"

// A search's input, as the tests and benchmarks list them.
struct SearchCase {
    PlanModel model;
    std::int64_t lot;
    double aql, alpha, lq, beta;
};

// The plan search as it was before the walk: from c = 0, lo(c) by doubling and halving with a
// fresh exact L at every probe, then the producer's quantile at lo(c) as the next c. Exact too,
// but a step per quantile; the reference for the walk on the hard cases that it still does in
// milliseconds.
PlanSearchResult QuantileSearch(const SearchCase& input);
