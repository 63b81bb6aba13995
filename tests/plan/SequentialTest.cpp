// SPDX-License-Identifier: GPL-3.0-or-later
// Wald's sequential plan: its lines, Wald's approximations and the exact truncated test against
// exact values, the decision numbers, the plan of a protection and the curves.

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "plan/Sequential.h"
#include "tests/plan/SequentialValues.h"

namespace {

// What the library reaches against the exact values; the window promises 1e-10 (the ASN relative
// to its size).
constexpr double kProbabilityError = 1e-13;
constexpr double kAsnRelativeError = 1e-12;
// The lines are rounded once from extended: at most an ulp from the exactly rounded ones.
constexpr double kLineRelativeError = 2.3e-16;

::testing::AssertionResult Close(double value, double exact, double error) {
    if (std::fabs(value - exact) <= error) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << value << " vs exact " << exact << std::defaultfloat
                                         << ", error " << std::fabs(value - exact);
}

::testing::AssertionResult Probability(double value, double exact) {
    if (!(value >= 0 && value <= 1)) return ::testing::AssertionFailure() << value << " is no probability";
    return Close(value, exact, kProbabilityError);
}

::testing::AssertionResult Asn(double value, double exact) { return Close(value, exact, kAsnRelativeError * exact); }

SequentialPlan PlanOf(const SequentialLinesTruth& t) { return {t.h1, t.h2, t.s, t.truncation}; }

TEST(Sequential, LinesMatchExactOnes) {
    for (const auto& t : kSequentialLines) {
        SCOPED_TRACE(::testing::Message()
                     << "AQL " << t.aql << " alpha " << t.alpha << " LQ " << t.lq << " beta " << t.beta);
        const SequentialPlan plan = WaldLines(t.aql, t.alpha, t.lq, t.beta, t.truncation);
        EXPECT_TRUE(Close(plan.h1, t.h1, kLineRelativeError * t.h1));
        EXPECT_TRUE(Close(plan.h2, t.h2, kLineRelativeError * t.h2));
        EXPECT_TRUE(Close(plan.s, t.s, kLineRelativeError * t.s));
        EXPECT_EQ(plan.truncation, t.truncation);
    }
}

TEST(Sequential, WaldAndExactValuesMatchExactOnes) {
    for (const auto& t : kSequentialTruths) {
        SCOPED_TRACE(::testing::Message() << "plan " << t.plan << " p " << t.p);
        const SequentialPlan plan = PlanOf(kSequentialLines[t.plan]);
        const SequentialValues wald = SequentialWald(plan, t.p);
        EXPECT_TRUE(Probability(wald.acceptance, t.waldAcceptance));
        EXPECT_TRUE(Asn(wald.asn, t.waldAsn));
        const SequentialValues exact = SequentialExact(plan, t.p);
        EXPECT_TRUE(Probability(exact.acceptance, t.acceptance));
        EXPECT_TRUE(Asn(exact.asn, t.asn));
    }
}

TEST(Sequential, ExactValuesInALotMatchExactOnes) {
    for (const auto& t : kSequentialLotTruths) {
        SCOPED_TRACE(::testing::Message() << "plan " << t.plan << " lot " << t.lot << " defectives " << t.defectives);
        const SequentialValues exact = SequentialExactInLot(PlanOf(kSequentialLines[t.plan]), t.lot, t.defectives);
        EXPECT_TRUE(Probability(exact.acceptance, t.acceptance));
        EXPECT_TRUE(Asn(exact.asn, t.asn));
    }
}

// Wald's lines are built so that his L meets the risks exactly: L(p1) = 1 - alpha, L(p2) = beta.
TEST(Sequential, WaldsAcceptanceMeetsTheRisksAtTheQualities) {
    for (const auto& t : kSequentialLines) {
        SCOPED_TRACE(::testing::Message() << "AQL " << t.aql << " LQ " << t.lq);
        const SequentialPlan plan = PlanOf(t);
        EXPECT_TRUE(Close(SequentialWald(plan, t.aql).acceptance, 1 - t.alpha, 1e-14));
        EXPECT_TRUE(Close(SequentialWald(plan, t.lq).acceptance, t.beta, 1e-14));
    }
}

TEST(Sequential, DecisionNumbersFollowTheLinesAndTheLastStep) {
    const SequentialPlan lesson = PlanOf(kSequentialLines[0]);  // h1 1.2211, h2 1.5678, s 0.028111
    const std::vector<SequentialLimits> limits = SequentialLimitTable(lesson);
    ASSERT_EQ(limits.size(), 331u);
    EXPECT_EQ(limits[0].accept, -2);
    EXPECT_EQ(limits[0].reject, 2);
    EXPECT_EQ(limits[43].accept, -1);  // -h1 + 43 s = -0.0124
    EXPECT_EQ(limits[44].accept, 0);   // -h1 + 44 s = 0.0158
    EXPECT_EQ(limits[15].reject, 2);   // h2 + 15 s = 1.9895
    EXPECT_EQ(limits[16].reject, 3);   // h2 + 16 s = 2.0176
    // At n_t = 330 the middle line s n_t + (h2 - h1) / 2 = 9.4500: accept at d <= 9.
    EXPECT_EQ(limits[330].accept, 9);
    EXPECT_EQ(limits[330].reject, 10);
    // alpha = beta, p1 5 %, p2 15 %: h2 + 2 s = 2 exactly, so d = 2 after two units rejects.
    EXPECT_EQ(SequentialLimitTable(PlanOf(kSequentialLines[3]))[2].reject, 2);
}

TEST(Sequential, DesignTruncatesAtThreeTimesTheSinglePlan) {
    const SequentialDesign lesson = DesignSequentialPlan(0.01, 0.05, 0.06, 0.10);
    ASSERT_TRUE(lesson.found);
    EXPECT_EQ(lesson.single.n, 110);
    EXPECT_EQ(lesson.single.c, 3);
    EXPECT_EQ(lesson.plan.truncation, 330);
    EXPECT_TRUE(Close(lesson.plan.h1, kSequentialLines[0].h1, kLineRelativeError));

    const SequentialDesign badInput = DesignSequentialPlan(0.06, 0.05, 0.01, 0.10);
    EXPECT_EQ(badInput.fault, SearchFault::LqNotAboveAql);
    EXPECT_FALSE(badInput.found);
    const SequentialDesign noLines = DesignSequentialPlan(0.01, 0.5, 0.06, 0.5);  // alpha + beta = 1
    EXPECT_EQ(noLines.fault, SearchFault::None);
    EXPECT_FALSE(noLines.found);
    const SequentialDesign tooLarge = DesignSequentialPlan(0.0001, 0.05, 0.0002, 0.10);  // n = 123779
    EXPECT_TRUE(tooLarge.single.found);
    EXPECT_GT(tooLarge.single.n, kSequentialLargestSingle);
    EXPECT_FALSE(tooLarge.found);
}

TEST(Sequential, CurvesRunFromZeroToWaldsTenthOfAPercent) {
    const SequentialPlan plan = PlanOf(kSequentialLines[0]);
    const std::vector<SequentialPoint> curve = SequentialCurves(plan, 41);
    ASSERT_EQ(curve.size(), 41u);
    EXPECT_EQ(curve.front().p, 0.0);
    EXPECT_EQ(curve.back().p, SequentialCurveEnd(plan));
    EXPECT_TRUE(Close(curve.back().wald.acceptance, 0.001, 1e-15));
    for (const SequentialPoint& point : {curve[0], curve[17], curve[40]}) {
        const SequentialValues exact = SequentialExact(plan, point.p);
        EXPECT_EQ(point.exact.acceptance, exact.acceptance);
        EXPECT_EQ(point.exact.asn, exact.asn);
        EXPECT_EQ(point.wald.asn, SequentialWald(plan, point.p).asn);
    }
    const std::vector<double> qualities = SequentialCurveQualities(plan, 41);
    ASSERT_EQ(qualities.size(), curve.size());
    for (std::size_t i = 0; i < curve.size(); ++i) EXPECT_EQ(qualities[i], curve[i].p);
    EXPECT_TRUE(SequentialCurves(plan, 1).empty());
    int asked = 0;
    EXPECT_TRUE(SequentialCurves(plan, 41, [&] { return ++asked > 5; }).empty());
    EXPECT_EQ(asked, 6);  // asked before each point, stopped at the sixth
}

TEST(Sequential, InvalidPlansAndQualitiesGiveNoValues) {
    const SequentialPlan lesson = PlanOf(kSequentialLines[0]);
    for (const SequentialPlan& plan :
         {SequentialPlan{0, 1, 0.1, 10}, SequentialPlan{1, 1, 1, 10}, SequentialPlan{1, 1, 0.1, 0},
          SequentialPlan{1, 1, 0.1, kLongestTruncation + 1}}) {
        EXPECT_FALSE(ValidSequentialPlan(plan));
        EXPECT_TRUE(std::isnan(SequentialExact(plan, 0.1).acceptance));
        EXPECT_TRUE(std::isnan(SequentialWald(plan, 0.1).asn));
        EXPECT_TRUE(SequentialCurves(plan, 10).empty());
    }
    EXPECT_TRUE(std::isnan(SequentialExact(lesson, 1.5).acceptance));
    EXPECT_TRUE(std::isnan(SequentialWald(lesson, -0.1).acceptance));
    EXPECT_TRUE(std::isnan(SequentialExactInLot(lesson, 329, 10).acceptance));  // shorter than the test
    EXPECT_TRUE(std::isnan(SequentialExactInLot(lesson, 1000, 1001).acceptance));
}

}  // namespace
