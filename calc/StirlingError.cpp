// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/StirlingError.h"

#include <cmath>

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/gamma.hpp>

// Gets log(x!) as lgamma(x + 1) up to and including 30, and beyond that sums a series that needs
// no logarithm.
long double StirlingError(long double x) {
    if (x <= kLastFromLogGamma) {
        return boost::math::lgamma(x + 1) - (x + 0.5L) * std::log(x) + x -
               0.5L * std::log(2 * boost::math::constants::pi<long double>());
    }
    // Each nesting level divides by x2 and the whole once by x, which yields the odd powers.
    const long double x2 = x * x;
    return (1.0L / 12 - (1.0L / 360 - (1.0L / 1260 - (1.0L / 1680 - 1.0L / (1188 * x2)) / x2) / x2) / x2) / x;
}
