// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/PlanViews.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>

#include "calc/TextConversion.h"
#include "plan/Quality.h"
#include "ui/common/NumberText.h"
#include "ui/plan/PlanTexts.h"

namespace texts = plan_texts;

namespace {

const QColor kPlanColour(0x1f, 0x4e, 0xa8);
const QColor kCompareColours[] = {QColor(0x2e, 0x8b, 0x3e), QColor(0xb8, 0x6e, 0x00)};
const QColor kAlphaColour(0xc0, 0x1c, 0x28);
const QColor kBetaColour(0x7b, 0x2d, 0x9e);
const QColor kMarkedColour(0x33, 0x33, 0x33);
constexpr double kAxisRoom = 1.25;  // the axis reaches a little beyond LQ and the marked quality
constexpr int kLDecimals = 12;
constexpr int kAoqDecimals = 8;  // in percent: 1e-10 of the fraction
constexpr int kAtiDecimals = 4;
constexpr int kAoqlDigits = 10;
// The Poisson model is called far from the binomial one where their L differ by more than this
// somewhere on the curve (n = 20, c = 2: 0,034; n = 89, c = 2: 0,0073).
constexpr double kPoissonLargestGap = 0.02;
// The p column shows as many decimals as its steps need, up to this many.
constexpr int kMostQualityDecimals = 12;
// Below half a unit of the twelfth decimal a probability would read as zero: it gets its power of ten.
constexpr double kSmallestFixedValue = 5e-13;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The decimals that tell rows `step` percent apart: those of the step itself (0,1 → 1, 2 → 0).
int QualityDecimals(double step) {
    if (!(step > 0)) return 0;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, kMostQualityDecimals);
}

// Numbers in sentences and marks: the window's locale without group separators.
QLocale SentenceLocale(QLocale locale) {
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

SamplingPlan InModel(SamplingPlan plan, PlanModel model) {
    plan.model = model;
    return plan;
}

// The end of the quality axis, a fraction: where the curve falls below 0,001, but far enough
// to show LQ and the marked quality, never past 100 %.
double AxisEnd(const ViewInput& view) {
    double end = std::max(CurveEnd(view.input.plan), view.input.lq * kAxisRoom);
    if (view.marked) end = std::max(end, *view.marked * kAxisRoom);
    return std::min(end, 1.0);
}

// A curve in percent of quality. It ends where the library's curve ends (L below 0,001);
// the axis may reach further, to show LQ or the marked quality.
std::vector<QPointF> Points(const std::vector<CurvePoint>& curve, double scale) {
    std::vector<QPointF> points;
    points.reserve(curve.size());
    for (const CurvePoint& point : curve) points.emplace_back(point.p * 100, point.value * scale);
    return points;
}

ChartSeries OcSeries(const SamplingPlan& plan, const QColor& colour, Qt::PenStyle style) {
    return {ModelName(plan.model), colour, style, Points(DrawnOcCurve(plan, kCurvePoints), 1)};
}

// The other models for comparison, the hypergeometric one only where there is a lot for it,
// each on a thread of its own beside the plan's curve: in a lot of 10^7 the hypergeometric
// curve takes as long as the rest of the chart together.
std::vector<QFuture<ChartSeries>> Comparisons(const ViewInput& view) {
    std::vector<QFuture<ChartSeries>> series;
    int colour = 0;
    for (const PlanModel model : {PlanModel::Binomial, PlanModel::Hypergeometric, PlanModel::Poisson}) {
        if (model == view.input.plan.model) continue;
        const SamplingPlan other = InModel(view.input.plan, model);
        if (CheckPlan(other, ModelNeedsLot(model)) == PlanFault::None)
            series.push_back(QtConcurrent::run(OcSeries, other, kCompareColours[colour], Qt::DashLine));
        ++colour;
    }
    return series;
}

std::vector<ChartMark> OcMarks(const ViewInput& view) {
    const PlanInput& in = view.input;
    const PlanRisks risks = RisksOf(in.plan, in.aql, in.alpha, in.lq, in.beta);
    std::vector<ChartMark> marks{
        {ChartMark::Kind::Distance, in.aql * 100, risks.lAql, 1,
         Utf8(texts::kAlphaMark).arg(ValueText(risks.alpha, view.locale)), Utf8(texts::kAqlMark), kAlphaColour},
        {ChartMark::Kind::Distance, in.lq * 100, risks.lLq, 0,
         Utf8(texts::kBetaMark).arg(ValueText(risks.beta, view.locale)), Utf8(texts::kLqMark), kBetaColour}};
    if (view.marked) {
        const double l = PlanAcceptance(in.plan, *view.marked);
        marks.push_back(
            {ChartMark::Kind::Point, *view.marked * 100, l, l,
             Utf8(texts::kMarkedMark).arg(Short(*view.marked * 100, view.locale), ValueText(l, view.locale)), QString(),
             kMarkedColour});
    }
    return marks;
}

// AOQ (in percent) and ATI over the quality axis; without a lot, only a word why not.
struct RectifyingCurve {
    const char* axis;
    const char* symbol;
    int decimals;
    double scale;
    std::vector<CurvePoint> (*curve)(const SamplingPlan&, int);
};
const RectifyingCurve kAoqCurve{texts::kAoqAxis, texts::kSymbolAoq, kAoqDecimals, 100, DrawnAoqCurve};
const RectifyingCurve kAtiCurve{texts::kAtiAxis, texts::kSymbolAti, kAtiDecimals, 1, DrawnAtiCurve};

ChartData RectifyingChart(const ViewInput& view, const RectifyingCurve& kind) {
    ChartData data{Utf8(texts::kQualityAxis), Utf8(kind.axis), 1, 1, Utf8(kind.symbol), kind.decimals, {}, {}, {}};
    if (!HasRectifying(view.input)) {
        data.emptyText = Utf8(texts::kNeedsLot);
        return data;
    }
    const SamplingPlan& plan = view.input.plan;
    const double end = AxisEnd(view);
    data.xMax = end * 100;
    data.series.push_back(
        {ModelName(plan.model), kPlanColour, Qt::SolidLine, Points(kind.curve(plan, kCurvePoints), kind.scale)});
    return data;
}

TableContents TableHeader(const PlanInput& input) {
    TableContents table{{Utf8(texts::kQualityColumn), Utf8(texts::kAcceptanceColumn)}, {}};
    if (HasRectifying(input)) table.header << Utf8(texts::kAoqColumn) << Utf8(texts::kAtiColumn);
    return table;
}

}  // namespace

