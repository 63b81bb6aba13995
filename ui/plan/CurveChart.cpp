// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/CurveChart.h"
#include "ui/common/ChartAxes.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "ui/common/Accessibility.h"
#include "ui/common/Fonts.h"
#include "ui/common/NumberText.h"
#include "ui/plan/PlanTexts.h"

void LogMoment(const char* moment, const QWidget& widget) {
    static const bool logging = qEnvironmentVariableIsSet("BOLLENSPIND_PAINT_LOG");
    if (!logging) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "%s %s %lld\n", moment, qPrintable(widget.objectName()),
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

namespace {

// Page Up and Down move the cursor by this share of the curve's span of p.
constexpr double kPageShare = 0.1;
// Logical pixels wanted between two grid lines at least, across and up.
constexpr double kXTickSpacing = 70;
constexpr double kYTickSpacing = 40;
const QColor kGrid(0xdd, 0xdd, 0xdd);
const QColor kAxis(Qt::black);
const QColor kCursor(0x55, 0x55, 0x55);

// A grid step of 1, 2 or 5 times a power of ten, leaving at least `spacing` between lines.
double TickStep(double range, double pixels, double spacing) {
    return NiceStep(range / std::max(1.0, pixels / spacing));
}

QFont LabelFont() { return Sans(12); }
QFont TitleFont() { return Sans(12, true); }

ChartFrame Layout(const QRectF& area, const ChartData& data) {
    const QFontMetricsF metrics(LabelFont());
    const double line = metrics.height();
    // Measured with the comma in every locale: the plot stands at the same place whatever the separator.
    const double widestY = metrics.horizontalAdvance(QString::number(data.yMax, 'f', 4).replace('.', ','));
    const QRectF plot = area.adjusted(widestY + 2.2 * line, 1.8 * line, -1.5 * line, -2.6 * line);
    return {plot, 0, data.xMax, 0, data.yMax};
}

void PaintGrid(QPainter& painter, const ChartFrame& frame, const QLocale& locale) {
    const QFontMetricsF metrics(LabelFont());
    painter.setFont(LabelFont());
    const double xStep = TickStep(frame.xMax, frame.plot.width(), kXTickSpacing);
    const double yStep = TickStep(frame.yMax, frame.plot.height(), kYTickSpacing);
    for (int i = 0; i * xStep <= frame.xMax * (1 + 1e-9); ++i) {
        const QPointF foot = frame.At(i * xStep, 0);
        painter.setPen(QPen(kGrid, 0));
        painter.drawLine(foot, QPointF(foot.x(), frame.plot.top()));
        const QString text = FixedNumber(i * xStep, StepDecimals(xStep), locale);
        painter.setPen(kAxis);
        painter.drawText(QRectF(foot.x() - 40, foot.y() + 3, 80, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                         text);
    }
    for (int i = 0; i * yStep <= frame.yMax * (1 + 1e-9); ++i) {
        const QPointF start = frame.At(0, i * yStep);
        painter.setPen(QPen(kGrid, 0));
        painter.drawLine(start, QPointF(frame.plot.right(), start.y()));
        const QString text = FixedNumber(i * yStep, StepDecimals(yStep), locale);
        painter.setPen(kAxis);
        painter.drawText(QRectF(start.x() - 206, start.y() - metrics.height() / 2, 200, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }
    painter.setPen(QPen(kAxis, 1));
    painter.drawLine(frame.plot.bottomLeft(), frame.plot.bottomRight());
    painter.drawLine(frame.plot.bottomLeft(), frame.plot.topLeft());
}

void PaintTitles(QPainter& painter, const QRectF& area, const ChartFrame& frame, const ChartData& data) {
    painter.setFont(TitleFont());
    painter.setPen(kAxis);
    const double line = QFontMetricsF(TitleFont()).height();
    painter.drawText(QRectF(frame.plot.left(), area.bottom() - 1.2 * line, frame.plot.width(), line), Qt::AlignHCenter,
                     data.xTitle);
    painter.save();
    painter.translate(area.left() + 0.2 * line, frame.plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-frame.plot.height() / 2, 0, frame.plot.height(), line), Qt::AlignHCenter, data.yTitle);
    painter.restore();
}

void PaintSeries(QPainter& painter, const ChartFrame& frame, const ChartSeries& series, double width) {
    QPolygonF line;
    for (const QPointF& point : series.points)
        if (point.x() <= frame.xMax) line << frame.At(point);
    QPen pen(series.colour, width, series.style);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPolyline(line);
}

// Where a label stands beside its point: above it or level with it.
enum class Beside { Above, Level };

// A label right of `at` (left of it near the plot's right edge), kept inside the plot.
void PaintLabel(QPainter& painter, const ChartFrame& frame, QPointF at, const QString& text, const QColor& colour,
                Beside beside) {
    if (text.isEmpty()) return;
    painter.setFont(LabelFont());
    const QFontMetricsF metrics(LabelFont());
    const double rise = beside == Beside::Above   ? -metrics.height() - 2
                        : beside == Beside::Level ? -metrics.height() / 2
                                                  : 6;
    QRectF box(at + QPointF(8, rise), QSizeF(metrics.horizontalAdvance(text) + 4, metrics.height()));
    if (box.right() > frame.plot.right()) box.moveRight(at.x() - 8);
    if (box.top() < frame.plot.top()) box.moveTop(frame.plot.top());
    if (box.bottom() > frame.plot.bottom()) box.moveBottom(frame.plot.bottom());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawRect(box);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

void PaintDot(QPainter& painter, QPointF at, const QColor& colour) {
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    painter.drawEllipse(at, 3.5, 3.5);
}

void PaintMark(QPainter& painter, const ChartFrame& frame, const ChartMark& mark) {
    if (mark.x > frame.xMax) return;
    const QPointF foot = frame.At(mark.x, 0);
    const QPointF point = frame.At(mark.x, mark.y);
    if (!mark.name.isEmpty()) {
        painter.setPen(QPen(mark.colour, 1, Qt::DotLine));
        painter.drawLine(foot, QPointF(foot.x(), frame.plot.top()));
        painter.setFont(TitleFont());
        painter.setPen(mark.colour);
        painter.drawText(QRectF(foot.x() - 40, frame.plot.top() - QFontMetricsF(TitleFont()).height(), 80,
                                QFontMetricsF(TitleFont()).height()),
                         Qt::AlignHCenter | Qt::AlignBottom, mark.name);
    }
    switch (mark.kind) {
    case ChartMark::Kind::Distance: {
        const QPointF end = frame.At(mark.x, mark.yTo);
        painter.setPen(QPen(mark.colour, 3, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(point, end);
        painter.setPen(QPen(mark.colour, 1.5));
        for (const QPointF& cap : {point, end}) painter.drawLine(cap - QPointF(5, 0), cap + QPointF(5, 0));
        PaintLabel(painter, frame, (point + end) / 2, mark.label, mark.colour, Beside::Level);
        break;
    }
    case ChartMark::Kind::Point:
        painter.setPen(QPen(mark.colour, 1, Qt::DashLine));
        painter.drawLine(foot, point);
        // Halfway down its guide, clear of the risks' labels at AQL and LQ.
        PaintLabel(painter, frame, (foot + point) / 2, mark.label, mark.colour, Beside::Level);
        break;
    case ChartMark::Kind::Level:
        painter.setPen(QPen(mark.colour, 1, Qt::DashLine));
        painter.drawLine(QPointF(frame.plot.left(), point.y()), QPointF(frame.plot.right(), point.y()));
        PaintLabel(painter, frame, point, mark.label, mark.colour, Beside::Above);
        break;
    }
    PaintDot(painter, point, mark.colour);
}

// How many of the curves' segments pass through `box`.
int Crossings(const ChartFrame& frame, const ChartData& data, const QRectF& box) {
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    int crossings = 0;
    for (const ChartSeries& series : data.series)
        for (std::size_t i = 1; i < series.points.size(); ++i) {
            if (series.points[i - 1].x() > frame.xMax) break;
            const QLineF segment(frame.At(series.points[i - 1]), frame.At(series.points[i]));
            const bool through = box.contains(segment.p1()) || box.contains(segment.p2()) ||
                                 std::any_of(std::begin(edges), std::end(edges), [&](const QLineF& edge) {
                                     return segment.intersects(edge) == QLineF::BoundedIntersection;
                                 });
            crossings += through;
        }
    return crossings;
}

// The legend in the plot's corner that the curves cross least: the upper right where it is free,
// else the upper left, the lower right, the lower left.
QRectF LegendBox(const ChartFrame& frame, const ChartData& data, QSizeF size) {
    constexpr double kInset = 6;
    const QRectF& plot = frame.plot;
    const double left = plot.left() + kInset, right = plot.right() - kInset - size.width();
    const double top = plot.top() + kInset, bottom = plot.bottom() - kInset - size.height();
    const QRectF corners[] = {{QPointF(right, top), size},
                              {QPointF(left, top), size},
                              {QPointF(right, bottom), size},
                              {QPointF(left, bottom), size}};
    const QRectF* best = &corners[0];
    int fewest = Crossings(frame, data, *best);
    for (const QRectF& corner : corners) {
        if (fewest == 0) break;
        if (const int crossings = Crossings(frame, data, corner); crossings < fewest)
            fewest = crossings, best = &corner;
    }
    return *best;
}

void PaintLegend(QPainter& painter, const ChartFrame& frame, const ChartData& data) {
    if (data.series.size() < 2) return;
    painter.setFont(LabelFont());
    const QFontMetricsF metrics(LabelFont());
    double width = 0;
    for (const ChartSeries& series : data.series) width = std::max(width, metrics.horizontalAdvance(series.name));
    const double line = metrics.height() + 2;
    const QRectF box = LegendBox(frame, data, QSizeF(width + 38, line * double(data.series.size()) + 6));
    painter.setPen(QPen(kGrid, 1));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box);
    for (std::size_t i = 0; i < data.series.size(); ++i) {
        const ChartSeries& series = data.series[i];
        const double y = box.top() + 3 + line * (double(i) + 0.5);
        painter.setPen(QPen(series.colour, 2, series.style));
        painter.drawLine(QPointF(box.left() + 6, y), QPointF(box.left() + 28, y));
        painter.setPen(kAxis);
        painter.drawText(QRectF(box.left() + 32, y - line / 2, width + 4, line), Qt::AlignVCenter, series.name);
    }
}

void PaintCursor(QPainter& painter, const ChartFrame& frame, const ChartData& data, int cursor, const QLocale& locale) {
    const QPointF point = data.series.front().points[std::size_t(cursor)];
    const QPointF at = frame.At(point);
    painter.setPen(QPen(kCursor, 1));
    painter.drawLine(QPointF(at.x(), frame.plot.top()), QPointF(at.x(), frame.plot.bottom()));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(data.series.front().colour, 2));
    painter.drawEllipse(at, 5, 5);
    painter.setFont(TitleFont());
    painter.setPen(kAxis);
    const double line = QFontMetricsF(TitleFont()).height();
    painter.drawText(QRectF(frame.plot.left(), frame.plot.top() - 1.7 * line, frame.plot.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter, ReadoutText(data, point, locale));
}

}  // namespace

QString ReadoutText(const ChartData& data, QPointF point, const QLocale& locale) {
    return QString::fromUtf8(plan_texts::kReadout)
        .arg(FixedNumber(point.x(), 3, locale), data.ySymbol, FixedNumber(point.y(), data.yDecimals, locale));
}

void PaintChart(QPainter& painter, const QRectF& area, const ChartData& data, const QLocale& locale,
                std::optional<int> cursor) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const ChartFrame frame = Layout(area, data);
    if (data.series.empty()) {
        painter.setFont(TitleFont());
        painter.setPen(kAxis);
        painter.drawText(area.adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, data.emptyText);
        painter.restore();
        return;
    }
    painter.setClipRect(area);
    PaintGrid(painter, frame, locale);
    PaintTitles(painter, area, frame, data);
    for (std::size_t i = data.series.size(); i-- > 0;) PaintSeries(painter, frame, data.series[i], i == 0 ? 2.2 : 1.4);
    for (const ChartMark& mark : data.marks) PaintMark(painter, frame, mark);
    PaintLegend(painter, frame, data);
    if (cursor) PaintCursor(painter, frame, data, *cursor, locale);
    painter.restore();
}

CurveChart::CurveChart(const char* name, const QLocale& locale, QWidget* parent) : QWidget(parent), locale_(locale) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(320, 220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A control whose value is the read-out at the cursor.
    SetAccessibleRole(*this, QAccessible::Chart);
}

void CurveChart::SetData(ChartData data) {
    source_ = nullptr;
    data_ = std::move(data);
    const int count = int(data_.series.empty() ? 0 : data_.series.front().points.size());
    if (cursor_ && *cursor_ >= count) cursor_ = count ? std::optional<int>(count - 1) : std::nullopt;
    update();
    SetAccessibleValue(*this, Readout());
    emit readoutChanged(Readout(), false);
}

void CurveChart::SetSource(std::function<ChartData()> source) { source_ = std::move(source); }

// Asking for the data settles them; the chart is never a const object, only seen through one.
const ChartData& CurveChart::Data() const {
    if (source_) const_cast<CurveChart*>(this)->SetData(source_());
    return data_;
}

QString CurveChart::Readout() const {
    if (!cursor_) return {};
    return ReadoutText(data_, data_.series.front().points[std::size_t(*cursor_)], locale_);
}

// What the chart shows until its new curves come, which a paint never waits for.
void CurveChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintChart(painter, rect(), data_, locale_, cursor_);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    painter.end();
    LogMoment("paint", *this);
}

// The pointer follows the curve it sees.
void CurveChart::mouseMoveEvent(QMouseEvent* event) {
    if (data_.series.empty()) return;
    const ChartFrame frame = Layout(rect(), data_);
    if (!frame.plot.contains(event->position())) return;
    MoveCursor(NearestPoint(frame.ValueAtX(event->position().x())));
}

int CurveChart::NearestPoint(double x) const {
    const auto& points = data_.series.front().points;
    const auto after = std::ranges::lower_bound(points, x, {}, &QPointF::x);
    int index = int(after - points.begin());
    if (index == int(points.size()) || (index > 0 && x - points[index - 1].x() < after->x() - x)) --index;
    return index;
}

// From the cursor by a tenth of the curve's span, and by one point at least.
int CurveChart::PageFrom(int at, int direction) const {
    const auto& points = data_.series.front().points;
    const double span = points.back().x() - points.front().x();
    const int page = NearestPoint(points[std::size_t(at)].x() + direction * kPageShare * span);
    return page == at ? at + direction : page;
}

void CurveChart::keyPressEvent(QKeyEvent* event) {
    const int count = int(Data().series.empty() ? 0 : data_.series.front().points.size());
    if (count == 0) return QWidget::keyPressEvent(event);
    int to = 0;
    switch (event->key()) {
    case Qt::Key_Left: to = cursor_.value_or(1) - 1; break;
    case Qt::Key_Right: to = cursor_ ? *cursor_ + 1 : 0; break;
    case Qt::Key_PageDown: to = cursor_ ? PageFrom(*cursor_, 1) : 0; break;
    case Qt::Key_PageUp: to = cursor_ ? PageFrom(*cursor_, -1) : 0; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = count - 1; break;
    default: return QWidget::keyPressEvent(event);
    }
    MoveCursor(std::clamp(to, 0, count - 1));
}

void CurveChart::MoveCursor(std::optional<int> index) {
    if (index == cursor_) return;
    cursor_ = index;
    update();
    SetAccessibleValue(*this, Readout());
    emit readoutChanged(Readout(), true);
}
