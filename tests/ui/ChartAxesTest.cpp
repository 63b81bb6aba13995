// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces every chart and table shares: the grid step rule, the frame and the CSV delimiter.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "ui/common/ChartAxes.h"
#include "ui/common/Table.h"
#include "ui/plan/CurveChart.h"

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

// The legend takes the corner the curves leave free: two curves up the diagonal end in the upper
// right, so the legend, and with it the only red in the upper left, stands in the upper left.
TEST(ChartAxes, TheLegendStandsWhereTheCurvesAreNot) {
    ChartData data{"x", "y", 10, 1, "L", 4, {}, {}, {}};
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::blue)}) {
        ChartSeries series{colour == Qt::red ? "rot" : "blau", colour, Qt::SolidLine, {}};
        for (int i = 0; i <= 100; ++i) series.points.emplace_back(i / 10.0, i / 100.0);
        data.series.push_back(series);
    }
    QImage image(600, 400, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        PaintChart(painter, QRectF(0, 0, 600, 400), data, QLocale(QLocale::German));
    }
    const auto reds = [&](QRect area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                count += pixel.red() > 200 && pixel.green() < 90 && pixel.blue() < 90;
            }
        return count;
    };
    EXPECT_GT(reds(QRect(0, 0, 240, 140)), 10) << "no legend in the upper left";
}

}  // namespace
