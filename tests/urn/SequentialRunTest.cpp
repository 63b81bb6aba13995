// SPDX-License-Identifier: GPL-3.0-or-later
// The sequential test at the urn: its steps against the plan's decision numbers, and a series'
// share accepted and mean number of balls against the exact L and ASN.

#include "urn/SequentialRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "plan/SamplingPlan.h"
#include "tests/urn/SequentialRuns.h"

namespace {

constexpr std::uint64_t kSeed = 20270102;

// The lesson's protection: AQL 1 %, alpha 0.05, LQ 6 %, beta 0.10, truncated at 330.
SequentialPlan LessonPlan() { return DesignSequentialPlan(0.01, 0.05, 0.06, 0.10).plan; }

// The two-sided exact binomial test's p-value for `accepted` of `tests` when each accepts with
// probability `share`.
double BinomialPValue(std::int64_t accepted, std::int64_t tests, double share) {
    const double atMost = PlanAcceptance({PlanModel::Binomial, 0, tests, accepted}, share);
    const double atLeast = accepted == 0 ? 1 : PlanRejection({PlanModel::Binomial, 0, tests, accepted - 1}, share);
    return std::min(1.0, 2 * std::min(atMost, atLeast));
}

struct SeriesCase {
    SampleKind kind;
    BallColour defective;
};

class SequentialSeriesAgainstExact : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SequentialSeriesAgainstExact, ShareAndMeanBallsMatchTheExactTest) {
    const SequentialPlan plan = PlanForUrn(LessonPlan(), GetParam().kind);
    const std::vector<SequentialLimits> limits = SequentialLimitTable(plan);
    Random64 random(kSeed);
    SequentialSeries series(limits, GetParam().kind, GetParam().defective, kSequentialMostTests, random);
    EXPECT_EQ(series.Run(kSequentialMostTests + 5), kSequentialMostTests);
    EXPECT_TRUE(series.Finished());
    EXPECT_EQ(series.Run(1), 0);
    const SequentialValues exact = UrnSequentialExact(plan, GetParam().kind, GetParam().defective);
    SCOPED_TRACE(::testing::Message() << "accepted " << series.Accepted() << " of " << series.Done() << ", L "
                                      << exact.acceptance << "; mean balls " << series.MeanBalls() << ", ASN "
                                      << exact.asn);
    EXPECT_GT(BinomialPValue(series.Accepted(), series.Done(), exact.acceptance), 1e-3);
    const double standardError = series.BallsSpread() / std::sqrt(static_cast<double>(series.Done()));
    EXPECT_LT(std::fabs(series.MeanBalls() - exact.asn), 4 * standardError);
    EXPECT_DOUBLE_EQ(series.MeanBalls(), static_cast<double>(series.Balls()) / static_cast<double>(series.Done()));
}

// Red (8 %) lies beyond LQ, light blue (4 %) between AQL and LQ, where the test takes longest.
INSTANTIATE_TEST_SUITE_P(Colours, SequentialSeriesAgainstExact,
                         ::testing::Values(SeriesCase{SampleKind::WithReplacement, BallColour::rot},
                                           SeriesCase{SampleKind::WithReplacement, BallColour::hblau},
                                           SeriesCase{SampleKind::WithoutReplacement, BallColour::rot},
                                           SeriesCase{SampleKind::WithoutReplacement, BallColour::hblau},
                                           SeriesCase{SampleKind::WithoutReplacement, BallColour::dblau}));

// Each ball is a step of the path, and the test ends where the path first meets a line.
TEST(SequentialUrnTest, StepsFollowTheDecisionNumbersAndStopAtTheFirstCrossing) {
    const std::vector<SequentialLimits> limits = SequentialLimitTable(LessonPlan());
    Random64 random(kSeed);
    for (int test = 0; test < 200; ++test) {
        SequentialUrnTest one(limits, SampleKind::WithReplacement, BallColour::hblau, random);
        std::int32_t before = 0;
        while (one.Decision() == SequentialDecision::Open) {
            const std::optional<BallColour> colour = one.DrawBall();
            ASSERT_TRUE(colour.has_value());
            const std::int32_t now = one.Path().back();
            EXPECT_EQ(now - before, *colour == BallColour::hblau ? 1 : 0);
            before = now;
            const SequentialLimits at = limits[static_cast<std::size_t>(one.Balls())];
            const bool crossed = now <= at.accept || now >= at.reject;
            EXPECT_EQ(crossed, one.Decision() != SequentialDecision::Open);
            if (crossed) {
                EXPECT_EQ(one.Decision() == SequentialDecision::Accepted, now <= at.accept);
            }
        }
        EXPECT_LE(one.Balls(), 330);
        EXPECT_EQ(one.Defectives(), before);
        EXPECT_FALSE(one.DrawBall().has_value());  // a decided test draws no more
        EXPECT_EQ(one.Path().size(), static_cast<std::size_t>(one.Balls()));
    }
}

