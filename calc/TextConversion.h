// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/Extended.h"

// The conversions between a calculator field's text and its number. Texts are UTF-8;
// the decimal separator is the locale's, passed in by the caller (it may be several bytes).

// integer(text): leading spaces, then an optional sign and decimal digits within the signed
// 32-bit range, or, unsigned, "$", "x", "X", "0x" or "0X" and one to eight hex digits taken as a
// 32-bit two's-complement pattern. Nothing may follow. nullopt when the text is no integer.
std::optional<std::int32_t> IntegerFromText(std::string_view text);

// real(text): leading spaces, optional sign, digits with at most one decimal separator (a digit
// or the separator must be there), an optional exponent "E"/"e" with optional sign and digits,
// trailing spaces. The digits are gathered as one integer in extended precision and scaled by the
// exact power of ten, rounded once to extended. nullopt when the text is no number, when the
// exponent gets another digit after reaching 500, or when the value leaves the extended range.
std::optional<Extended> RealFromText(std::string_view text, std::string_view decimalSeparator);

// The extended value rounded to a double; nullopt when that overflows the double range.
std::optional<double> RoundToDouble(Extended value);

// A finite result as the panels show it (the page values are always finite): rounded, ties away from zero on the exact
// binary value, to at most 12 significant digits and at most 12 decimals (whichever keeps fewer), written with exactly
// 12 decimals; a value that rounds to zero is a plain zero; 13 or more digits before the separator
// switch to the form "1,23456789012E15".
std::string ResultText(long double value, std::string_view decimalSeparator);
