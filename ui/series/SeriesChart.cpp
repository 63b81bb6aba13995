// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/series/SeriesChart.h"
#include "ui/common/ChartAxes.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/series/SeriesTable.h"
#include "ui/series/SeriesTexts.h"

namespace {

const QColor kBarColour(150, 180, 215);
const QColor kBarOutline(90, 120, 160);
const QColor kExactColour(180, 30, 30);
const QColor kGridColour(225, 225, 225);
const QColor kLimitColour(60, 60, 60);

// The margins around the plot: the value labels on the left, the title and the legend on
// two lines above, the k labels and the axis title below.
constexpr double kLeft = 64, kRight = 16, kTop = 52, kBottom = 48;
constexpr double kTitleY = 4, kLegendY = 26;
// About this many grid lines up the value axis.
constexpr double kValueLines = 6;
// At most this many bars: beyond it neighbouring k share a bar of 2, 5, 10, … values.
constexpr int kMostBars = 120;

// Across, each k has its width from k - 0.5 to k + 0.5; up, the share from 0 to yMax, a grid
// line above the highest value.
struct Frame : ChartFrame {
    int firstK = 0;
    int lastK = 0;
    int bin = 1;      // the values of k one bar holds
    double step = 1;  // between the value axis' grid lines

    double BarWidth() const { return plot.width() * bin / (xMax - xMin); }
    // The middle of the bar that starts at k.
    double BarX(int k) const { return X(k + (bin - 1) / 2.0); }
};

// The share of samples with k in the bar that starts at `first`.
double Share(const SampleSeries& series, const Frame& frame, int first) {
    if (series.Drawn() == 0) return 0;
    std::int64_t count = 0;
    for (int k = first; k < first + frame.bin && k <= frame.lastK; ++k) count += series.Histogram()[std::size_t(k)];
    return double(count) / double(series.Drawn());
}

double Mass(const CountDistribution& exact, const Frame& frame, int first) {
    long double mass = 0;
    for (int k = first; k < first + frame.bin && k <= frame.lastK; ++k) mass += exact.masses[std::size_t(k)];
    return double(mass);
}

Frame MakeFrame(const QRectF& area, const SampleSeries& series, const CountDistribution& exact) {
    Frame frame;
    frame.plot = area.adjusted(kLeft, kTop, -kRight, -kBottom);
    const std::vector<std::int32_t> rows = SeriesRows(series.Histogram(), exact);
    frame.firstK = rows.empty() ? 0 : rows.front();
    frame.lastK = rows.empty() ? series.Plan().n : rows.back();
    const int values = frame.lastK - frame.firstK + 1;
    if (values > kMostBars) {
        frame.bin = int(NiceStep(double(values) / kMostBars));
        frame.firstK = frame.firstK / frame.bin * frame.bin;
    }
    double highest = 0;
    for (int k = frame.firstK; k <= frame.lastK; k += frame.bin)
        highest = std::max({highest, Share(series, frame, k), Mass(exact, frame, k)});
    const double headroom = std::max(highest, 1e-9) * 1.04;
    frame.step = NiceStep(headroom / kValueLines);
    frame.xMin = frame.firstK - 0.5;
    frame.xMax = frame.lastK + 0.5;
    frame.yMax = std::ceil(headroom / frame.step) * frame.step;
    return frame;
}

// Under the middle of the plot, moved aside into the margins where the plot is narrower than
// the title, and shortened only where the whole chart is.
void DrawKTitle(QPainter& painter, const Frame& frame) {
    const QFontMetricsF metrics(painter.font());
    const QRectF whole = frame.plot.adjusted(-kLeft, -kTop, kRight, kBottom);
    const QString title = metrics.elidedText(QString::fromUtf8(series_texts::kAxisK), Qt::ElideRight, whole.width());
    const double width = metrics.horizontalAdvance(title);
    const double left = std::clamp(frame.plot.center().x() - width / 2, whole.left(), whole.right() - width);
    painter.drawText(QRectF(left, frame.plot.bottom() + 24, width + 1, 20), Qt::AlignHCenter, title);
}

void DrawAxes(QPainter& painter, const Frame& frame, const QLocale& locale) {
    const QFontMetricsF metrics(painter.font());
    const double yStep = frame.step;
    for (double y = 0; y <= frame.yMax * (1 + 1e-9); y += yStep) {
        painter.setPen(QPen(kGridColour, 0));
        painter.drawLine(QPointF(frame.plot.left(), frame.Y(y)), QPointF(frame.plot.right(), frame.Y(y)));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, frame.Y(y) - 10, kLeft - 6, 20), Qt::AlignRight | Qt::AlignVCenter,
                         locale.toString(y, 'f', StepDecimals(yStep)));
    }
    const double labelWidth = metrics.horizontalAdvance(QString::number(frame.lastK)) + 8;
    const int kStep = int(NiceStep(std::max(1.0, labelWidth / frame.BarWidth())));
    for (int k = (frame.firstK + kStep - 1) / kStep * kStep; k <= frame.lastK; k += kStep) {
        painter.drawLine(QPointF(frame.X(k), frame.plot.bottom()), QPointF(frame.X(k), frame.plot.bottom() + 4));
        painter.drawText(QRectF(frame.X(k) - 40, frame.plot.bottom() + 4, 80, 18), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(k));
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(frame.plot.bottomLeft(), frame.plot.bottomRight());
    painter.drawLine(frame.plot.bottomLeft(), frame.plot.topLeft());
    DrawKTitle(painter, frame);
    const QString share = frame.bin == 1 ? QString::fromUtf8(series_texts::kAxisShare)
                                         : QString::fromUtf8(series_texts::kAxisShareBinned).arg(frame.bin);
    painter.drawText(QRectF(4, kTitleY, frame.plot.width() + kLeft, 20), Qt::AlignLeft | Qt::AlignVCenter, share);
}

