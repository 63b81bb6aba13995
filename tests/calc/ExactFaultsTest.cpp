// SPDX-License-Identifier: GPL-3.0-or-later
// Whether exact arithmetic fails too, at the edge of the extended range: a
// coefficient whose logarithm lies below log(largest extended) = 11356.5234
// fits, one more than kUndecided above it does not, and one in between is not
// taken as a fault (log-gamma's rounding might have put it there).

#include <gtest/gtest.h>

#include "calc/ExactFaults.h"
#include "tests/calc/CoefficientEdges.h"

namespace {

TEST(ExactFaults, CoefficientsAtTheEdgeOfTheRange) {
    for (const auto& c : kCoefficientEdges) {
        EXPECT_EQ(BinomialFaultsExactly(c.n, c.k), c.faults) << "n=" << c.n << " k=" << c.k << " " << c.overTheRange;
    }
}

}  // namespace
