// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/Checked.h"

// HypRatioSum keeping at most `storedFactors` of the ratios' factors and forming
// later ones again where a ratio needs them, as it does beyond 2^20 of them;
// the same bits for every bound. Lets the tests reach that path at small sizes.
Checked<long double> HypRatioSumKeeping(std::int32_t storedFactors, std::int32_t a0, std::int32_t b, std::int32_t c,
                                        std::int32_t N, double p);
