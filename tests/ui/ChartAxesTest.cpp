// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces every chart and table shares: the grid step rule and the CSV delimiter.
#include <gtest/gtest.h>

#include "ui/common/ChartAxes.h"
#include "ui/common/Table.h"

namespace {

TEST(ChartAxes, NiceStepIsTheSmallestOneTwoOrFiveTimesAPowerOfTenAtLeastTheRoughStep) {
    const struct {
        double rough, step;
    } cases[] = {{1, 1},    {1.01, 2},    {2, 2},          {2.5, 5},    {5, 5},
                 {5.1, 10}, {0.03, 0.05}, {0.0011, 0.002}, {730, 1000}, {0.2, 0.2}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NiceStep(c.rough), c.step) << c.rough;
}

TEST(Csv, CellsAreDividedBySemicolonsWhereTheDecimalSeparatorIsTheComma) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(CsvDelimiter(german), QChar(';'));
    EXPECT_EQ(CsvDelimiter(QLocale::c()), QChar(','));
    EXPECT_EQ(DelimitedText({{"p", "L(p)"}, {{"0,5", "0,25"}}}, CsvDelimiter(german)), "p;L(p)\n0,5;0,25\n");
}

}  // namespace
