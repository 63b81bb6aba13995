// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/SampleSeries.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <numeric>
#include <vector>

#include "calc/CountDistribution.h"
#include "urn/SampleRun.h"

namespace {

CountDistribution Exact(const SeriesPlan& plan) {
    const std::int32_t M = Facts(plan.defective).balls;
    return plan.kind == SampleKind::WithReplacement ? CountsWithReplacement(kUrnBalls, M, plan.n)
                                                    : CountsWithoutReplacement(kUrnBalls, M, plan.n);
}

struct ChiSquare {
    double statistic = 0;
    int degrees = 0;
};

// Pearson's statistic over classes of neighbouring k, each expecting at least 5 samples: a
// class closes once it does, and a remainder at the top that does not joins the class below.
ChiSquare GoodnessOfFit(const SampleSeries& series, const CountDistribution& exact) {
    struct Class {
        double observed = 0, expected = 0;
    };
    const auto total = static_cast<double>(series.Drawn());
    std::vector<Class> classes(1);
    for (std::size_t k = 0; k < exact.masses.size(); ++k) {
        if (classes.back().expected >= 5) classes.emplace_back();
        classes.back().observed += static_cast<double>(series.Histogram()[k]);
        classes.back().expected += static_cast<double>(exact.masses[k]) * total;
    }
    if (classes.size() > 1 && classes.back().expected < 5) {
        const Class rest = classes.back();
        classes.pop_back();
        classes.back().observed += rest.observed;
        classes.back().expected += rest.expected;
    }
    ChiSquare result;
    for (const Class& c : classes)
        result.statistic += (c.observed - c.expected) * (c.observed - c.expected) / c.expected;
    result.degrees = static_cast<int>(classes.size()) - 1;
    return result;
}

// 10^5 samples of 200 in each kind, from the fixed start of the series' source: the counts
// fit the exact distribution at the 0.001 level, and so do they from another seed.
TEST(SampleSeries, CountsFitTheExactDistribution) {
    for (SampleKind kind : {SampleKind::WithReplacement, SampleKind::WithoutReplacement}) {
        for (std::uint32_t seed : {0u, 20261225u}) {
            SCOPED_TRACE(testing::Message()
                         << (kind == SampleKind::WithReplacement ? "with" : "without") << " seed " << seed);
            UrnRandom random(seed);
            const SeriesPlan plan{kind, BallColour::rot, 200, 10, 100000};
            SampleSeries series(plan, random);
            EXPECT_EQ(series.Draw(plan.samples), plan.samples);
            const ChiSquare fit = GoodnessOfFit(series, Exact(plan));
            ASSERT_GT(fit.degrees, 20);
            const double critical = boost::math::quantile(boost::math::chi_squared(fit.degrees), 0.999);
            EXPECT_LT(fit.statistic, critical) << fit.degrees << " degrees of freedom";
        }
    }
}

// The difference between the two kinds shows: 4000 samples of 6400 dark blue balls, of which
// the urn holds 50, spread far less without replacement (exact sd 3.39 against 5.64).
TEST(SampleSeries, WithoutReplacementSpreadsLessOnALargeSample) {
    UrnRandom with, without;
    SampleSeries a({SampleKind::WithReplacement, BallColour::dblau, 6400, 30, 4000}, with);
    SampleSeries b({SampleKind::WithoutReplacement, BallColour::dblau, 6400, 30, 4000}, without);
    a.Draw(4000);
    b.Draw(4000);
    EXPECT_NEAR(a.Spread(), 5.643, 0.25);
    EXPECT_NEAR(b.Spread(), 3.386, 0.15);
    EXPECT_NEAR(a.Mean(), 32, 0.2);
    EXPECT_NEAR(b.Mean(), 32, 0.2);
}

// The first sample of a series is drawn like the first run of a page: from seed 0, 200 balls
// hold 17 red ones (the pages' first run of 200), in either kind.
TEST(SampleSeries, FirstSampleFromTheProgramsStartIsThePagesFirstRun) {
    for (SampleKind kind : {SampleKind::WithReplacement, SampleKind::WithoutReplacement}) {
        UrnRandom random;
        SampleSeries series({kind, BallColour::rot, 200, 17, 1}, random);
        series.Draw(1);
        EXPECT_EQ(series.Histogram()[17], 1);
        EXPECT_EQ(series.Accepted(), 1);
    }
}

TEST(SampleSeries, TalliesAgreeAndTheSeriesStopsAtItsNumber) {
    UrnRandom random(7);
    SampleSeries series({SampleKind::WithoutReplacement, BallColour::gruen, 300, 5, 1000}, random);
    EXPECT_EQ(series.Draw(400), 400);
    EXPECT_FALSE(series.Finished());
    EXPECT_EQ(series.Draw(5000), 600);
    EXPECT_EQ(series.Draw(1), 0);
    EXPECT_TRUE(series.Finished());
    const auto& h = series.Histogram();
    ASSERT_EQ(h.size(), 301u);
    EXPECT_EQ(std::accumulate(h.begin(), h.end(), std::int64_t{0}), 1000);
    EXPECT_EQ(series.Accepted(), std::accumulate(h.begin(), h.begin() + 6, std::int64_t{0}));
    double sum = 0, squares = 0;
    for (std::size_t k = 0; k < h.size(); ++k) sum += double(k) * double(h[k]);
    const double mean = sum / 1000;
    for (std::size_t k = 0; k < h.size(); ++k) squares += (double(k) - mean) * (double(k) - mean) * double(h[k]);
    EXPECT_NEAR(series.Mean(), mean, 1e-12);
    EXPECT_NEAR(series.Spread(), std::sqrt(squares / 999), 1e-12);
}

// The whole urn drawn without replacement holds every ball of the colour, every time.
TEST(SampleSeries, TheWholeUrnWithoutReplacementHoldsEveryBall) {
    UrnRandom random;
    SampleSeries series({SampleKind::WithoutReplacement, BallColour::rot, 10000, 799, 3}, random);
    series.Draw(3);
    EXPECT_EQ(series.Histogram()[800], 3);
    EXPECT_EQ(series.Accepted(), 0);
    EXPECT_EQ(series.Spread(), 0.0);
}

TEST(SampleSeries, ItsOwnSourceStartsAtTheUrnsSeedAndIsNotThePagesSource) {
    UrnRandom pages;
    EXPECT_NE(&SeriesRandom(), &pages);
    EXPECT_EQ(SeriesRandom().seed(), 0u);
}

}  // namespace
