#include "urn/UrnRandom.h"

#include <gtest/gtest.h>

#include "urn/BallColour.h"

TEST(UrnRandom, StepsTheCongruentialGenerator) {
    UrnRandom random;
    random.next(10);
    EXPECT_EQ(random.seed(), 1u);
    random.next(10);
    EXPECT_EQ(random.seed(), 134775814u);
    random.next(10);
    EXPECT_EQ(random.seed(), static_cast<std::uint32_t>(134775814ull * 134775813ull + 1));
}

TEST(UrnRandom, RangeOneAlwaysGivesZero) {
    UrnRandom random(0xDEADBEEF);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.next(1), 0);
}

TEST(UrnRandom, ValueIsUpperHalfOfRangeTimesNewSeed) {
    UrnRandom random(0xFFFFFFFE);
    const std::uint32_t seed = 0xFFFFFFFEu * 134775813u + 1u;
    const auto expected = static_cast<std::int32_t>((std::uint64_t{0x7FFFFFFF} * seed) >> 32);
    EXPECT_EQ(random.next(0x7FFFFFFF), expected);
}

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
