// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/FloatEnvironment.h"
#include "plan/Kernels.h"
#include "plan/SamplingPlan.h"

// The curves' sampling: `points` qualities evenly from 0 to the curve's end, the smallest quality
// where L falls below 0.001. L decreases in p, so the end is found by halving: over the doubles
// of [0, 1] by their bits (a non-negative double's bit pattern, read as an integer, counts the
// doubles in order, so at most 62 halvings end with two neighbouring doubles and the end is
// exact to one double, however small it is), or in the hypergeometric model
// over the lot's M, where the end is the M / N of the first M with L < 0.001. The i-th quality is
// end * i / (points - 1) in extended, rounded once, and the last is the end itself, so the curve
// ends exactly where CurveEnd says.
// Worked case: binomial n = 50, c = 0: L(p) = (1 - p)^50 = 0.001 at p = 1 - 0.001^(1/50)
// = 0.12903..., the end.

using namespace plan_kernels;

namespace {

constexpr long double kCurveFloor = 0.001L;

bool belowFloor(const SamplingPlan& plan, double p) { return AcceptanceExtended(plan, p) < kCurveFloor; }

double continuousEnd(const SamplingPlan& plan) {
    std::uint64_t low = std::bit_cast<std::uint64_t>(0.0);   // L(low) >= 0.001
    std::uint64_t high = std::bit_cast<std::uint64_t>(1.0);  // L(high) < 0.001, or 1: the Poisson L(1) may stay above
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (belowFloor(plan, std::bit_cast<double>(middle))) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return std::bit_cast<double>(high);
}

double latticeEnd(const SamplingPlan& plan) {
    const auto quality = [&](std::int64_t M) { return static_cast<double>(static_cast<long double>(M) / plan.lot); };
    const std::int64_t M =
        FirstHolding(0, plan.lot, [&](std::int64_t count) { return belowFloor(plan, quality(count)); });
    return quality(std::min(M, plan.lot));
}

double end(const SamplingPlan& plan) {
    return plan.model == PlanModel::Hypergeometric ? latticeEnd(plan) : continuousEnd(plan);
}

template <class Value>
std::vector<CurvePoint> sampled(const SamplingPlan& plan, int points, bool lotNeeded, Value value) {
    if (points < 2 || CheckPlan(plan, lotNeeded) != PlanFault::None) return {};
    const int count = std::min(points, kMaxCurvePoints);
    return UnderFloatEnvironment([&] {
        const long double last = end(plan);  // a double
        std::vector<CurvePoint> curve;
        curve.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const double p = i == count - 1 ? static_cast<double>(last) : static_cast<double>(last * i / (count - 1));
            curve.push_back({p, static_cast<double>(value(plan, p))});
        }
        return curve;
    });
}

}  // namespace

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
