// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cfloat>
#include <cmath>

#include "calc/SoftExtended.h"

// The calculators' one extended type: every operation rounds to the 80-bit x87
// extended format, round to nearest even. On x86 it is long double on the x87
// unit itself; elsewhere, and on x86 too where BOLLENSPIND_SOFT_EXTENDED is
// defined (so that the software path is tested on every machine), it is
// SoftExtended, which gives the same bits and flags. Both are used through the
// same operators, conversions and the functions below.

#if (defined(__x86_64__) || defined(__i386__)) && !defined(BOLLENSPIND_SOFT_EXTENDED)
#define BOLLENSPIND_X87_EXTENDED 1
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended format");
using Extended = long double;

inline bool IsFinite(long double x) { return std::isfinite(x); }
inline bool IsInf(long double x) { return std::isinf(x); }
inline bool SignBit(long double x) { return std::signbit(x); }
inline long double Abs(long double x) { return std::fabs(x); }
inline long double Frexp(long double x, int* exponent) { return std::frexp(x, exponent); }
inline long double Ldexp(long double x, int power) { return std::ldexp(x, power); }
inline long double ToLongDouble(long double x) { return x; }
#else
static_assert(LDBL_MANT_DIG >= 64 && LDBL_MAX_EXP >= 16384, "long double must hold every extended value");
using Extended = SoftExtended;

inline long double ToLongDouble(SoftExtended x) { return x.ToLongDouble(); }
#endif

inline bool IsFinite(double x) { return std::isfinite(x); }
