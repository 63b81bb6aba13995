// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "calc/LongWork.h"

// Single sampling plans: a lot is accepted when a sample of n units holds at most c defectives.
// Qualities p are fractions from 0 to 1. Every probability returned lies in [0, 1] and within
// 1e-10 of the exact value (against exact sums, the error is far smaller; see the tests).
// No Qt here; the window converts percent and locale texts.
// How the number of defectives X in the sample is distributed at a quality p:
// binomial (n draws, each defective with probability p), hypergeometric (a sample of n from a
// lot of `lot` units that holds M = DefectivesAt(lot, p).M defectives), or Poisson with mean n*p.
enum class PlanModel { Binomial, Hypergeometric, Poisson };

// `lot` is used by the hypergeometric model and by AOQ and ATI; elsewhere it is ignored.
struct SamplingPlan {
    PlanModel model;
    std::int64_t lot;
    std::int64_t n;
    std::int64_t c;
};

// The largest lot and sample: the calculator's integer range.
inline constexpr std::int64_t kMaxPlanCount = 2147483647;

// What is wrong with a plan, the first fault in this order; None when it is valid.
// A valid plan has 1 <= n <= kMaxPlanCount and 0 <= c < n; where a lot is needed (hypergeometric
// model, AOQ, ATI) also n <= lot <= kMaxPlanCount.
enum class PlanFault {
    None,
    SampleBelowOne,
    SampleTooLarge,
    AcceptanceNegative,
    AcceptanceNotBelowSample,
    LotBelowSample,
    LotTooLarge
};
PlanFault CheckPlan(const SamplingPlan& plan, bool ModelNeedsLot);
bool ModelNeedsLot(PlanModel model);  // true for the hypergeometric model

// A quality is valid when it is a number in [0, 1] (NaN is not).
bool ValidQuality(double p);

// The lot's defectives at a quality: M = p*lot rounded to the nearest integer (halves away from
// zero), computed in integers from p's decimal (plan/Quality.h: the decimal it was typed as, for
// up to 15 significant digits); exact when p*lot is whole (1 % of 1000 is, 1.25 % of 1000 is not).
// Invalid p or lot < 0 give {0, false}.
struct LotDefectives {
    std::int64_t M;
    bool exact;
};
LotDefectives DefectivesAt(std::int64_t lot, double p);

// L(p) = P(X <= c), the operating characteristic. NaN for an invalid plan or quality; the caller
// checks first (CheckPlan, ValidQuality).
double PlanAcceptance(const SamplingPlan& plan, double p);
// 1 - L(p) = P(X > c), from the extended L before any rounding to double (Poisson: a function of
// its own), so it is as accurate as L; NaN like L.
double PlanRejection(const SamplingPlan& plan, double p);

// The two risks: alpha = 1 - L(AQL) (producer's, taken as P(X > c) itself), beta = L(LQ)
// (consumer's), and whether the plan meets the required ones: alpha <= alphaRequired,
// beta <= betaRequired, decided on the extended values. Invalid input gives NaN values and false.
struct PlanRisks {
    double lAql, lLq, alpha, beta;
    bool meetsAlpha, meetsBeta;
};
PlanRisks RisksOf(const SamplingPlan& plan, double aql, double alphaRequired, double lq, double betaRequired);

// The search's limit without a lot (binomial and Poisson models).
inline constexpr std::int64_t kPlanSearchLimit = 1000000;

// What is wrong with a search's input; None when valid: 0 < aql < lq < 1, 0 < alpha < 1,
// 0 < beta < 1, and for the hypergeometric model 1 <= lot <= kMaxPlanCount.
enum class SearchFault {
    None,
    LotOutOfRange,
    AqlOutOfRange,
    LqOutOfRange,
    LqNotAboveAql,
    AlphaOutOfRange,
    BetaOutOfRange
};
SearchFault CheckSearchInput(PlanModel model, std::int64_t lot, double aql, double alpha, double lq, double beta);
// The qualities and risks alone, as every model asks them: never LotOutOfRange.
SearchFault CheckQualities(double aql, double alpha, double lq, double beta);

// The plan with the smallest n, 1 <= n <= limit, for which some c, 0 <= c < n, gives
// 1 - L(AQL) <= alpha and L(LQ) <= beta (the tests of RisksOf()); of the c that do for that n, the
// smallest. limit = lot for the hypergeometric model, kPlanSearchLimit for the others. found = false when no
// plan exists up to the limit, or when the input is invalid (CheckSearchInput); n = c = 0 then.
// Up to n = 10^5 a search takes milliseconds; in the largest lots, with qualities a thousandth
// apart, it can take seconds, so it reports to `work` (CalculationStopped ends it when the shell
// says so).
struct PlanSearchResult {
    bool found;
    std::int64_t n, c;
};
PlanSearchResult FindPlan(PlanModel model, std::int64_t lot, double aql, double alpha, double lq, double beta,
                          LongWork work = {});

// Rectifying inspection: rejected lots are sorted in full. The average outgoing quality is
// p * L(p) * (N - n) / N in the binomial and Poisson models; in the hypergeometric model an
// accepted sample with x defectives leaves M - x in the lot, AOQ = sum over x <= c of
// (M - x) h(x) / N. The plan needs a lot (CheckPlan with needsLot = true), and p must be valid;
// NaN otherwise.
double Aoq(const SamplingPlan& plan, double p);
double Ati(const SamplingPlan& plan, double p);  // average total inspection n + (1 - L(p)) * (N - n)

// The largest AOQ over all qualities (AOQL) and the quality where it lies; {0, 0} when n = N
// (every lot sorted in full). NaN for an invalid plan or one without a lot.
struct AoqMax {
    double p, aoql;
};
AoqMax AoqMaximum(const SamplingPlan& plan);

struct CurvePoint {
    double p, value;
};

// Where the curve ends: the smallest quality with L(p) < 0.001 (to one double; in the
// hypergeometric model the smallest M / N), or 1 where L stays above. NaN for an invalid plan.
double CurveEnd(const SamplingPlan& plan);

// `points` qualities spaced evenly from 0 to CurveEnd (both ends included) with L(p) at each.
// points < 2 or an invalid plan give an empty curve; points above kMaxCurvePoints are clamped.
inline constexpr int kMaxCurvePoints = 100000;
std::vector<CurvePoint> OcCurve(const SamplingPlan& plan, int points);
// The same qualities with AOQ and ATI (the plan needs a lot).
std::vector<CurvePoint> AoqCurve(const SamplingPlan& plan, int points);
std::vector<CurvePoint> AtiCurve(const SamplingPlan& plan, int points);

// The curves as the charts draw them: the same qualities, the values by double-precision methods
// within 1e-12 of the ones above (the incomplete beta and gamma functions in double; in a lot, L
// walked along M by its recurrence where the walk is short, else the extended value), AOQ and ATI
// from the same L (the hypergeometric AOQ as Aoq computes it). The risk fields and the tables
// take the extended values above.
std::vector<CurvePoint> DrawnOcCurve(const SamplingPlan& plan, int points);
std::vector<CurvePoint> DrawnAoqCurve(const SamplingPlan& plan, int points);
std::vector<CurvePoint> DrawnAtiCurve(const SamplingPlan& plan, int points);
// One drawn L(p); NaN for an invalid plan or quality.
double DrawnAcceptance(const SamplingPlan& plan, double p);