QString ModelName(PlanModel model) {
    switch (model) {
    case PlanModel::Binomial: return Utf8(texts::kBinomialModel);
    case PlanModel::Hypergeometric: return Utf8(texts::kHypergeometricModel);
    case PlanModel::Poisson: return Utf8(texts::kPoissonModel);
    }
    return {};
}

QString Short(double value, const QLocale& locale) { return SentenceNumber(value, 6, SentenceLocale(locale)); }

QString AllDigits(double value, const QLocale& locale) { return SentenceNumber(value, 15, SentenceLocale(locale)); }

// Twelve decimals as the calculator writes them; a value too small for them keeps its own digits
// (6,1·10⁻³⁷ rather than 0,000000000000).
QString ValueText(double value, const QLocale& locale) {
    if (!std::isfinite(value)) return {};
    if (value != 0 && std::fabs(value) < kSmallestFixedValue) return SentenceNumber(value, 2, SentenceLocale(locale));
    return QString::fromStdString(ResultText(value, locale.decimalPoint().toStdString()));
}

bool HasRectifying(const PlanInput& input) { return input.hasLot && CheckPlan(input.plan, true) == PlanFault::None; }

ChartData OcChartData(const ViewInput& view) {
    std::vector<QFuture<ChartSeries>> others = view.compare ? Comparisons(view) : std::vector<QFuture<ChartSeries>>();
    const double end = AxisEnd(view);
    ChartData data{Utf8(texts::kQualityAxis),
                   Utf8(texts::kAcceptanceAxis),
                   end * 100,
                   1,
                   Utf8(texts::kSymbolL),
                   kLDecimals,
                   {OcSeries(view.input.plan, kPlanColour, Qt::SolidLine)},
                   OcMarks(view),
                   {}};
    for (QFuture<ChartSeries>& other : others) data.series.push_back(other.takeResult());
    return data;
}

RectifyingViewData RectifyingView(const ViewInput& view) {
    const PlanInput& input = view.input;
    RectifyingViewData shown{RectifyingChart(view, kAoqCurve), {}, Utf8(texts::kNeedsLot)};
    if (shown.aoq.series.empty()) return shown;
    const AoqMax top = AoqMaximum(input.plan);
    const QString aoql = Short(top.aoql * 100, view.locale);
    const QString at = Short(top.p * 100, view.locale);
    shown.aoq.yMax = std::max(top.aoql * 100 * kAxisRoom, 1e-9);
    shown.aoq.marks.push_back({ChartMark::Kind::Level, top.p * 100, top.aoql * 100, top.aoql * 100,
                               Utf8(texts::kAoqlMark).arg(aoql, at), QString(), kAlphaColour});
    const QLocale sentence = SentenceLocale(view.locale);
    shown.aoql =
        Utf8(texts::kAoqlValue)
            .arg(SentenceNumber(top.aoql * 100, kAoqlDigits, sentence), SentenceNumber(top.p * 100, kAoqlDigits, sentence));
    shown.aoqDescription = Utf8(texts::kAoqDescription)
                               .arg(QString::number(input.plan.n), QString::number(input.plan.c),
                                    QString::number(input.plan.lot), aoql, at);
    return shown;
}

ChartData AtiChartData(const ViewInput& view) {
    ChartData data = RectifyingChart(view, kAtiCurve);
    if (!data.series.empty()) data.yMax = double(view.input.plan.lot);
    return data;
}

