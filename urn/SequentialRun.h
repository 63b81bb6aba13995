// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "plan/Sequential.h"
#include "urn/BallColour.h"
#include "urn/Random64.h"
#include "urn/SampleLayout.h"

// The sequential test at the urn: balls are drawn one at a time from the full urn of kUrnBalls,
// with or without replacement, the balls of one colour counting as defective; after each ball the
// number of defectives so far is held against the plan's decision numbers until it crosses a line.
// Drawn without replacement, the urn holds at most kUrnBalls balls, so the test is cut off there.

// The plan as the urn can run it: without replacement truncated at the urn's size.
SequentialPlan PlanForUrn(const SequentialPlan& plan, SampleKind kind);

// The exact L and ASN at the urn for the colour: binomial with p = balls / kUrnBalls, or drawn
// without replacement from the urn's kUrnBalls holding the colour's balls. `plan` as PlanForUrn gives it.
SequentialValues UrnSequentialExact(const SequentialPlan& plan, SampleKind kind, BallColour defective);

enum class SequentialDecision { Open, Accepted, Rejected };

// One test, a ball at a time. Keeps its path: the defectives after each ball.
class SequentialUrnTest {
public:
    // `limits` from SequentialLimitTable(PlanForUrn(...)); kept by reference.
    SequentialUrnTest(const std::vector<SequentialLimits>& limits, SampleKind kind, BallColour defective,
                      Random64& random);

    // Draws the next ball and returns its colour; nothing when the test has decided.
    std::optional<BallColour> DrawBall();
    SequentialDecision Decision() const { return decision_; }
    std::int64_t Balls() const { return static_cast<std::int64_t>(path_.size()); }
    std::int64_t Defectives() const { return path_.empty() ? 0 : path_.back(); }
    // The defectives after ball 1, 2, ...
    const std::vector<std::int32_t>& Path() const { return path_; }

private:
    const std::vector<SequentialLimits>& limits_;
    SampleKind kind_;
    BallColour defective_;
    Random64& random_;
    ColourTallies tallies_;
    std::vector<std::int32_t> path_;
    SequentialDecision decision_ = SequentialDecision::Open;
};

// Many tests, a batch at a time, keeping only what the summary needs.
class SequentialSeries {
public:
    SequentialSeries(const std::vector<SequentialLimits>& limits, SampleKind kind, BallColour defective,
                     std::int64_t tests, Random64& random);

    // Runs up to `count` more tests (fewer when the series ends first); returns how many.
    std::int64_t Run(std::int64_t count);

    bool Finished() const { return done_ >= tests_; }
    std::int64_t Done() const { return done_; }
    std::int64_t Accepted() const { return accepted_; }
    std::int64_t Balls() const { return balls_; }
    // The mean number of balls a test took, and its standard deviation (divisor done - 1); 0 before two.
    double MeanBalls() const;
    double BallsSpread() const;

private:
    const std::vector<SequentialLimits>& limits_;
    SampleKind kind_;
    BallColour defective_;
    std::int64_t tests_;
    Random64& random_;
    std::int64_t done_ = 0;
    std::int64_t accepted_ = 0;
    std::int64_t balls_ = 0;
    std::int64_t ballSquares_ = 0;  // at most 10^5 tests of 3 * 10^5 balls: below 2^63
};

// The most tests a series runs.
inline constexpr std::int64_t kSequentialMostTests = 100000;
