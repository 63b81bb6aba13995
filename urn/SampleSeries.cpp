// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/SampleSeries.h"

#include <algorithm>
#include <cmath>

SampleSeries::SampleSeries(const SeriesPlan& plan, Random64& random)
    : plan_(plan), random_(random), histogram_(static_cast<std::size_t>(std::max(plan.n, 0)) + 1, 0) {}

std::int64_t SampleSeries::Draw(std::int64_t count) {
    const std::int64_t batch = std::min(count, plan_.samples - drawn_);
    for (std::int64_t i = 0; i < batch; ++i) {
        const std::int32_t defectives = DrawSampleDefectives(plan_, random_);
        ++histogram_[static_cast<std::size_t>(defectives)];
        if (defectives <= plan_.c) ++accepted_;
        ++drawn_;
        const long double delta = defectives - mean_;
        mean_ += delta / static_cast<long double>(drawn_);
        squares_ += delta * (defectives - mean_);
    }
    return std::max<std::int64_t>(batch, 0);
}

double SampleSeries::Spread() const {
    if (drawn_ < 2) return 0;
    return static_cast<double>(std::sqrt(squares_ / static_cast<long double>(drawn_ - 1)));
}