void DrawBars(QPainter& painter, const Frame& frame, const SampleSeries& series) {
    const double width = frame.BarWidth() * (frame.BarWidth() >= 4 ? 0.8 : 1.0);
    painter.setPen(frame.BarWidth() >= 4 ? QPen(kBarOutline, 0) : Qt::NoPen);
    painter.setBrush(kBarColour);
    for (int k = frame.firstK; k <= frame.lastK; k += frame.bin) {
        const double share = Share(series, frame, k);
        if (share > 0)
            painter.drawRect(QRectF(frame.BarX(k) - width / 2, frame.Y(share), width, frame.Y(0) - frame.Y(share)));
    }
}

void DrawExact(QPainter& painter, const Frame& frame, const CountDistribution& exact) {
    QPainterPath line;
    for (int k = frame.firstK; k <= frame.lastK; k += frame.bin) {
        const QPointF point(frame.BarX(k), frame.Y(Mass(exact, frame, k)));
        if (k == frame.firstK)
            line.moveTo(point);
        else
            line.lineTo(point);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kExactColour, 1.5));
    painter.drawPath(line);
    if (frame.BarWidth() < 5) return;  // dots closer than this only blur the line
    painter.setBrush(kExactColour);
    painter.setPen(Qt::NoPen);
    const double radius = std::min(3.5, frame.BarWidth() / 3);
    for (int k = frame.firstK; k <= frame.lastK; k += frame.bin)
        painter.drawEllipse(QPointF(frame.BarX(k), frame.Y(Mass(exact, frame, k))), radius, radius);
}

// What the line between c and c + 1 is labelled; where c lies outside the k shown, the side.
QString LimitLabel(const Frame& frame, int c) {
    if (c < frame.firstK) return QString::fromUtf8(series_texts::kAcceptanceLimitLeft).arg(c);
    if (c >= frame.lastK) return QString::fromUtf8(series_texts::kAcceptanceLimitRight).arg(c);
    return QString::fromUtf8(series_texts::kAcceptanceLimit).arg(c);
}

void DrawAcceptanceLimit(QPainter& painter, const Frame& frame, int c) {
    painter.setPen(QPen(kLimitColour, 1, Qt::DashLine));
    const QString label = LimitLabel(frame, c);
    if (c < frame.firstK || c >= frame.lastK) {
        const Qt::Alignment side = c < frame.firstK ? Qt::AlignLeft : Qt::AlignRight;
        painter.drawText(QRectF(frame.plot.left() + 4, frame.plot.top(), frame.plot.width() - 8, 18),
                         side | Qt::AlignTop, label);
        return;
    }
    const double x = frame.X(c + 0.5);
    painter.drawLine(QPointF(x, frame.plot.top()), QPointF(x, frame.plot.bottom()));
    painter.drawText(QRectF(x + 4, frame.plot.top(), 120, 18), Qt::AlignLeft | Qt::AlignTop, label);
}

void DrawLegend(QPainter& painter, const QRectF& area) {
    const QFontMetricsF metrics(painter.font());
    const QString bars = QString::fromUtf8(series_texts::kLegendObserved);
    const QString exact = QString::fromUtf8(series_texts::kLegendExact);
    const double width = 24 + metrics.horizontalAdvance(bars) + 36 + metrics.horizontalAdvance(exact);
    double x = std::max(4.0, area.right() - kRight - width);  // from the left where it is too wide
    const double y = kLegendY;
    painter.setPen(QPen(kBarOutline, 0));
    painter.setBrush(kBarColour);
    painter.drawRect(QRectF(x, y + 3, 14, 12));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x + 20, y + 13), bars);
    x += 24 + metrics.horizontalAdvance(bars) + 12;
    painter.setPen(QPen(kExactColour, 1.5));
    painter.drawLine(QPointF(x, y + 9), QPointF(x + 18, y + 9));
    painter.setBrush(kExactColour);
    painter.drawEllipse(QPointF(x + 9, y + 9), 3, 3);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x + 24, y + 13), exact);
}

}  // namespace

SeriesChart::SeriesChart(const QLocale& locale, QWidget* parent) : QWidget(parent), locale_(locale) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SeriesChart::Show(const SampleSeries* series, const CountDistribution* exact) {
    series_ = series;
    exact_ = exact;
    update();
}

void SeriesChart::Render(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    painter.translate(area.topLeft());
    const QRectF local(QPointF(0, 0), area.size());
    if (series_ == nullptr || exact_ == nullptr) {
        painter.setPen(Qt::black);
        painter.drawText(local, Qt::AlignCenter, QString::fromUtf8(series_texts::kNothingDrawn));
        painter.restore();
        return;
    }
    const Frame frame = MakeFrame(local, *series_, *exact_);
    DrawAxes(painter, frame, locale_);
    DrawBars(painter, frame, *series_);
    DrawExact(painter, frame, *exact_);
    DrawAcceptanceLimit(painter, frame, series_->Plan().c);
    DrawLegend(painter, local);
    painter.restore();
}

int SeriesChart::ValuesPerBar() const {
    if (series_ == nullptr || exact_ == nullptr) return 1;
    return MakeFrame(QRectF(QPointF(0, 0), size()), *series_, *exact_).bin;
}

QString SeriesChart::AcceptanceLimitLabel() const {
    if (series_ == nullptr || exact_ == nullptr) return {};
    return LimitLabel(MakeFrame(QRectF(QPointF(0, 0), size()), *series_, *exact_), series_->Plan().c);
}

void SeriesChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter, rect());
}
