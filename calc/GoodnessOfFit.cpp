// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/GoodnessOfFit.h"

#include <algorithm>
#include <numeric>

#include <boost/math/special_functions/gamma.hpp>

#include "calc/QuietPolicy.h"

namespace {

struct FitClass {
    double observed = 0, expected = 0;
};

// The classes, built in one pass up k.
std::vector<FitClass> Classes(const std::vector<std::int64_t>& observed, const std::vector<long double>& masses) {
    const auto total = static_cast<double>(std::accumulate(observed.begin(), observed.end(), std::int64_t{0}));
    std::vector<FitClass> classes(1);
    const std::size_t count = std::min(observed.size(), masses.size());
    for (std::size_t k = 0; k < count; ++k) {
        if (classes.back().expected >= 5) classes.emplace_back();
        classes.back().observed += static_cast<double>(observed[k]);
        classes.back().expected += static_cast<double>(masses[k]) * total;
    }
    if (classes.size() > 1 && classes.back().expected < 5) {
        const FitClass rest = classes.back();
        classes.pop_back();
        classes.back().observed += rest.observed;
        classes.back().expected += rest.expected;
    }
    return classes;
}

}  // namespace

// The upper tail of chi-square with d degrees is Q(d / 2, x / 2), the regularised incomplete
// gamma function, taken directly rather than as 1 - P so that p-values of 1e-100 keep their digits.
ChiSquareFit GoodnessOfFit(const std::vector<std::int64_t>& observed, const std::vector<long double>& masses) {
    const std::vector<FitClass> classes = Classes(observed, masses);
    ChiSquareFit fit;
    if (classes.size() < 2) return fit;
    for (const FitClass& c : classes)
        if (c.expected > 0) fit.statistic += (c.observed - c.expected) * (c.observed - c.expected) / c.expected;
    fit.degrees = static_cast<int>(classes.size()) - 1;
    fit.pValue = boost::math::gamma_q(fit.degrees / 2.0, fit.statistic / 2, quiet_policy::Quiet());
    return fit;
}
