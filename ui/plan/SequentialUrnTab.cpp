// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/SequentialUrnTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/common/Accessibility.h"
#include "ui/common/ChartAxes.h"
#include "ui/common/CommonTexts.h"
#include "ui/common/Controls.h"
#include "ui/common/Fonts.h"
#include "ui/common/MessageBoxes.h"
#include "ui/plan/SequentialTexts.h"

namespace texts = sequential_texts;

namespace {

// A ball every 400 ms: a class can say each colour aloud as it comes.
constexpr int kPaceMs = 400;
constexpr int kShareDecimals = 4;
constexpr int kMeanDecimals = 2;
constexpr int kLineDecimals = 4;
constexpr int kTableValueDecimals = 12;
constexpr int kTableMeanDecimals = 6;
// The chart shows at least this many balls, and a quarter more than the path has taken.
constexpr double kShortestAxis = 40;
constexpr double kAxisRoom = 1.25;
constexpr double kTicks = 8;  // about as many numbered steps on each axis
const QColor kAcceptColour(0x2e, 0x7d, 0x32);
const QColor kRejectColour(0xc6, 0x28, 0x28);
const QColor kPathColour(0x1f, 0x4e, 0x9a);
const QColor kGrid(0xdd, 0xdd, 0xdd);

QString Utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

SequentialPathChart::SequentialPathChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Sequenz_Pfad"));
    setAccessibleName(Utf8(texts::kPathName));
    setMinimumSize(420, 260);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SequentialPathChart::SetPlan(const std::optional<SequentialPlan>& plan, const QString& emptyText) {
    plan_ = plan;
    emptyText_ = emptyText;
    path_ = nullptr;
    update();
}

void SequentialPathChart::SetPath(const std::vector<std::int32_t>* path) {
    path_ = path;
    update();
}

void SequentialPathChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, rect());
}

// n across from 0, d up from the acceptance line's lowest point to above the rejection line's
// highest on the shown range; each ball a step right, a defective one a step up as well.
void SequentialPathChart::Paint(QPainter& painter, const QRectF& area) const {
    painter.fillRect(area, Qt::white);
    painter.setFont(Sans(12));
    if (!plan_) {
        painter.drawText(area.adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
        return;
    }
    const SequentialPlan& plan = *plan_;
    const double balls = path_ ? double(path_->size()) : 0;
    const double nMax = std::min<double>(double(plan.truncation), std::max(kShortestAxis, balls * kAxisRoom));
    const double dMin = -plan.h1, dMax = plan.h2 + plan.s * nMax + 1;
    const QRectF plot = area.adjusted(48, 16, -16, -40);
    const ChartFrame frame{plot, 0, nMax, dMin, dMax};
    painter.setPen(QPen(kGrid, 0));
    for (int d = int(std::ceil(dMin)); d <= int(dMax); ++d) painter.drawLine(frame.At(0, d), frame.At(nMax, d));
    const double nStep = std::max(1.0, NiceStep(nMax / kTicks));
    for (double n = nStep; n < nMax; n += nStep) painter.drawLine(frame.At(n, dMin), frame.At(n, dMax));
    painter.setPen(Qt::black);
    painter.drawRect(plot);
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    for (double n = 0; n <= nMax; n += nStep)
        painter.drawText(QRectF(frame.X(n) - 30, plot.bottom() + 2, 60, line), Qt::AlignHCenter,
                         QString::number(n, 'f', 0));
    painter.drawText(QRectF(plot.left(), plot.bottom() + 2 + line, plot.width(), line), Qt::AlignHCenter,
                     Utf8(texts::kPathAxis));
    painter.save();
    painter.translate(area.left() + 2, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), 18), Qt::AlignHCenter, Utf8(texts::kDefectivesAxis));
    painter.restore();
    const int dStep = std::max(1, int(NiceStep((dMax - std::max(0.0, dMin)) / kTicks)));
    for (int d = std::max(0, int(std::ceil(dMin))); d <= int(dMax); d += dStep)
        painter.drawText(QRectF(area.left() + 18, frame.Y(d) - 9, 24, 18), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(d));
    painter.setPen(QPen(kAcceptColour, 2));
    painter.drawLine(frame.At(0, -plan.h1), frame.At(nMax, -plan.h1 + plan.s * nMax));
    painter.setPen(QPen(kRejectColour, 2));
    painter.drawLine(frame.At(0, plan.h2), frame.At(nMax, plan.h2 + plan.s * nMax));
    // Each name at the right end, clear of its line, which rises to the right: below it the
    // name's left end comes nearest, above it its right end.
    const auto name = [&](const char* text, double start, bool below, const QColor& colour) {
        const QString label = Utf8(text);
        const double width = metrics.horizontalAdvance(label) + 4, left = plot.right() - 4 - width;
        const double n = below ? frame.ValueAtX(left) : nMax;
        const double y = frame.Y(start + plan.s * n);
        painter.setPen(colour);
        painter.drawText(QRectF(left, below ? y + 2 : y - 2 - line, width, line), Qt::AlignRight, label);
    };
    name(texts::kAcceptLine, -plan.h1, true, kAcceptColour);
    name(texts::kRejectLine, plan.h2, false, kRejectColour);
    if (!path_ || path_->empty()) return;
    QPolygonF steps;
    steps << frame.At(0, 0);
    for (std::size_t i = 0; i < path_->size(); ++i) steps << frame.At(double(i + 1), (*path_)[i]);
    painter.setPen(QPen(kPathColour, 2));
    painter.drawPolyline(steps);
    painter.setBrush(kPathColour);
    painter.drawEllipse(steps.back(), 3.5, 3.5);
}

