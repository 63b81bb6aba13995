// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "urn/BallColour.h"
#include "urn/Random64.h"
#include "urn/SampleLayout.h"

// What a series draws: samples of n balls from the full urn, counting the balls of one colour
// as defective; a sample with at most c of them is accepted.
struct SeriesPlan {
    SampleKind kind = SampleKind::WithReplacement;
    BallColour defective = BallColour::rot;
    std::int32_t n = 200;
    std::int32_t c = 0;
    std::int64_t samples = 1;
};

// The defective colour's place among the urn's numbers 1 ... 10000, which the colours fill in
// their order: the balls of the colours before it, and its own.
// Only the defective colour is counted, so a ball needs only its band, not its colour: with
// replacement the fixed band, without the numbers left before it and its own, which shrink as
// balls of those colours are drawn; the colours the full classification (BallColour.h) gives,
// at a comparison or two a ball. Numbers here count from 0.
struct DefectiveBand {
    std::int32_t before, own;

    // With replacement: whether the ball numbered 0 ... kUrnBalls - 1 has the colour.
    constexpr bool Holds(std::uint64_t number) const {
        return number - static_cast<std::uint64_t>(before) < static_cast<std::uint64_t>(own);
    }
    // Without replacement: whether the ball of that number among those left has the colour; it
    // leaves the urn, so its band shrinks. Without branches: which band a ball falls in is
    // a coin toss the processor cannot foresee.
    constexpr bool Take(std::uint64_t number) {
        const bool earlier = number < static_cast<std::uint64_t>(before);
        const bool ours = Holds(number);
        before -= earlier ? 1 : 0;
        own -= ours ? 1 : 0;
        return ours;
    }
};
constexpr DefectiveBand BandOf(BallColour colour) {
    std::int32_t before = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(colour); ++i) before += kColours[i].balls;
    return {before, Facts(colour).balls};
}

// One sample's defectives: n balls from the full urn, each ball a number 1 ... 10000 with
// replacement, and the t-th one of the 10001 - t left without, by the urn's bands. Any source
// with below(bound) will do: the series draws from Random64.
template <class Source>
std::int32_t DrawSampleDefectives(const SeriesPlan& plan, Source& random) {
    DefectiveBand band = BandOf(plan.defective);
    std::int32_t defectives = 0;
    if (plan.kind == SampleKind::WithReplacement) {
        for (std::int32_t t = 1; t <= plan.n; ++t) defectives += band.Holds(random.below(kUrnBalls)) ? 1 : 0;
        return defectives;
    }
    for (std::int32_t t = 1; t <= plan.n; ++t) {
        defectives += band.Take(random.below(static_cast<std::uint64_t>(kUrnBalls + 1 - t))) ? 1 : 0;
    }
    return defectives;
}

// The seed a series starts from until the user types another.
inline constexpr std::uint64_t kSeriesFirstSeed = 1;

// Limits of the plan's numbers.
inline constexpr std::int32_t kSeriesLargestSampleWithReplacement = 100000;
inline constexpr std::int64_t kSeriesMostSamples = 1000000;

// A series in progress: draws its samples a batch at a time and keeps only the counts per
// number of defectives, so its memory does not grow with the number of samples.
class SampleSeries {
public:
    SampleSeries(const SeriesPlan& plan, Random64& random);

    // Draws up to `count` more samples (fewer when the series ends first); returns how many.
    std::int64_t Draw(std::int64_t count);

    const SeriesPlan& Plan() const { return plan_; }
    bool Finished() const { return drawn_ >= plan_.samples; }
    std::int64_t Drawn() const { return drawn_; }
    std::int64_t Accepted() const { return accepted_; }
    // How many samples held k defectives, for k = 0 ... n.
    const std::vector<std::int64_t>& Histogram() const { return histogram_; }
    // Mean and standard deviation (divisor: samples - 1) of the counts; 0 before two samples.
    double Mean() const { return static_cast<double>(mean_); }
    double Spread() const;

private:
    SeriesPlan plan_;
    Random64& random_;
    std::vector<std::int64_t> histogram_;
    std::int64_t drawn_ = 0;
    std::int64_t accepted_ = 0;
    // Welford's running mean and sum of squared deviations.
    long double mean_ = 0;
    long double squares_ = 0;
};
