// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include "calc/FloatEnvironment.h"
#include "calc/QuietPolicy.h"
#include "plan/Kernels.h"
#include "plan/SamplingPlan.h"

// The curves' sampling: `points` qualities evenly from 0 to the curve's end, the smallest quality
// where L falls below 0.001. L decreases in p, so the end is the first double (or in the
// hypergeometric model the first M of the lot) where it holds, found by doubling and halving
// outwards from where the double-precision inverse of the incomplete beta or gamma function
// puts it: its guess lies a few doubles off, so a dozen exact values confirm it, where halving
// [0, 1] took 64. Positive doubles are ordered as their bit patterns, so the search runs over
// those. The i-th quality is end * i / (points - 1) in extended, rounded once, and the last is
// the end itself, so the curve ends exactly where CurveEnd says.
// Worked case: binomial n = 50, c = 0: L(p) = (1 - p)^50 = 0.001 at p = 1 - 0.001^(1/50)
// = 0.12903..., the end.

using namespace plan_kernels;

namespace {

constexpr long double kCurveFloor = 0.001L;

bool belowFloor(const SamplingPlan& plan, double p) { return AcceptanceExtended(plan, p) < kCurveFloor; }

// Where L = 0.001 by the double-precision inverses (binomial for the lot too); may exceed 1.
double approximateEnd(const SamplingPlan& plan) {
    const double a = static_cast<double>(plan.c + 1);
    if (plan.model == PlanModel::Poisson) {
        return boost::math::gamma_q_inv(a, static_cast<double>(kCurveFloor), quiet_policy::Quiet()) /
               static_cast<double>(plan.n);
    }
    return boost::math::ibeta_inv(a, static_cast<double>(plan.n - plan.c), 1 - static_cast<double>(kCurveFloor),
                                  quiet_policy::Quiet());
}

std::int64_t bitsOf(double p) { return std::bit_cast<std::int64_t>(p); }
double doubleOf(std::int64_t bits) { return std::bit_cast<double>(bits); }

double continuousEnd(const SamplingPlan& plan) {
    const std::int64_t from = bitsOf(std::numeric_limits<double>::denorm_min());
    const std::int64_t to = bitsOf(1.0);
    const double guess = approximateEnd(plan);
    const std::int64_t start = !(guess > 0) ? from : guess >= 1 ? to : bitsOf(guess);
    const std::int64_t first =
        FirstHoldingNear(from, to, start, [&](std::int64_t bits) { return belowFloor(plan, doubleOf(bits)); });
    return first > to ? 1.0 : doubleOf(first);  // the Poisson L(1) may stay above
}

double latticeEnd(const SamplingPlan& plan) {
    const auto quality = [&](std::int64_t M) { return static_cast<double>(static_cast<long double>(M) / plan.lot); };
    const double guess = approximateEnd(plan);
    const std::int64_t start = !(guess > 0) ? 0 : guess >= 1 ? plan.lot : static_cast<std::int64_t>(guess * plan.lot);
    const std::int64_t M =
        FirstHoldingNear(0, plan.lot, start, [&](std::int64_t count) { return belowFloor(plan, quality(count)); });
    return quality(std::min(M, plan.lot));
}

double end(const SamplingPlan& plan) {
    return plan.model == PlanModel::Hypergeometric ? latticeEnd(plan) : continuousEnd(plan);
}

template <class Value>
std::vector<CurvePoint> sampled(const SamplingPlan& plan, int points, bool lotNeeded, Value value) {
    if (points < 2 || CheckPlan(plan, lotNeeded) != PlanFault::None) return {};
    return UnderFloatEnvironment([&] {
        std::vector<CurvePoint> curve;
        for (const double p : CurveQualities(plan, std::min(points, kMaxCurvePoints))) {
            curve.push_back({p, static_cast<double>(value(plan, p))});
        }
        return curve;
    });
}

}  // namespace

std::vector<double> plan_kernels::CurveQualities(const SamplingPlan& plan, int count) {
    const long double last = end(plan);  // a double
    std::vector<double> qualities;
    qualities.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        qualities.push_back(i == count - 1 ? static_cast<double>(last) : static_cast<double>(last * i / (count - 1)));
    }
    return qualities;
}

double CurveEnd(const SamplingPlan& plan) {
    if (CheckPlan(plan, ModelNeedsLot(plan.model)) != PlanFault::None) return std::numeric_limits<double>::quiet_NaN();
    return UnderFloatEnvironment([&] { return end(plan); });
}

std::vector<CurvePoint> OcCurve(const SamplingPlan& plan, int points) {
    return sampled(plan, points, ModelNeedsLot(plan.model), AcceptanceExtended);
}

std::vector<CurvePoint> AoqCurve(const SamplingPlan& plan, int points) {
    return sampled(plan, points, true, OutgoingExtended);
}

std::vector<CurvePoint> AtiCurve(const SamplingPlan& plan, int points) {
    return sampled(plan, points, true, InspectedExtended);
}
