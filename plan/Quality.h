// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A quality travels as the double nearest to the decimal it was typed as. Where the exact decimal
// matters (M = p N in a lot), it is read back as the double's shortest round-trip digits: for a
// decimal of up to 15 significant digits that is the decimal itself, so p N is an exact rational.

// The double nearest to the number a field's text means, times 10^shift (-2 for a percentage):
// one rounding, from the digits. The text follows the calculator's real-number syntax
// (RealFromText); nullopt when it does not or the value leaves the double range.
std::optional<double> DecimalFromText(std::string_view text, std::string_view decimalSeparator, int shift);

// The double nearest to units * 10^exponent, rounded once (a table's row k * step).
double DecimalValue(std::int64_t units, int exponent);

// A double's shortest round-trip decimal as units * 10^exponent (units >= 0 for p >= 0).
struct ExactDecimal {
    std::int64_t units;
    int exponent;
};
ExactDecimal ShortestDecimal(double value);
