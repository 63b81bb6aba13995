// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/BallColour.h"

#include <numeric>

namespace {

constexpr std::size_t Index(BallColour c) { return static_cast<std::size_t>(c); }

// Exclusive upper limit of each fixed band: 1 + the balls of this colour and all before it
// (8451, 9251, 9651, 9851, 9951, 10001).
constexpr std::array<std::int32_t, 6> UpperLimits() {
    std::array<std::int32_t, 6> limits{};
    std::int32_t next = 1;
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        next += kColours[i].balls;
        limits[i] = next;
    }
    return limits;
}

constexpr std::array<std::int32_t, 6> kUpperLimits = UpperLimits();
static_assert(kUpperLimits.back() == kUrnBalls + 1, "the six counts make up the urn");

}  // namespace

std::int32_t& ColourTallies::operator[](BallColour c) {
    std::int32_t* counters[] = {&anz_weiss, &anz_rot, &anz_hblau, &anz_gruen, &anz_schwarz, &anz_dblau};
    return *counters[Index(c)];
}

std::int32_t ColourTallies::operator[](BallColour c) const { return const_cast<ColourTallies&>(*this)[c]; }

std::int32_t ColourTallies::Total() const {
    return anz_weiss + anz_rot + anz_hblau + anz_gruen + anz_schwarz + anz_dblau;
}

BallColour ClassifyWithReplacement(std::int32_t number, ColourTallies& tallies) {
    // The bands are tested in order, so each band's lower limit is the previous band's
    // failed test. Draws give 1 ... kUrnBalls, which the last band closes.
    std::size_t band = 0;
    while (band + 1 < kColours.size() && !(number < kUpperLimits[band])) ++band;
    const BallColour colour = kColours[band].colour;
    ++tallies[colour];
    return colour;
}

std::optional<BallColour> ClassifyWithoutReplacement(std::int32_t number, ColourTallies& tallies) {
    std::int32_t drawnSoFar = 0;
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        const BallColour colour = kColours[i].colour;
        drawnSoFar += tallies[colour];
        if (number < kUpperLimits[i] - drawnSoFar) {
            ++tallies[colour];
            return colour;
        }
    }
    return std::nullopt;
}
