// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/Checked.h"

// What the tests ask of the ratio summation beyond the sums HypRatioSum gives.

// HypRatioSum keeping at most `storedFactors` of the ratios' factors and forming
// later ones again where a ratio needs them, as it does beyond 2^20 of them;
// the same bits for every bound. Lets the tests reach that path at small sizes.
Checked<Extended> HypRatioSumKeeping(std::int32_t storedFactors, std::int32_t a0, std::int32_t b, std::int32_t c,
                                     std::int32_t N, double p);

// How many of the ratios of HypRatioSum(a0, b, c, N, p) the summation proves
// too small to change the sum and leaves out.
std::int32_t RatiosLeftOut(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p);
