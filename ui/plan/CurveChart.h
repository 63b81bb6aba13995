// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLocale>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

// A curve over the quality p in percent, drawn with QPainter in logical coordinates, so that it
// is as sharp on a screen of any scale, on paper and in a vector file.

struct ChartSeries {
    QString name;
    QColor colour;
    Qt::PenStyle style = Qt::SolidLine;
    std::vector<QPointF> points;  // ascending x
};

// Distance: a bar from y to yTo at x, the risk it stands for as its label. Point: a dot at
// (x, y) with a guide down to the axis. Level: a line across at height y, dot at (x, y).
// A name is written at the top of a dotted guide through x.
struct ChartMark {
    enum class Kind { Distance, Point, Level };
    Kind kind;
    double x, y, yTo;
    QString label;
    QString name;
    QColor colour;
};

struct ChartData {
    QString xTitle, yTitle;
    double xMax = 1, yMax = 1;  // both axes start at 0
    QString ySymbol;            // in the read-out
    int yDecimals = 4;
    std::vector<ChartSeries> series;  // the first is the plan's own: the cursor runs along it
    std::vector<ChartMark> marks;
    QString emptyText;  // in place of the curves when there are none
};

// With BOLLENSPIND_PAINT_LOG set, writes "moment widget nanoseconds" to stderr, on the steady
// clock (CLOCK_MONOTONIC), for bench/keystroke_latency.py: every chart's repaint when it ended
// ("paint"), and in the window "Prüfplan" every change of a field as it comes ("edit").
void LogMoment(const char* moment, const QWidget& widget);

// The read-out of one point of the plan's curve: "p = 1,250 %   L(p) = 0,8812".
QString ReadoutText(const ChartData& data, QPointF point, const QLocale& locale);

// Draws the chart into area; with a cursor, its point and read-out.
void PaintChart(QPainter& painter, const QRectF& area, const ChartData& data, const QLocale& locale,
                std::optional<int> cursor = std::nullopt);

// The chart as a control: hovering or the Left and Right keys (Home, End, Page Up and Down by
// a tenth of the curve's span) move a cursor along the plan's curve and read it out; for a
// screen reader the read-out is the chart's value.
class CurveChart : public QWidget {
    Q_OBJECT

public:
    CurveChart(const char* name, const QLocale& locale, QWidget* parent = nullptr);

    void SetData(ChartData data);
    // The curves to come, worked out beside the window and then set by SetData. Until then the
    // chart shows its last curves; only asking for Data() (pictures, printing, keys on the
    // chart) works them out at once.
    void SetSource(std::function<ChartData()> source);
    const ChartData& Data() const;
    std::optional<int> Cursor() const { return cursor_; }
    QString Readout() const;

signals:
    // `moved`: by the cursor; otherwise by new data, which the window tells in its own words.
    void readoutChanged(const QString& text, bool moved);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MoveCursor(std::optional<int> index);
    int NearestPoint(double x) const;
    int PageFrom(int at, int direction) const;

    QLocale locale_;
    mutable std::function<ChartData()> source_;  // the data not yet worked out
    ChartData data_;
    std::optional<int> cursor_;
};
