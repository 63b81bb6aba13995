// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plan/SamplingPlan.h"

// The library's own evaluations in extended precision, for a plan and quality already checked.
namespace plan {

long double acceptanceExtended(const SamplingPlan& plan, double p);  // P(X <= c)
long double rejectionExtended(const SamplingPlan& plan, double p);   // P(X > c)

// The smallest x in [from, to] for which `holds` is true, when `holds` is false below some point
// and true from it on; to + 1 when it holds nowhere. The steps double from `from` and then halve
// back, so a short way costs few evaluations and a long one still only twice its logarithm.
template <class Predicate>
std::int64_t firstHolding(std::int64_t from, std::int64_t to, Predicate holds) {
    std::int64_t below = from - 1;  // known not to hold (or before the range)
    std::int64_t step = 1;
    std::int64_t probe = from;
    while (probe <= to && !holds(probe)) {
        below = probe;
        probe = (to - probe < step) ? to + 1 : probe + step;
        step *= 2;
    }
    std::int64_t above = probe;  // holds, or to + 1
    while (above - below > 1) {
        const std::int64_t middle = below + (above - below) / 2;
        if (holds(middle)) {
            above = middle;
        } else {
            below = middle;
        }
    }
    return above;
}

}  // namespace plan
