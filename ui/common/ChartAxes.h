// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRectF>

// The charts' axes: grid steps a reader can add up in their head, and where a value falls.

// The smallest of 1, 2 or 5 times a power of ten that is at least `rough` (> 0).
double NiceStep(double rough);

// The decimals a grid step's labels need: 0,05 → 2, 0,1 → 1, 2 → 0. Safe against a power of
// ten that std::pow left a bit above or below its decimal.
int StepDecimals(double step);

// Where data coordinates fall in a chart's plot: x from xMin at the left edge to xMax at the
// right, y from yMin at the bottom edge to yMax at the top. Each coordinate is its offset's
// share of the axis' span times the plot's size, in this order, so that every chart places a
// value on the same pixel.
struct ChartFrame {
    QRectF plot;
    double xMin = 0, xMax = 1;
    double yMin = 0, yMax = 1;

    double X(double x) const { return plot.left() + (x - xMin) / (xMax - xMin) * plot.width(); }
    double Y(double y) const { return plot.bottom() - (y - yMin) / (yMax - yMin) * plot.height(); }
    QPointF At(double x, double y) const { return {X(x), Y(y)}; }
    QPointF At(QPointF point) const { return At(point.x(), point.y()); }
    // The x a pixel column stands for.
    double ValueAtX(double pixel) const { return xMin + (pixel - plot.left()) / plot.width() * (xMax - xMin); }
};
