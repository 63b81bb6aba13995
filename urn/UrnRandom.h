// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The program's random source: a 32-bit linear congruential generator. It starts at
// seed 0, so every program start draws the same sequence.
class UrnRandom {
public:
    explicit UrnRandom(std::uint32_t seed = 0) : seed_(seed) {}

    // One step, then floor(range * seed / 2^32): a value in 0 ... range - 1.
    std::int32_t next(std::int32_t range);

    std::uint32_t seed() const { return seed_; }

private:
    std::uint32_t seed_;
};

// A ball number 1 ... kUrnBalls.
std::int32_t DrawWithReplacement(UrnRandom& random);

// The t-th ball of a run (t from 1): the urn still holds kUrnBalls + 1 - t balls.
std::int32_t DrawWithoutReplacement(UrnRandom& random, std::int32_t t);
