// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "calc/LongWork.h"
#include "plan/SamplingPlan.h"

// Double sampling plans: a first sample of n1 units with d1 defectives accepts the lot at
// d1 <= c1 and rejects it at d1 >= r1; in between a second sample of n2 units is taken, and the
// lot is accepted at d1 + d2 <= c2. In the hypergeometric model both samples come from the one
// lot, without replacement. Every probability lies in [0, 1] and within 1e-10 of the exact value.

struct DoublePlan {
    PlanModel model;
    std::int64_t lot;  // the hypergeometric model's lot, and the lot of AOQ and ATI
    std::int64_t n1, c1, r1, n2, c2;
};

// The largest n1 + n2 of a plan's values; the curves stay within the window's keystroke budget
// up to n1 + n2 = 10^5 (bench/DoublePlanBench, Curve), beyond they take longer.
inline constexpr std::int64_t kMaxDoubleSamples = 1000000;

// What is wrong with a double plan, the first fault in this order; None when it is valid.
// Valid: n1 >= 1, n2 >= 1, n1 + n2 <= kMaxDoubleSamples, 0 <= c1 < r1 <= n1 + 1 (r1 = n1 + 1:
// the first sample never rejects), c1 <= c2 < n1 + n2; with a lot also n1 + n2 <= lot <= kMaxPlanCount.
enum class DoubleFault {
    None,
    FirstSampleBelowOne,
    SecondSampleBelowOne,
    SamplesTooLarge,
    FirstAcceptanceNegative,
    RejectionNotAboveAcceptance,
    RejectionAboveFirstSample,
    SecondAcceptanceBelowFirst,
    SecondAcceptanceNotBelowSamples,
    LotBelowSamples,
    LotTooLarge
};
DoubleFault CheckDoublePlan(const DoublePlan& plan, bool needsLot);

// At one quality: L(p), 1 - L(p), the share decided by the first sample alone, and the average
// sample number ASN(p) = n1 + n2 P(c1 < d1 < r1). NaN for an invalid plan or quality.
struct DoubleValues {
    double accepted, rejected, firstAccepted, asn;
};
DoubleValues DoubleValuesAt(const DoublePlan& plan, double p);

// Rectifying inspection (the plan needs a lot): a rejected lot is sorted in full, an accepted
// one goes on with the defectives of its uninspected units. NaN for invalid input.
// AOQ = (expected defectives in the uninspected units of accepted lots) / N; in the
// hypergeometric model counted in the lot's own M = p N to the nearest.
double DoubleAoq(const DoublePlan& plan, double p);
// ATI = n1 P(accepted at once) + (n1 + n2) P(accepted after the second sample) + N P(rejected).
double DoubleAti(const DoublePlan& plan, double p);

// The largest ASN over all qualities, and where it lies. NaN for an invalid plan.
struct LargestAsnAt {
    double p, asn;
};
LargestAsnAt LargestAsn(const DoublePlan& plan);

// AOQL, the highest AOQ over all qualities, and where it lies (the plan needs a valid lot; NaN
// otherwise). The AOQ of these plans rises from 0 and falls back to 0 once a hump: a scan up to
// the curve's end brackets the peak between two neighbours, in which golden-section steps close
// in on it, on the lattice M / N in the hypergeometric model.
AoqMax DoubleAoqMaximum(const DoublePlan& plan);

// Where the curves end: the smallest quality with L(p) < 0.001 (in the hypergeometric model
// the smallest M / N), or 1. NaN for an invalid plan.
double DoubleCurveEnd(const DoublePlan& plan);

// The curves at the given qualities; AOQ and ATI are NaN without a valid lot, AOQ also when not
// asked for.
struct DoublePoint {
    double p, accepted, asn, aoq, ati;
};
std::vector<DoublePoint> DoubleCurve(const DoublePlan& plan, const std::vector<double>& qualities, bool withAoq);

// The double plan of a protection: of the plans with n2 = n1 (or n2 = 2 n1), r1 = c2 + 1 and
// 0 <= c1 < c2 that meet 1 - L(AQL) <= alpha and L(LQ) <= beta, with n1 + n2 up to
// kDoubleSearchLimit (and the lot), the one whose largest ASN is the smallest. Ties (largest
// ASNs within 1e-9 of each other's size) go to the smaller n1, then to the smaller c2. found =
// false when none exists there or the input is invalid (CheckSearchInput).
inline constexpr std::int64_t kDoubleSearchLimit = 20000;
enum class DoubleShape { SameSize, TwiceSize };
struct DoubleSearchResult {
    bool found;
    DoublePlan plan;
    double largestAsn;
};
DoubleSearchResult FindDoublePlan(PlanModel model, std::int64_t lot, double aql, double alpha, double lq, double beta,
                                  DoubleShape shape, LongWork work = {});
