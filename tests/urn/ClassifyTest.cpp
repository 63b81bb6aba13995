// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "urn/BallColour.h"

namespace {

// Checks how a drawn number becomes a ball colour. The colours occupy consecutive bands of numbers
// starting at 1, and each successful classification adds one to the tally of its colour. With
// replacement the bands stay fixed; without replacement each band shrinks by the balls of its
// colour already tallied, so the tallies are input as well as output.
struct BandCase {
    std::int32_t number;
    BallColour colour;
};

// First and last number of each band. Red, for example, runs from 8451 to 9250, which is 800
// numbers for 800 balls.
constexpr BandCase kFixedBands[] = {
    {1, BallColour::weiss},      {8450, BallColour::weiss},   {8451, BallColour::rot},   {9250, BallColour::rot},
    {9251, BallColour::hblau},   {9650, BallColour::hblau},   {9651, BallColour::gruen}, {9850, BallColour::gruen},
    {9851, BallColour::schwarz}, {9950, BallColour::schwarz}, {9951, BallColour::dblau}, {10000, BallColour::dblau},
};

}  // namespace

TEST(Classify, ColourTableMakesUpTheUrn) {
    std::int32_t balls = 0;
    for (const ColourFacts& facts : kColours) balls += facts.balls;
    EXPECT_EQ(balls, kUrnBalls);
}

TEST(Classify, FixedBandEdges) {
    for (const BandCase& c : kFixedBands) {
        ColourTallies tallies;
        EXPECT_EQ(ClassifyWithReplacement(c.number, tallies), c.colour) << c.number;
        EXPECT_EQ(tallies.Total(), 1);
        EXPECT_EQ(tallies[c.colour], 1);
    }
}

TEST(Classify, EmptyUrnTalliesMatchFixedBands) {
    for (const BandCase& c : kFixedBands) {
        ColourTallies tallies;
        EXPECT_EQ(ClassifyWithoutReplacement(c.number, tallies), c.colour) << c.number;
    }
}

// White keeps 8450 - 10 = 8440 numbers and red 800 - 5 = 795, so red ends at 8440 + 795 = 9235.
TEST(Classify, ShrinkingBandsMoveByTheBallsDrawn) {
    ColourTallies drawn;
    drawn.anz_weiss = 10;
    drawn.anz_rot = 5;
    // White now ends at 8440, red at 9235.
    const BandCase cases[] = {
        {8440, BallColour::weiss}, {8441, BallColour::rot}, {9235, BallColour::rot}, {9236, BallColour::hblau}};
    for (const BandCase& c : cases) {
        // A fresh copy for each case, since the call adds to the tallies and would move the bands
        // for the next one.
        ColourTallies tallies = drawn;
        EXPECT_EQ(ClassifyWithoutReplacement(c.number, tallies), c.colour) << c.number;
        EXPECT_EQ(tallies[c.colour], drawn[c.colour] + 1);
        EXPECT_EQ(tallies.Total(), drawn.Total() + 1);
    }
}

TEST(Classify, HighestRemainingNumberIsTheLastColourWithBalls) {
    ColourTallies tallies;
    tallies.anz_weiss = 100;
    tallies.anz_dblau = 50;  // all dark blue balls drawn
    // 10000 - 150 = 9850. The dark blue band is now empty, so this number falls to black.
    const std::int32_t remaining = kUrnBalls - tallies.Total();
    EXPECT_EQ(ClassifyWithoutReplacement(remaining, tallies), BallColour::schwarz);
    // The call before has already counted a black ball, so the bands now end at 9849 and 9851 lies
    // beyond them.
    EXPECT_EQ(ClassifyWithoutReplacement(remaining + 1, tallies), std::nullopt);
}

TEST(Classify, NumberBeyondAllBandsCountsNothing) {
    ColourTallies tallies;
    tallies.anz_rot = 3;
    const ColourTallies before = tallies;
    // With three red balls drawn the bands end at 9997.
    EXPECT_EQ(ClassifyWithoutReplacement(9998, tallies), std::nullopt);
    EXPECT_EQ(tallies, before);
}
