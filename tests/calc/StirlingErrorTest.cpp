// SPDX-License-Identifier: GPL-3.0-or-later
// Stirling's error against mpmath's values at the integers the saddle-point
// form meets: the accuracy StirlingError.h quotes, held to its figures.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "calc/FloatEnvironment.h"
#include "calc/StirlingError.h"
#include "tests/calc/SameBits.h"
#include "tests/calc/StirlingErrors.h"

namespace {

// The largest errors measured, as StirlingError.h quotes them; the log-gamma
// form's with room for another version of the library.
constexpr long double kLogGammaFormError = 1e-17L;  // up to kLastFromLogGamma: 6.9e-18 with Boost 1.74
constexpr long double kSeriesError = 7.6e-20L;      // beyond it, absolute: 7.5e-20, 2^-63.5
constexpr long double kSeriesUnitsAt31 = 355;       // the same, in units of S's last place
constexpr std::int64_t kWithinOneUnitFrom = 59;

// In the extended format's last place (a 64-bit significand), whatever the
// platform's long double: on arm64 that is binary128, whose places are 2^49 times finer.
long double UnitsOfTheLastPlace(long double error, long double value) {
    return error / std::ldexp(1.0L, std::ilogb(value) - 63);
}

TEST(StirlingError, WithinTheQuotedErrorsOfMpmathsValues) {
    const FloatEnvironment environment;
    long double logGammaForm = 0, series = 0, seriesUnits = 0, unitsFrom59 = 0;
    for (const auto& c : kStirlingErrors) {
        const long double error = std::fabs(StirlingError(static_cast<long double>(c.x)) - c.error);
        const long double units = UnitsOfTheLastPlace(error, c.error);
        if (c.x <= kLastFromLogGamma) {
            logGammaForm = std::max(logGammaForm, error);
            continue;
        }
        series = std::max(series, error);
        seriesUnits = std::max(seriesUnits, units);
        if (c.x >= kWithinOneUnitFrom) unitsFrom59 = std::max(unitsFrom59, units);
    }
    EXPECT_LE(logGammaForm, kLogGammaFormError);
    EXPECT_LE(series, kSeriesError);
    // Whole places where long double is the extended format; in binary128 neither S nor
    // the reference is rounded to 64 bits, so the count lands within a place of it.
    if (kLongDoubleIsExtended)
        EXPECT_EQ(seriesUnits, kSeriesUnitsAt31);
    else
        EXPECT_NEAR(seriesUnits, kSeriesUnitsAt31, 1);
    EXPECT_LE(unitsFrom59, 1);
}

}  // namespace
