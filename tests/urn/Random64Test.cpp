// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/Random64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/urn/Random64Values.h"

TEST(Random64, XoshiroFromAStateGivesThePublishedOutputs) {
    std::array<std::uint64_t, 4> state{1, 2, 3, 4};
    for (const std::uint64_t expected : kXoshiroFromOneTwoThreeFour) EXPECT_EQ(Xoshiro256StarStar(state), expected);
}

TEST(Random64, SplitMixFromZeroGivesThePublishedOutputs) {
    std::uint64_t state = 0;
    for (const std::uint64_t expected : kSplitMixFromZero) EXPECT_EQ(SplitMix64(state), expected);
}

TEST(Random64, ASeedGivesTheModelsFirstOutputs) {
    for (const auto& start : kSeededStarts) {
        Random64 random(start.seed);
        EXPECT_EQ(random.seed(), start.seed);
        for (const std::uint64_t expected : start.outputs) EXPECT_EQ(random.next(), expected) << start.seed;
        EXPECT_EQ(random.seed(), start.seed);
    }
}

TEST(Random64, TheSameSeedRepeatsTheSequenceAndAnotherDoesNot) {
    Random64 first(123), again(123), other(124);
    int same = 0;
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t value = first.next();
        ASSERT_EQ(again.next(), value) << i;
        if (other.next() == value) ++same;
    }
    EXPECT_EQ(same, 0);
}

// Bounds 1, 2^63 + 1 and 2^64 - 1 are the edges: no randomness, half the outputs redrawn, and
// the threshold 1; the output after the draws shows how many words the redraws took.
TEST(Random64, BoundedDrawsMatchTheModelAtEveryBound) {
    for (const auto& draws : kBoundedDraws) {
        Random64 random(kBelowSeed);
        for (const std::uint64_t expected : draws.values) EXPECT_EQ(random.below(draws.bound), expected) << draws.bound;
        EXPECT_EQ(random.next(), draws.nextOutput) << draws.bound;
    }
}

// Every 16-bit word run through the draw once: each result has exactly floor(2^16 / bound)
// words that give it, and the 2^16 mod bound words left over are the ones redrawn. The word
// 0xFFFF, handed out for a redraw, is never redrawn itself (its low word 2^16 - bound is never
// below the threshold).
TEST(Random64, LemiresDrawIsExactlyUniformOverEveryWord) {
    for (const std::uint32_t bound : {1u, 2u, 3u, 6u, 7u, 100u, 10000u, 32768u, 32769u, 65535u}) {
        std::vector<std::uint32_t> preimages(bound, 0);
        std::uint32_t redrawn = 0;
        for (std::uint32_t word = 0; word < 65536; ++word) {
            int calls = 0;
            const std::uint16_t value = LemireBelow<std::uint16_t, std::uint32_t>(
                static_cast<std::uint16_t>(bound),
                [&] { return static_cast<std::uint16_t>(calls++ == 0 ? word : 0xFFFF); });
            ASSERT_LE(calls, 2);
            if (calls == 2)
                ++redrawn;
            else
                ++preimages[value];
        }
        EXPECT_EQ(redrawn, 65536 % bound) << bound;
        for (std::uint32_t r = 0; r < bound; ++r) ASSERT_EQ(preimages[r], 65536 / bound) << bound << " " << r;
    }
}

// Without the redraw, bound 3 * 2^62 gives the multiples of 3 two words each and the rest one:
// half the draws would be multiples of 3 instead of a third. 30000 draws from a fixed seed:
// 10000 expected, standard deviation 82.
TEST(Random64, TheRedrawRemovesTheBiasOfALargeBound) {
    Random64 random(99);
    int multiples = 0;
    for (int i = 0; i < 30000; ++i)
        if (random.below(3ull << 62) % 3 == 0) ++multiples;
    EXPECT_NEAR(multiples, 10000, 400);
}

// Pearson's statistic of 600000 draws below 6 from a fixed seed, under 20.52, the 0.1 % point
// of the chi-square distribution with 5 degrees of freedom.
TEST(Random64, DrawsBelowSixPassTheChiSquareTest) {
    Random64 random(2027);
    std::array<double, 6> counts{};
    constexpr int kDraws = 600000;
    for (int i = 0; i < kDraws; ++i) ++counts[random.below(6)];
    double statistic = 0;
    for (const double count : counts) statistic += (count - kDraws / 6.0) * (count - kDraws / 6.0) / (kDraws / 6.0);
    EXPECT_LT(statistic, 20.52);
}

TEST(Random64, UnitTakesTheTop53Bits) {
    Random64 random(kUnitSeed);
    for (const std::uint64_t numerator : kUnitNumerators) {
        const double value = random.unit();
        EXPECT_EQ(value, static_cast<double>(numerator) / 9007199254740992.0);
        EXPECT_GE(value, 0.0);
        EXPECT_LT(value, 1.0);
    }
}

TEST(Random64, AdvanceMovesOnAsThatManyOutputs) {
    for (const std::uint64_t outputs : {0ull, 1ull, 2ull, 1000ull, 65537ull}) {
        Random64 stepped(5), jumped(5);
        for (std::uint64_t i = 0; i < outputs; ++i) stepped.next();
        jumped.Advance(outputs);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(jumped.next(), stepped.next()) << outputs;
        EXPECT_EQ(jumped.seed(), 5u);
    }
}
