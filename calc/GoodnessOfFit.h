// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// Pearson's chi-square test of observed counts against exact probabilities: classes of
// neighbouring k, each expecting at least 5; a class closes once it does, and a remainder at the
// top that does not joins the class below. pValue = P(chi-square with `degrees` >= statistic);
// with fewer than two classes there is nothing to test (degrees 0, pValue 1).
struct ChiSquareFit {
    double statistic = 0;
    int degrees = 0;
    double pValue = 1;
};
ChiSquareFit GoodnessOfFit(const std::vector<std::int64_t>& observed, const std::vector<long double>& masses);
