// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The random source of the series and of every simulation that is not one of the simulation
// pages: xoshiro256** (period 2^256 - 1, passes BigCrush), its state filled from the seed by
// SplitMix64. Integer arithmetic only, so a seed gives the same draws on every machine.
class Random64 {
public:
    explicit Random64(std::uint64_t seed);

    // The next 64 random bits.
    std::uint64_t next();
    // Uniform in 0 ... bound - 1, without bias; bound > 0.
    std::uint64_t below(std::uint64_t bound);
    // Uniform in [0, 1) on the 2^53 doubles k / 2^53.
    double unit();

    std::uint64_t seed() const { return seed_; }

    // Moves on by `outputs` outputs at once, as that many next() would: the step is linear over
    // GF(2), so its 256 x 256 bit matrix raised to `outputs` by squaring does it in milliseconds.
    void Advance(std::uint64_t outputs);

private:
    std::uint64_t seed_;
    std::array<std::uint64_t, 4> state_;
};

// One step of SplitMix64: advances `state` by the golden-ratio increment, returns its mix.
std::uint64_t SplitMix64(std::uint64_t& state);

// One step of xoshiro256**: returns the output of `state`, then advances it.
std::uint64_t Xoshiro256StarStar(std::array<std::uint64_t, 4>& state);

// Lemire's bounded draw on words of any width: the high word of x * bound, redrawing x while the
// low word falls below (2^w - bound) mod bound. Those low words are exactly the surplus that would
// give some results one preimage more than others; what remains gives each result
// floor(2^w / bound) preimages. Worked case, w = 8, bound = 3: the threshold is 256 mod 3 = 1, so
// only x = 0 (low word 0) is redrawn, and 85 values of x remain for each of 0, 1, 2.
template <typename Word, typename Wide, typename NextWord>
Word LemireBelow(Word bound, NextWord&& nextWord) {
    constexpr int kBits = sizeof(Word) * 8;
    Wide product = static_cast<Wide>(nextWord()) * bound;
    Word low = static_cast<Word>(product);
    if (low < bound) {
        const Word threshold = static_cast<Word>(static_cast<Word>(-bound) % bound);
        while (low < threshold) {
            product = static_cast<Wide>(nextWord()) * bound;
            low = static_cast<Word>(product);
        }
    }
    return static_cast<Word>(product >> kBits);
}
