// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/UrnRandom.h"

#include "urn/BallColour.h"

std::int32_t UrnRandom::next(std::int32_t range) {
    seed_ = seed_ * 134775813u + 1u;  // unsigned: wraps mod 2^32
    const std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(range)) * seed_;
    return static_cast<std::int32_t>(product >> 32);
}

std::int32_t DrawWithReplacement(UrnRandom& random) { return random.next(kUrnBalls) + 1; }

std::int32_t DrawWithoutReplacement(UrnRandom& random, std::int32_t t) { return random.next(kUrnBalls + 1 - t) + 1; }
