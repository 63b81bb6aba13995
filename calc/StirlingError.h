// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stirling's error S(x) = log(x!) - (x + 1/2) log(x) + x - log(2 pi) / 2, for
// x >= 1: the small remainder the saddle-point form (SaddlePoint.cpp) builds
// on. Up to kLastFromLogGamma from the log-gamma function; beyond, from the
// asymptotic series 1/(12 x) - 1/(360 x^3) + 1/(1260 x^5) - 1/(1680 x^7) +
// 1/(1188 x^9), evaluated from the innermost term outwards, so that each step
// adds a small correction to a larger term and the roundings stay near the
// last one's.
//
// Measured at the integers against mpmath (StirlingErrorTest): the log-gamma
// form, whose terms near x log x cancel, is off by at most 6.9e-18 (2^-57,
// Boost 1.74; the test allows 1e-17) up to 30; the series beyond 30 by at
// most 7.5e-20 (2^-63.5, 355 units of S's last place at 31, where the first
// omitted term, 691/(360360 x^11), shows), and by at most one unit from 59
// on. The series would already be the closer one from about 23; either error
// is far below the saddle-point exponent's own.
// Worked case: S(31) = 0.00268807882853...; the series gives 7.5e-20 less,
// about its first omitted term.
inline constexpr long double kLastFromLogGamma = 30;

long double StirlingError(long double x);