TableContents CurveTable(const ViewInput& view) {
    const SamplingPlan& plan = view.input.plan;
    TableContents table = TableHeader(view.input);
    const std::vector<CurvePoint> oc = OcCurve(plan, kCurvePoints);
    const bool rectifying = HasRectifying(view.input);
    const std::vector<CurvePoint> aoq = rectifying ? AoqCurve(plan, kCurvePoints) : oc;
    const std::vector<CurvePoint> ati = rectifying ? AtiCurve(plan, kCurvePoints) : oc;
    // The curve's points lie a step apart that is no round number: one decimal more than it needs.
    const int decimals =
        oc.size() > 1 ? std::min(QualityDecimals((oc[1].p - oc[0].p) * 100) + 1, kMostQualityDecimals) : 0;
    for (std::size_t i = 0; i < oc.size(); ++i) {
        table.rows.push_back({FixedNumber(oc[i].p * 100, decimals, view.locale), ValueText(oc[i].value, view.locale)});
        if (rectifying)
            table.rows.back() << FixedNumber(aoq[i].value * 100, kAoqDecimals, view.locale)
                              << FixedNumber(ati[i].value, kAtiDecimals, view.locale);
    }
    return table;
}

std::optional<TableContents> StepTable(const ViewInput& view, double step, const std::function<bool()>& cancelled) {
    const SamplingPlan& plan = view.input.plan;
    TableContents table = TableHeader(view.input);
    const bool rectifying = HasRectifying(view.input);
    const double end = AxisEnd(view) * 100;
    // Whole multiples of the step, each the double nearest to its decimal (the step in
    // thousandths of the fraction), so that 6 % is the same quality as typed and p N is exact.
    const std::int64_t thousandths = std::llround(step * 10);
    const int decimals = QualityDecimals(step);
    for (int i = 0; i * step <= end * (1 + 1e-12); ++i) {
        if (cancelled()) return std::nullopt;
        const double p = DecimalValue(i * thousandths, -3);
        table.rows.push_back(
            {FixedNumber(p * 100, decimals, view.locale), ValueText(PlanAcceptance(plan, p), view.locale)});
        if (rectifying)
            table.rows.back() << FixedNumber(Aoq(plan, p) * 100, kAoqDecimals, view.locale)
                              << FixedNumber(Ati(plan, p), kAtiDecimals, view.locale);
    }
    return table;
}

QString RiskVerdict(const PlanRisks& risks, const PlanInput& input, const QLocale& locale) {
    if (risks.meetsAlpha && risks.meetsBeta) return Utf8(texts::kMeetsBoth);
    QStringList misses;
    if (!risks.meetsAlpha)
        misses << Utf8(texts::kAlphaTooLarge).arg(ValueText(risks.alpha, locale), AllDigits(input.alpha, locale));
    if (!risks.meetsBeta)
        misses << Utf8(texts::kBetaTooLarge).arg(ValueText(risks.beta, locale), AllDigits(input.beta, locale));
    return misses.join(' ');
}

QString OcDescription(const PlanRisks& risks, const PlanInput& input, const QLocale& locale) {
    const SamplingPlan& plan = input.plan;
    return Utf8(texts::kOcDescription)
               .arg(QString::number(plan.n), QString::number(plan.c), ModelName(plan.model),
                    AllDigits(input.aql * 100, locale), ValueText(risks.alpha, locale), AllDigits(input.alpha, locale),
                    AllDigits(input.lq * 100, locale), ValueText(risks.beta, locale), AllDigits(input.beta, locale)) +
           ' ' + RiskVerdict(risks, input, locale);
}

QString PoissonFarText(const PlanInput& input, const QLocale& locale) {
    if (input.plan.model != PlanModel::Poisson) return {};
    const SamplingPlan binomial = InModel(input.plan, PlanModel::Binomial);
    CurvePoint farthest{0, 0};
    for (const CurvePoint& point : OcCurve(input.plan, kCurvePoints)) {
        const double gap = std::fabs(point.value - PlanAcceptance(binomial, point.p));
        if (gap > farthest.value) farthest = {point.p, gap};
    }
    if (farthest.value <= kPoissonLargestGap) return {};
    return Utf8(texts::kPoissonFar).arg(Short(farthest.value, locale), Short(farthest.p * 100, locale));
}

QString AtiDescription(const PlanInput& input) {
    if (!HasRectifying(input)) return Utf8(texts::kNeedsLot);
    return Utf8(texts::kAtiDescription)
        .arg(QString::number(input.plan.n), QString::number(input.plan.c), QString::number(input.plan.lot));
}

QString DefectivesText(const PlanInput& input, double quality, const QLocale& locale) {
    if (input.plan.model != PlanModel::Hypergeometric) return {};
    const LotDefectives defectives = DefectivesAt(input.plan.lot, quality);
    if (defectives.exact) return Utf8(texts::kDefectivesExact).arg(defectives.M);
    return Utf8(texts::kDefectivesRounded)
        .arg(AllDigits(quality * double(input.plan.lot), locale), QString::number(defectives.M));
}