SequentialUrnTab::SequentialUrnTab(const QLocale& locale, QWidget* parent) : PlanTab(locale, parent) {
    setObjectName(QStringLiteral("Sequenz_Pruefung"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Sequenz_Farbe = PlaceList(grid, 0, 0, "Sequenz_Farbe", texts::kColourCaption, common_texts::kColourNames);
    Sequenz_Farbe->setCurrentIndex(static_cast<int>(BallColour::rot));
    Sequenz_Art = PlaceList(grid, 0, 2, "Sequenz_Art", texts::kKindCaption, common_texts::kKindNames);
    Sequenz_Startwert = PlaceField(grid, 1, 0, "Sequenz_Startwert", texts::kSeedCaption, texts::kDefaultSeed);
    Sequenz_Anzahl = PlaceField(grid, 1, 2, "Sequenz_Anzahl", texts::kTestsCaption, texts::kDefaultTests);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    Sequenz_Kugel = Button("Sequenz_Kugel", texts::kBallText);
    Sequenz_Ablauf = Button("Sequenz_Ablauf", texts::kRunText);
    Sequenz_Neu = Button("Sequenz_Neu", texts::kNewText);
    Sequenz_Serie = Button("Sequenz_Serie", texts::kSeriesText);
    for (QPushButton* button : {Sequenz_Kugel, Sequenz_Ablauf, Sequenz_Neu, Sequenz_Serie}) buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    Sequenz_Pfad = new SequentialPathChart;
    layout->addWidget(Sequenz_Pfad, 1);
    auto* results = new QGridLayout;
    Sequenz_Entscheidung =
        PlaceField(results, 0, 0, "Sequenz_Entscheidung", texts::kDecisionCaption, "", FieldUse::Result);
    Sequenz_Anteil = PlaceField(results, 1, 0, "Sequenz_Anteil", texts::kShareCaption, "", FieldUse::Result);
    Sequenz_Mittel = PlaceField(results, 2, 0, "Sequenz_Mittel", texts::kMeanCaption, "", FieldUse::Result);
    layout->addLayout(results);

    pace_.setInterval(kPaceMs);
    connect(&pace_, &QTimer::timeout, this, [this] { DrawOneBall(false); });
    connect(Sequenz_Kugel, &QPushButton::clicked, this, &SequentialUrnTab::Sequenz_KugelClick);
    connect(Sequenz_Ablauf, &QPushButton::clicked, this, &SequentialUrnTab::Sequenz_AblaufClick);
    connect(Sequenz_Neu, &QPushButton::clicked, this, &SequentialUrnTab::Sequenz_NeuClick);
    connect(Sequenz_Serie, &QPushButton::clicked, this, &SequentialUrnTab::Sequenz_SerieClick);
    connect(Sequenz_Farbe, &QComboBox::currentIndexChanged, this, [this] { Restart(); });
    connect(Sequenz_Art, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    connect(Sequenz_Startwert, &QLineEdit::textEdited, this, [this] {
        StopPace();
        random_.reset();
    });
}

QString SequentialUrnTab::Title() const { return Utf8(texts::kUrnTitle); }

bool SequentialUrnTab::HasPicture() const { return plan_.has_value(); }

void SequentialUrnTab::PaintPicture(QPainter& painter, const QRectF& area) const { Sequenz_Pfad->Paint(painter, area); }

QString SequentialUrnTab::PrintHeading() const { return Sequenz_Entscheidung->text(); }

std::optional<TableContents> SequentialUrnTab::Table() const {
    if (!plan_) return std::nullopt;
    return series_ ? SeriesTable(*series_) : PathTable();
}

// One row a ball: whether it was defective, the defectives so far, both lines' heights at that
// n and what the test decides there; before the first ball only the header.
TableContents SequentialUrnTab::PathTable() const {
    TableContents table;
    for (const char* column : texts::kPathColumns) table.header << Utf8(column);
    if (!test_) return table;
    const QLocale& locale = Locale();
    const SequentialPlan& plan = *plan_;
    const std::vector<std::int32_t>& path = test_->Path();
    for (std::size_t i = 0; i < path.size(); ++i) {
        const double n = double(i + 1);
        const bool last = i + 1 == path.size();
        const SequentialDecision decision = last ? test_->Decision() : SequentialDecision::Open;
        const char* step = decision == SequentialDecision::Accepted   ? texts::kAcceptStep
                           : decision == SequentialDecision::Rejected ? texts::kRejectStep
                                                                      : texts::kGoOn;
        const bool defective = path[i] > (i == 0 ? 0 : path[i - 1]);
        table.rows.push_back({locale.toString(qlonglong(i + 1)),
                              Utf8(defective ? texts::kDefectiveBall : texts::kGoodBall), locale.toString(path[i]),
                              locale.toString(-plan.h1 + plan.s * n, 'f', kLineDecimals),
                              locale.toString(plan.h2 + plan.s * n, 'f', kLineDecimals), Utf8(step)});
    }
    return table;
}

TableContents SequentialUrnTab::SeriesTable(const SeriesResult& result) const {
    TableContents table;
    for (const char* column : texts::kSeriesColumns) table.header << Utf8(column);
    const QLocale& locale = Locale();
    const auto fixed = [&](double value, int decimals) { return locale.toString(value, 'f', decimals); };
    table.rows = {
        {Utf8(texts::kTestsRow), locale.toString(qlonglong(result.tests)), QString()},
        {Utf8(texts::kAcceptedRow), locale.toString(qlonglong(result.accepted)), QString()},
        {Utf8(texts::kShareRow), fixed(result.share, kTableValueDecimals),
         fixed(result.exact.acceptance, kTableValueDecimals)},
        {Utf8(texts::kMeanRow), fixed(result.meanBalls, kTableMeanDecimals),
         fixed(result.exact.asn, kTableMeanDecimals)},
        {Utf8(texts::kSpreadRow), fixed(result.spread, kTableMeanDecimals), QString()},
    };
    return table;
}

SampleKind SequentialUrnTab::Kind() const {
    return Sequenz_Art->currentIndex() == 1 ? SampleKind::WithoutReplacement : SampleKind::WithReplacement;
}

BallColour SequentialUrnTab::Colour() const { return static_cast<BallColour>(Sequenz_Farbe->currentIndex()); }

void SequentialUrnTab::Refresh() {
    StopPace();
    plan_.reset();
    limits_.clear();
    if (Input()) {
        const SequentialDesign design = DesignSequentialPlan(Input()->aql, Input()->alpha, Input()->lq, Input()->beta);
        if (design.found) plan_ = PlanForUrn(design.plan, Kind());
    }
    if (plan_) limits_ = SequentialLimitTable(*plan_);
    for (QPushButton* button : {Sequenz_Kugel, Sequenz_Ablauf, Sequenz_Neu, Sequenz_Serie})
        button->setEnabled(plan_.has_value());
    Restart();
    emit contentsChanged();
}

// A new test from the urn; the random source goes on where it stood.
void SequentialUrnTab::Restart() {
    StopPace();
    test_.reset();
    series_.reset();
    Sequenz_Pfad->SetPlan(plan_, Utf8(texts::kNoPlan));
    Sequenz_Entscheidung->setText(plan_ ? Utf8(texts::kNotStarted) : Utf8(texts::kNoPlan));
    Sequenz_Anteil->clear();
    Sequenz_Mittel->clear();
}

// The source starts afresh from the field whenever the field was edited; false (with the
// message) when it holds no seed.
bool SequentialUrnTab::SeedFromField() {
    if (random_) return true;
    bool ok = false;
    const qulonglong seed = Locale().toULongLong(Sequenz_Startwert->text().trimmed(), &ok);
    if (!ok) {
        ShowMessageBox(Utf8(texts::kAskSeed));
        return false;
    }
    random_ = std::make_unique<Random64>(seed);
    return true;
}

void SequentialUrnTab::DrawOneBall(bool announce) {
    if (!plan_ || !SeedFromField()) return StopPace();
    if (!test_ || test_->Decision() != SequentialDecision::Open) {
        test_ = std::make_unique<SequentialUrnTest>(limits_, Kind(), Colour(), *random_);
        Sequenz_Pfad->SetPath(&test_->Path());
    }
    series_.reset();
    const std::optional<BallColour> colour = test_->DrawBall();
    Sequenz_Pfad->update();
    ShowDecision(announce ? colour : std::nullopt);
}

// The decision so far in its field and the chart's description; announced when taken, and after
// each ball drawn by hand (`ball`) with that ball's colour.
void SequentialUrnTab::ShowDecision(std::optional<BallColour> ball) {
    const QString balls = Locale().toString(test_->Balls()), defectives = Locale().toString(test_->Defectives());
    const SequentialDecision decision = test_->Decision();
    const char* text = decision == SequentialDecision::Accepted   ? texts::kAccepted
                       : decision == SequentialDecision::Rejected ? texts::kRejected
                                                                  : texts::kOpen;
    Sequenz_Entscheidung->setText(Utf8(text).arg(balls, defectives));
    Sequenz_Pfad->setAccessibleDescription(Sequenz_Entscheidung->text());
    if (decision == SequentialDecision::Open && !ball) return;
    if (decision != SequentialDecision::Open) StopPace();
    const QString colour = ball ? Utf8(common_texts::kColourNames[static_cast<int>(*ball)]) : QString();
    Announce(*window(),
             ball ? Utf8(texts::kBall).arg(balls, colour, Sequenz_Entscheidung->text()) : Sequenz_Entscheidung->text());
}

void SequentialUrnTab::StopPace() {
    pace_.stop();
    Sequenz_Ablauf->setText(Utf8(texts::kRunText));
}

void SequentialUrnTab::Sequenz_KugelClick() {
    StopPace();
    DrawOneBall(true);
}

void SequentialUrnTab::Sequenz_AblaufClick() {
    if (pace_.isActive()) return StopPace();
    if (!plan_ || !SeedFromField()) return;
    if (test_ && test_->Decision() != SequentialDecision::Open) Restart();
    Sequenz_Ablauf->setText(Utf8(texts::kHaltText));
    pace_.start();
    DrawOneBall(false);
}

void SequentialUrnTab::Sequenz_NeuClick() { Restart(); }

void SequentialUrnTab::Sequenz_SerieClick() {
    StopPace();
    if (!plan_) return;
    bool ok = false;
    const qlonglong tests = Locale().toLongLong(Sequenz_Anzahl->text().trimmed(), &ok);
    if (!ok || tests < 1 || tests > kSequentialMostTests) {
        ShowMessageBox(Utf8(texts::kAskTests).arg(Locale().toString(kSequentialMostTests)));
        return;
    }
    if (!SeedFromField()) return;
    SequentialSeries series(limits_, Kind(), Colour(), tests, *random_);
    series.Run(tests);
    const SequentialValues exact = UrnSequentialExact(*plan_, Kind(), Colour());
    const double share = double(series.Accepted()) / double(series.Done());
    series_ = SeriesResult{series.Done(), series.Accepted(), share, series.MeanBalls(), series.BallsSpread(), exact};
    Sequenz_Anteil->setText(Utf8(texts::kPair)
                                .arg(Locale().toString(share, 'f', kShareDecimals),
                                     Locale().toString(exact.acceptance, 'f', kShareDecimals)));
    Sequenz_Mittel->setText(Utf8(texts::kPair)
                                .arg(Locale().toString(series.MeanBalls(), 'f', kMeanDecimals),
                                     Locale().toString(exact.asn, 'f', kMeanDecimals)));
    Announce(*window(), Utf8(texts::kSeriesDone)
                            .arg(Locale().toString(tests), Locale().toString(share, 'f', kShareDecimals),
                                 Locale().toString(exact.acceptance, 'f', kShareDecimals),
                                 Locale().toString(series.MeanBalls(), 'f', kMeanDecimals),
                                 Locale().toString(exact.asn, 'f', kMeanDecimals)));
}
