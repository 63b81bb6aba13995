// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "plan/Columns.h"
#include "plan/DoublePlan.h"

// What the double plans' values and their search share: the two samples' distributions at one
// quality, and the three probabilities a plan's values are made of.
namespace plan_double {

// The last anchor of the diagonal walk in a lot (K = M - a marked units left, k = c2 - a): the
// search asks for neighbouring c2 in turn, whose anchors lie a step or two from it.
struct Anchor {
    std::int64_t K = -1, k = 0;
    plan_columns::PointValues values{0, 0};
    std::int64_t carried = 0;  // steps since the last fresh walk
    // The last fresh walk's counts [first, last] at windowK: F is below its neglect for k < first
    // and every K >= windowK, and 1 - F for k > last and every K <= windowK.
    std::int64_t windowK = -1, first = 0, last = -1;
};

struct Stages {
    PlanModel model;
    std::int64_t lot, defectives;  // the hypergeometric lot and its M
    std::int64_t n1, n2;
    plan_columns::Column first;   // d1
    plan_columns::Column second;  // d2 (binomial, Poisson); in a lot d2 depends on d1
    mutable Anchor anchor{};      // kept by the walk, for the next one
};

// One sample of n at quality p; in the hypergeometric model from `lot` with `defectives`.
plan_columns::Column SampleColumn(PlanModel model, std::int64_t lot, std::int64_t defectives, std::int64_t n,
                                  double p);

// The samples at quality p; in the hypergeometric model at M = `defectives` of `lot`.
Stages StagesAt(PlanModel model, std::int64_t lot, std::int64_t defectives, std::int64_t n1, std::int64_t n2,
                double p);

// P(c1 < d1 < r1 and d1 + d2 <= c2): accepted after the second sample.
long double SecondAccepted(const Stages& stages, std::int64_t c1, std::int64_t r1, std::int64_t c2);

// LargestAsn without the floating-point guard, for a valid plan.
LargestAsnAt LargestAsnOf(const DoublePlan& plan);

}  // namespace plan_double
