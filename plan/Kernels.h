// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plan/SamplingPlan.h"

// The library's own evaluations in extended precision, for a plan and quality already checked.
namespace plan_kernels {

long double AcceptanceExtended(const SamplingPlan& plan, double p);  // P(X <= c)
long double RejectionExtended(const SamplingPlan& plan, double p);   // P(X > c)
// P(X <= c) for a sample of n from a lot of `lot` holding M defectives; 0 <= M <= lot, 0 <= c < n <= lot.
long double LotAcceptance(std::int64_t lot, std::int64_t n, std::int64_t c, std::int64_t M);
long double OutgoingExtended(const SamplingPlan& plan, double p);    // AOQ
long double InspectedExtended(const SamplingPlan& plan, double p);   // ATI

// The curves' qualities: `count` (2 to kMaxCurvePoints) from 0 to the curve's end; plan valid.
std::vector<double> CurveQualities(const SamplingPlan& plan, int count);

// Whether a plan meets a required risk, decided on the extended values.
inline bool MeetsProducersRisk(const SamplingPlan& plan, double aql, double alpha) {
    return RejectionExtended(plan, aql) <= alpha;
}
inline bool MeetsConsumersRisk(const SamplingPlan& plan, double lq, double beta) {
    return AcceptanceExtended(plan, lq) <= beta;
}

// The first x where `holds` turns true: it is false below some point and true from it on.
// Both searches probe outwards from where they start with steps that double, then halve the
// bracket found, so an answer d away costs about 2 log2(d) evaluations, however wide the range.

// Between the last x known not to hold (or from - 1) and the first known to (or to + 1).
template <class Predicate>
std::int64_t HalveBracket(std::int64_t below, std::int64_t above, Predicate& holds) {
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

// The smallest x in [from, to] that holds; to + 1 when none does.
template <class Predicate>
std::int64_t FirstHolding(std::int64_t from, std::int64_t to, Predicate holds) {
    std::int64_t below = from - 1;
    std::int64_t probe = from;
    for (std::int64_t step = 1; probe <= to && !holds(probe); step *= 2) {
        below = probe;
        probe = (to - probe < step) ? to + 1 : probe + step;
    }
    return HalveBracket(below, probe, holds);
}

// The same, searched outwards from a guess in [from, to].
template <class Predicate>
std::int64_t FirstHoldingNear(std::int64_t from, std::int64_t to, std::int64_t guess, Predicate holds) {
    if (!holds(guess)) return FirstHolding(guess + 1, to, holds);
    std::int64_t above = guess;
    std::int64_t probe = guess - 1;
    for (std::int64_t step = 1; probe >= from && holds(probe); step *= 2) {
        above = probe;
        probe = (probe - from < step) ? from - 1 : probe - step;
    }
    return HalveBracket(probe, above, holds);
}

}  // namespace plan_kernels
