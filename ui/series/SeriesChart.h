// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QWidget>

#include "calc/CountDistribution.h"
#include "urn/SampleSeries.h"

// The histogram of a series: the observed share of samples for each k as bars, the exact
// probabilities over them as points on a line, the acceptance number as a dashed line. Drawn
// with vectors, so it stays sharp at every scale and in every picture made of it.
class SeriesChart : public QWidget {
    Q_OBJECT

public:
    explicit SeriesChart(const QLocale& locale, QWidget* parent = nullptr);

    // What to draw (both outlive their use here, or are replaced by the next call); null: nothing yet.
    void Show(const SampleSeries* series, const CountDistribution* exact);

    // The chart drawn onto any device: the widget's paint, a picture export.
    void Render(QPainter& painter, const QRectF& area) const;

    // How many neighbouring k one bar holds (1 up to 120 values of k shown, then 2, 5, 10, …), and
    // the acceptance line's label, which says on which side c lies where it is outside the k shown.
    int ValuesPerBar() const;
    QString AcceptanceLimitLabel() const;

    QSize sizeHint() const override { return {420, 300}; }
    QSize minimumSizeHint() const override { return {320, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const SampleSeries* series_ = nullptr;
    const CountDistribution* exact_ = nullptr;
    QLocale locale_;
};
