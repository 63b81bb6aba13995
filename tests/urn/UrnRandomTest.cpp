// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/UrnRandom.h"

#include <gtest/gtest.h>

#include "urn/BallColour.h"

// Checks the generator's seed sequence, the scaling of a seed to a range, and the draws and ball
// colours built on both. Each case starts from an UrnRandom of its own, and the expected numbers
// hold only for that start and the exact order of calls. Seed 0 steps to 1 and then to 134775814;
// the product for the third step exceeds 32 bits and is cut to its low half.
TEST(UrnRandom, StepsTheCongruentialGenerator) {
    UrnRandom random;
    random.next(10);
    EXPECT_EQ(random.seed(), 1u);
    random.next(10);
    EXPECT_EQ(random.seed(), 134775814u);
    random.next(10);
    EXPECT_EQ(random.seed(), static_cast<std::uint32_t>(134775814ull * 134775813ull + 1));
}

// The new seed is below 2^32, so floor(1 * seed / 2^32) is 0 whatever the seed.
TEST(UrnRandom, RangeOneAlwaysGivesZero) {
    UrnRandom random(0xDEADBEEF);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.next(1), 0);
}

// Worked by hand: new seed = seed * 134775813 + 1 mod 2^32, value = floor(range * new seed / 2^32).
TEST(UrnRandom, ValueIsUpperHalfOfRangeTimesNewSeed) {
    // The last case needs a product of almost 2^63, so it fails if range times seed is formed in
    // 32 bits.
    const struct {
        std::uint32_t seed;
        std::int32_t range;
        std::uint32_t newSeed;
        std::int32_t value;
    } cases[] = {
        {0u, 10000, 1u, 0},
        {1u, 10000, 134775814u, 313},
        {0x80000000u, 2, 2147483649u, 1},
        {123456789u, 6, 2335298922u, 3},
        {0xDEADBEEFu, 9999, 1599076012u, 3722},
        {0xFFFFFFFEu, 0x7FFFFFFF, 4025415671u, 2012707834},
    };
    for (const auto& c : cases) {
        UrnRandom random(c.seed);
        EXPECT_EQ(random.next(c.range), c.value) << c.seed;
        EXPECT_EQ(random.seed(), c.newSeed) << c.seed;
    }
}

// A draw is the generator's value plus one: 0 and 313 from a range of 10000 become 1 and 314.
TEST(UrnRandom, FirstDrawsOfAProgramStart) {
    UrnRandom random;
    ColourTallies tallies;
    EXPECT_EQ(DrawWithReplacement(random), 1);
    EXPECT_EQ(DrawWithReplacement(random), 314);
    EXPECT_EQ(ClassifyWithReplacement(DrawWithReplacement(random), tallies), BallColour::rot);
}

TEST(UrnRandom, FirstDrawsWithoutReplacementGiveTheSameColours) {
    UrnRandom random;
    ColourTallies tallies;
    EXPECT_EQ(ClassifyWithoutReplacement(DrawWithoutReplacement(random, 1), tallies), BallColour::weiss);
    EXPECT_EQ(ClassifyWithoutReplacement(DrawWithoutReplacement(random, 2), tallies), BallColour::weiss);
    EXPECT_EQ(ClassifyWithoutReplacement(DrawWithoutReplacement(random, 3), tallies), BallColour::rot);
}

TEST(UrnRandom, DrawsStayInTheirRange) {
    UrnRandom random;
    // Draw t picks among the 10001 - t balls still in the urn, so the last draw has a range of one
    // and must give 1.
    for (std::int32_t t = 1; t <= 10000; ++t) {
        const std::int32_t number = DrawWithoutReplacement(random, t);
        ASSERT_GE(number, 1);
        ASSERT_LE(number, 10001 - t);
    }
    for (int i = 0; i < 10000; ++i) {
        const std::int32_t number = DrawWithReplacement(random);
        ASSERT_GE(number, 1);
        ASSERT_LE(number, 10000);
    }
}