// Step by step or as a series, one seed gives the same tests.
TEST(SequentialUrnTest, StepsAndSeriesDrawTheSameTests) {
    for (const SampleKind kind : {SampleKind::WithReplacement, SampleKind::WithoutReplacement}) {
        const std::vector<SequentialLimits> limits = SequentialLimitTable(PlanForUrn(LessonPlan(), kind));
        Random64 stepRandom(kSeed), seriesRandom(kSeed);
        SequentialSeries series(limits, kind, BallColour::rot, 50, seriesRandom);
        std::int64_t balls = 0, accepted = 0;
        for (int test = 0; test < 50; ++test) {
            SequentialUrnTest one(limits, kind, BallColour::rot, stepRandom);
            while (one.DrawBall()) {
            }
            balls += one.Balls();
            accepted += one.Decision() == SequentialDecision::Accepted ? 1 : 0;
        }
        series.Run(50);
        EXPECT_EQ(series.Balls(), balls);
        EXPECT_EQ(series.Accepted(), accepted);
        EXPECT_EQ(stepRandom.next(), seriesRandom.next());
    }
}

// One seed, one path: the first test step by step and a series from the same seed draw exactly
// the balls of an independent model, so any change to the draws or the decisions shows here.
TEST(SequentialUrnTest, SeededTestsFollowTheModelBallForBall) {
    const std::vector<SequentialLimits> limits = SequentialLimitTable(kDyadicPlan);
    for (const SequentialRun& run : kSequentialRuns) {
        SCOPED_TRACE(::testing::Message() << Facts(run.defective).word << ", kind " << static_cast<int>(run.kind));
        Random64 stepRandom(kSequentialRunSeed);
        SequentialUrnTest one(limits, run.kind, run.defective, stepRandom);
        while (one.DrawBall()) {
        }
        EXPECT_EQ(one.Path(), run.firstPath);
        Random64 seriesRandom(kSequentialRunSeed);
        SequentialSeries series(limits, run.kind, run.defective, kSequentialRunTests, seriesRandom);
        series.Run(kSequentialRunTests);
        EXPECT_EQ(series.Accepted(), run.accepted);
        EXPECT_EQ(series.Balls(), run.balls);
        EXPECT_EQ(seriesRandom.next(), run.nextOutput);
    }
}

// Without replacement the urn runs dry after kUrnBalls: the test is cut off there, and a test that
// lasts that long has drawn every ball, so its last step sees all of the colour's.
TEST(SequentialUrnTest, WithoutReplacementTheUrnCutsTheTestOff) {
    const SequentialPlan longTest{1.0, 1.0, 0.02, 30000};
    EXPECT_EQ(PlanForUrn(longTest, SampleKind::WithoutReplacement).truncation, kUrnBalls);
    EXPECT_EQ(PlanForUrn(longTest, SampleKind::WithReplacement).truncation, 30000);
    // s = 0.02 is the share of green: the path stays near the middle and many tests reach the end.
    const SequentialPlan cut = PlanForUrn({40.0, 40.0, 0.02, 30000}, SampleKind::WithoutReplacement);
    const std::vector<SequentialLimits> limits = SequentialLimitTable(cut);
    Random64 random(kSeed);
    SequentialUrnTest one(limits, SampleKind::WithoutReplacement, BallColour::gruen, random);
    while (one.DrawBall()) {
    }
    EXPECT_EQ(one.Balls(), kUrnBalls);
    EXPECT_EQ(one.Defectives(), Facts(BallColour::gruen).balls);
    EXPECT_EQ(one.Decision(), SequentialDecision::Accepted);  // 200 <= 0.02 * 10000 + 0
    const SequentialValues exact = UrnSequentialExact(cut, SampleKind::WithoutReplacement, BallColour::gruen);
    EXPECT_GT(exact.acceptance, 0.0);
    EXPECT_LE(exact.asn, kUrnBalls);
}

}  // namespace
