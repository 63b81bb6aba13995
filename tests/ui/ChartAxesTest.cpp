// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces every chart and table shares: the grid step rule, the frame and the CSV delimiter.
#include <gtest/gtest.h>

#include <cmath>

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

TEST(ChartAxes, StepDecimalsAreThoseTheStepsLabelsNeed) {
    const struct {
        double step;
        int decimals;
    } cases[] = {{5, 0}, {1, 0}, {1000, 0}, {0.5, 1}, {0.1, 1}, {0.05, 2}, {0.02, 2}, {1e-3, 3}, {0.0011, 3}};
    for (const auto& c : cases) EXPECT_EQ(StepDecimals(c.step), c.decimals) << c.step;
    // Powers of ten as std::pow leaves them, a bit off their decimal either way.
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(StepDecimals(NiceStep(std::pow(10.0, -k))), k) << k;
        EXPECT_EQ(StepDecimals(std::nextafter(std::pow(10.0, -k), 0.0)), k) << k;
        EXPECT_EQ(StepDecimals(std::nextafter(std::pow(10.0, -k), 1.0)), k) << k;
    }
}

// The frame's corners are the axes' ends, whatever the axes' origin, and a pixel column reads
// back as the x it shows.
TEST(ChartAxes, TheFramePlacesTheAxesEndsOnThePlotsCorners) {
    const ChartFrame frame{QRectF(40, 10, 200, 100), -0.5, 9.5, -3, 7};
    EXPECT_EQ(frame.At(-0.5, -3), QPointF(40, 110));
    EXPECT_EQ(frame.At(9.5, 7), QPointF(240, 10));
    EXPECT_EQ(frame.At(QPointF(4.5, 2)), QPointF(140, 60));
    EXPECT_DOUBLE_EQ(frame.ValueAtX(140), 4.5);
    EXPECT_DOUBLE_EQ(frame.ValueAtX(40), -0.5);
}

TEST(Csv, CellsAreDividedBySemicolonsWhereTheDecimalSeparatorIsTheComma) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(CsvDelimiter(german), QChar(';'));
    EXPECT_EQ(CsvDelimiter(QLocale::c()), QChar(','));
    EXPECT_EQ(DelimitedText({{"p", "L(p)"}, {{"0,5", "0,25"}}}, CsvDelimiter(german)), "p;L(p)\n0,5;0,25\n");
}

}  // namespace
