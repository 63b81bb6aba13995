// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/SampleSeries.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <numeric>
#include <vector>

#include "calc/CountDistribution.h"
#include "calc/GoodnessOfFit.h"
#include "urn/SampleRun.h"
#include "urn/UrnRandom.h"

namespace {

CountDistribution Exact(const SeriesPlan& plan) {
    const std::int32_t M = Facts(plan.defective).balls;
    return plan.kind == SampleKind::WithReplacement ? CountsWithReplacement(kUrnBalls, M, plan.n)
                                                    : CountsWithoutReplacement(kUrnBalls, M, plan.n);
}

// 10^5 samples of 200 in each kind, from the series' first seed: the counts fit the exact
// distribution at the 0.001 level, and so do they from another seed.
TEST(SampleSeries, CountsFitTheExactDistribution) {
    for (SampleKind kind : {SampleKind::WithReplacement, SampleKind::WithoutReplacement}) {
        for (std::uint64_t seed : {kSeriesFirstSeed, std::uint64_t{20261225}}) {
            SCOPED_TRACE(testing::Message()
                         << (kind == SampleKind::WithReplacement ? "with" : "without") << " seed " << seed);
            Random64 random(seed);
            const SeriesPlan plan{kind, BallColour::rot, 200, 10, 100000};
            SampleSeries series(plan, random);
            EXPECT_EQ(series.Draw(plan.samples), plan.samples);
            const ChiSquareFit fit = GoodnessOfFit(series.Histogram(), Exact(plan).masses);
            ASSERT_GT(fit.degrees, 20);
            const double critical = boost::math::quantile(boost::math::chi_squared(fit.degrees), 0.999);
            EXPECT_LT(fit.statistic, critical) << fit.degrees << " degrees of freedom";
            EXPECT_NEAR(fit.pValue,
                        boost::math::cdf(boost::math::complement(boost::math::chi_squared(fit.degrees), fit.statistic)),
                        1e-12);
        }
    }
}

// The difference between the two kinds shows: 4000 samples of 6400 dark blue balls, of which
// the urn holds 50, spread far less without replacement (exact sd 3.39 against 5.64).
// A sample's count by the defective colour's band is the count of the urn's full classification
// of the same draws, for every colour, both kinds, from a sample of one to the whole urn.
TEST(SampleSeries, TheBandCountsAsTheFullClassification) {
    const auto classified = [](const SeriesPlan& plan, Random64& random) {
        ColourTallies tallies;
        for (std::int32_t t = 1; t <= plan.n; ++t) {
            const auto left =
                static_cast<std::uint64_t>(plan.kind == SampleKind::WithReplacement ? kUrnBalls : kUrnBalls + 1 - t);
            const auto number = static_cast<std::int32_t>(random.below(left)) + 1;
            if (plan.kind == SampleKind::WithReplacement) {
                ClassifyWithReplacement(number, tallies);
            } else {
                ClassifyWithoutReplacement(number, tallies);
            }
        }
        return tallies[plan.defective];
    };
    for (const SampleKind kind : {SampleKind::WithReplacement, SampleKind::WithoutReplacement}) {
        for (const ColourFacts& colour : kColours) {
            for (const std::int32_t n : {1, 200, kUrnBalls}) {
                const SeriesPlan plan{kind, colour.colour, n, 0, 1};
                Random64 banded(7), full(7);
                for (int sample = 0; sample < 20; ++sample) {
                    ASSERT_EQ(DrawSampleDefectives(plan, banded), classified(plan, full))
                        << colour.word << " n " << n << " sample " << sample;
                }
            }
        }
    }
}

TEST(SampleSeries, WithoutReplacementSpreadsLessOnALargeSample) {
    Random64 with(1), without(2);
    SampleSeries a({SampleKind::WithReplacement, BallColour::dblau, 6400, 30, 4000}, with);
    SampleSeries b({SampleKind::WithoutReplacement, BallColour::dblau, 6400, 30, 4000}, without);
    a.Draw(4000);
    b.Draw(4000);
    EXPECT_NEAR(a.Spread(), 5.643, 0.25);
    EXPECT_NEAR(b.Spread(), 3.386, 0.15);
    EXPECT_NEAR(a.Mean(), 32, 0.2);
    EXPECT_NEAR(b.Mean(), 32, 0.2);
}

// A seed repeats its series sample by sample; the next seed draws another.
TEST(SampleSeries, ASeedRepeatsItsSeries) {
    const SeriesPlan plan{SampleKind::WithoutReplacement, BallColour::rot, 200, 17, 2000};
    Random64 first(42), again(42), other(43);
    SampleSeries a(plan, first), b(plan, again), c(plan, other);
    a.Draw(plan.samples);
    b.Draw(plan.samples);
    c.Draw(plan.samples);
    EXPECT_EQ(a.Histogram(), b.Histogram());
    EXPECT_EQ(a.Accepted(), b.Accepted());
    EXPECT_NE(a.Histogram(), c.Histogram());
}

TEST(SampleSeries, TalliesAgreeAndTheSeriesStopsAtItsNumber) {
    Random64 random(7);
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
    Random64 random(kSeriesFirstSeed);
    SampleSeries series({SampleKind::WithoutReplacement, BallColour::rot, 10000, 799, 3}, random);
    series.Draw(3);
    EXPECT_EQ(series.Histogram()[800], 3);
    EXPECT_EQ(series.Accepted(), 0);
    EXPECT_EQ(series.Spread(), 0.0);
}

// The urn's 32-bit generator repeats after 2^32 draws: 524288 samples of 8192 without
// replacement, or 65536 samples of 65536 with, and every count came again. Each series here is
// compared with its own copy 2^32 draws on (the source moved on at once, not drawn): the old
// generator's copy is the series itself, Random64's holds counts of its own, equal only as
// often as two independent counts are (about 3 % and 1 % of samples).
// Its full period (the increment odd, the multiplier one more than a multiple of 4) brings it back
// to where it stands after 2^32 steps.
struct OldGenerator {
    UrnRandom lcg;
    std::uint64_t below(std::uint64_t bound) {
        return static_cast<std::uint64_t>(lcg.next(static_cast<std::int32_t>(bound)));
    }
    void Advance(std::uint64_t outputs) {
        for (std::uint64_t i = 0; i < outputs % (std::uint64_t{1} << 32); ++i) lcg.next(1);
    }
};

template <class Source>
double ShareEqualToTheShiftedCopy(Source original, const SeriesPlan& plan, int samples) {
    Source shifted = original;
    shifted.Advance(std::uint64_t{1} << 32);
    int equal = 0;
    for (int i = 0; i < samples; ++i)
        if (DrawSampleDefectives(plan, original) == DrawSampleDefectives(plan, shifted)) ++equal;
    return static_cast<double>(equal) / samples;
}

TEST(SampleSeries, NoRepeatAfterTheOldGeneratorsPeriod) {
    const SeriesPlan without{SampleKind::WithoutReplacement, BallColour::rot, 8192, 700, 0};
    const SeriesPlan with{SampleKind::WithReplacement, BallColour::rot, 65536, 5300, 0};
    EXPECT_LT(ShareEqualToTheShiftedCopy(Random64(kSeriesFirstSeed), without, 400), 0.1);
    EXPECT_LT(ShareEqualToTheShiftedCopy(Random64(kSeriesFirstSeed), with, 100), 0.1);
    // What the test would have said of the old generator.
    EXPECT_EQ(ShareEqualToTheShiftedCopy(OldGenerator{UrnRandom(0)}, without, 400), 1.0);
    EXPECT_EQ(ShareEqualToTheShiftedCopy(OldGenerator{UrnRandom(0)}, with, 100), 1.0);
}

}  // namespace
