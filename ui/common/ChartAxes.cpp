// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/ChartAxes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

double NiceStep(double rough) {
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) return factor * power;
    return 10 * power;
}

int StepDecimals(double step) { return std::max(0, int(-std::floor(std::log10(step) + 1e-9))); }
