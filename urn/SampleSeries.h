// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "urn/BallColour.h"
#include "urn/SampleLayout.h"
#include "urn/UrnRandom.h"

// The series' own random source: the urn's kind of generator with a state of its own, so a
// series never moves the simulation pages' sequence. It starts at the same seed at every
// program start, so a lesson's series can be repeated.
UrnRandom& SeriesRandom();

// What a series draws: samples of n balls from the full urn, counting the balls of one colour
// as defective; a sample with at most c of them is accepted.
struct SeriesPlan {
    SampleKind kind = SampleKind::WithReplacement;
    BallColour defective = BallColour::rot;
    std::int32_t n = 200;
    std::int32_t c = 0;
    std::int64_t samples = 1;
};

// Limits of the plan's numbers.
inline constexpr std::int32_t kSeriesLargestSampleWithReplacement = 100000;
inline constexpr std::int64_t kSeriesMostSamples = 1000000;

// A series in progress: draws its samples a batch at a time and keeps only the counts per
// number of defectives, so its memory does not grow with the number of samples.
class SampleSeries {
public:
    SampleSeries(const SeriesPlan& plan, UrnRandom& random);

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
    std::int32_t DrawOneSample();

    SeriesPlan plan_;
    UrnRandom& random_;
    std::vector<std::int64_t> histogram_;
    std::int64_t drawn_ = 0;
    std::int64_t accepted_ = 0;
    // Welford's running mean and sum of squared deviations.
    long double mean_ = 0;
    long double squares_ = 0;
};
