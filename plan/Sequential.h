// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "plan/SamplingPlan.h"

// Wald's sequential plan for attributes. Units are inspected one at a time; after n of them with d
// defectives the lot is accepted when d <= -h1 + s n (the acceptance line), rejected when
// d >= h2 + s n (the rejection line), and otherwise the next unit is taken. The test is cut off at
// n_t units (the truncation): if no line has been crossed before, the last step accepts when
// d <= s n_t + (h2 - h1) / 2, the nearer line or the middle, and rejects otherwise.
// Qualities p are fractions from 0 to 1; probabilities lie in [0, 1] and within 1e-10 of the exact
// value, average sample numbers within 1e-10 of theirs relative to their size (see the tests).

// From p1 = AQL, p2 = LQ, alpha and beta:
//   G = ln(p2 / p1) + ln((1 - p1) / (1 - p2)),
//   h1 = ln((1 - alpha) / beta) / G,  h2 = ln((1 - beta) / alpha) / G,  s = ln((1 - p1) / (1 - p2)) / G.
struct SequentialPlan {
    double h1, h2, s;
    std::int64_t truncation;
};

// A plan is valid when h1 > 0, h2 > 0, 0 < s < 1 and 1 <= truncation <= kLongestTruncation; the
// functions below give NaN (or an empty curve) for an invalid plan or quality.
bool ValidSequentialPlan(const SequentialPlan& plan);

// The truncation is this many times the n of the single plan of the same protection.
inline constexpr std::int64_t kTruncationFactor = 3;
// The largest single plan a sequential plan is built on, so a test stops after 3 * 10^5 units.
inline constexpr std::int64_t kSequentialLargestSingle = 100000;
inline constexpr std::int64_t kLongestTruncation = kTruncationFactor * kSequentialLargestSingle;

// The lines for a valid input (CheckQualities gives None); truncation as given.
SequentialPlan WaldLines(double aql, double alpha, double lq, double beta, std::int64_t truncation);

// The plan of a protection: the lines, truncated at kTruncationFactor times the n of the binomial
// single plan that FindPlan finds for it. found = false for an invalid input or when that
// plan needs more than kSequentialLargestSingle units (single.found tells which).
struct SequentialDesign {
    SearchFault fault;
    PlanSearchResult single;
    bool found;
    SequentialPlan plan;
};
SequentialDesign DesignSequentialPlan(double aql, double alpha, double lq, double beta);

// The decision numbers after n units: accept when d <= accept, reject when d >= reject (at the
// truncation, reject = accept + 1). accept may be negative and reject above n: no decision yet.
struct SequentialLimits {
    std::int64_t accept, reject;
};
// The numbers for n = 0 ... plan.truncation, each the floor (ceiling) of its line in extended
// precision from the double h1, h2, s.
std::vector<SequentialLimits> SequentialLimitTable(const SequentialPlan& plan);

// L(p), the probability of acceptance, and the ASN, the average number of units inspected.
struct SequentialValues {
    double acceptance, asn;
};

// Wald's approximations, which ignore both the overshoot over the lines and the truncation:
// in the parameter u, p = (e^(u s) - 1) / (e^u - 1), L = (e^(u h2) - 1) e^(u h1) / (e^(u (h1 + h2)) - 1),
// ASN = (h2 - (h1 + h2) L) / (p - s); at p = s (u = 0) L = h2 / (h1 + h2), ASN = h1 h2 / (s (1 - s)).
SequentialValues SequentialWald(const SequentialPlan& plan, double p);

// The truncated test exactly, by summing the probabilities of its paths: each unit defective with
// probability p (binomial), or drawn without replacement from a lot of `lot` units of which
// `defectives` are defective (NaN unless truncation <= lot and 0 <= defectives <= lot).
SequentialValues SequentialExact(const SequentialPlan& plan, double p);
SequentialValues SequentialExactInLot(const SequentialPlan& plan, std::int64_t lot, std::int64_t defectives);

// `points` qualities evenly from 0 to where Wald's L falls to 0.001 (both ends included); empty
// for points < 2 or an invalid plan, at most kMaxCurvePoints.
std::vector<double> SequentialCurveQualities(const SequentialPlan& plan, int points);

// Both values at those qualities. The exact ones cost a path sum each, up to about 10 ms in the
// largest plans, so a caller away from the window's thread may stop it between two points:
// `cancelled` returning true gives an empty curve.
struct SequentialPoint {
    double p;
    SequentialValues wald, exact;
};
std::vector<SequentialPoint> SequentialCurves(const SequentialPlan& plan, int points,
                                              const std::function<bool()>& cancelled = {});
// Where the curves end: the quality with Wald's L = 0.001.
double SequentialCurveEnd(const SequentialPlan& plan);
