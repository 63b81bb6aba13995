// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/SequentialRun.h"

#include <algorithm>
#include <cmath>

#include "urn/SampleSeries.h"

namespace {

// One ball as the simulation pages draw it, but from Random64: with replacement a number of
// 1 ... kUrnBalls on the fixed bands; without, the t-th ball a number of 1 ... kUrnBalls + 1 - t on
// the bands shrunk by the balls already drawn (the tallies). 0 < t <= kUrnBalls without replacement.
BallColour DrawOne(SampleKind kind, std::int64_t t, Random64& random, ColourTallies& tallies) {
    if (kind == SampleKind::WithReplacement)
        return ClassifyWithReplacement(static_cast<std::int32_t>(random.below(kUrnBalls)) + 1, tallies);
    const auto left = static_cast<std::uint64_t>(kUrnBalls + 1 - t);
    return *ClassifyWithoutReplacement(static_cast<std::int32_t>(random.below(left)) + 1, tallies);
}

SequentialDecision DecisionAt(const SequentialLimits& limits, std::int64_t defectives) {
    if (defectives <= limits.accept) return SequentialDecision::Accepted;
    if (defectives >= limits.reject) return SequentialDecision::Rejected;
    return SequentialDecision::Open;
}

struct TestResult {
    bool accepted;
    std::int64_t balls;
};

// A whole test, the t-th ball defective when defectiveBall(t) says so. The series' hot loop: a
// draw, a band test and the two decision numbers of the ball's row a ball, nothing kept; the band
// counts what the step-by-step test's full classification counts, ball for ball.
template <class DefectiveBall>
TestResult RunOne(const SequentialLimits* limits, DefectiveBall&& defectiveBall) {
    std::int64_t defectives = 0;
    for (std::int64_t t = 1;; ++t) {
        defectives += defectiveBall(t) ? 1 : 0;
        const SequentialLimits& at = limits[t];
        if (defectives > at.accept && defectives < at.reject) continue;
        return {defectives <= at.accept, t};
    }
}

}  // namespace

SequentialPlan PlanForUrn(const SequentialPlan& plan, SampleKind kind) {
    SequentialPlan forUrn = plan;
    if (kind == SampleKind::WithoutReplacement) forUrn.truncation = std::min<std::int64_t>(plan.truncation, kUrnBalls);
    return forUrn;
}

SequentialValues UrnSequentialExact(const SequentialPlan& plan, SampleKind kind, BallColour defective) {
    const std::int32_t balls = Facts(defective).balls;
    if (kind == SampleKind::WithoutReplacement) return SequentialExactInLot(plan, kUrnBalls, balls);
    return SequentialExact(plan, static_cast<double>(balls) / kUrnBalls);
}

SequentialUrnTest::SequentialUrnTest(const std::vector<SequentialLimits>& limits, SampleKind kind, BallColour defective,
                                     Random64& random)
    : limits_(limits), kind_(kind), defective_(defective), random_(random) {}

std::optional<BallColour> SequentialUrnTest::DrawBall() {
    if (decision_ != SequentialDecision::Open) return std::nullopt;
    const auto t = static_cast<std::int64_t>(path_.size()) + 1;
    const BallColour colour = DrawOne(kind_, t, random_, tallies_);
    path_.push_back(tallies_[defective_]);
    decision_ = DecisionAt(limits_[static_cast<std::size_t>(t)], tallies_[defective_]);
    return colour;
}

SequentialSeries::SequentialSeries(const std::vector<SequentialLimits>& limits, SampleKind kind, BallColour defective,
                                   std::int64_t tests, Random64& random)
    : limits_(limits), kind_(kind), defective_(defective), tests_(tests), random_(random) {}

std::int64_t SequentialSeries::Run(std::int64_t count) {
    const std::int64_t batch = std::max<std::int64_t>(std::min(count, tests_ - done_), 0);
    const DefectiveBand band = BandOf(defective_);
    for (std::int64_t i = 0; i < batch; ++i) {
        const TestResult test =
            kind_ == SampleKind::WithReplacement
                ? RunOne(limits_.data(), [&](std::int64_t) { return band.Holds(random_.below(kUrnBalls)); })
                : RunOne(limits_.data(), [&, left = band](std::int64_t t) mutable {
                      return left.Take(random_.below(static_cast<std::uint64_t>(kUrnBalls + 1 - t)));
                  });
        if (test.accepted) ++accepted_;
        balls_ += test.balls;
        ballSquares_ += test.balls * test.balls;
        ++done_;
    }
    return batch;
}

double SequentialSeries::MeanBalls() const {
    return done_ == 0 ? 0 : static_cast<double>(static_cast<long double>(balls_) / done_);
}

// n sum(x^2) - (sum x)^2 in integers, exact, then divided by n (n - 1) once.
double SequentialSeries::BallsSpread() const {
    if (done_ < 2) return 0;
    const auto n = static_cast<__int128>(done_);
    const __int128 spread = n * ballSquares_ - static_cast<__int128>(balls_) * balls_;
    return static_cast<double>(std::sqrt(static_cast<long double>(spread) / static_cast<long double>(n * (n - 1))));
}
