// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/SequentialPlanTab.h"

#include <QAccessible>
#include <QGridLayout>
#include <QPainter>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "busy/BusyFeedback.h"
#include "calc/LongWork.h"
#include "ui/common/Accessibility.h"
#include "ui/common/Controls.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/DoubleTab.h"
#include "ui/plan/PlanTexts.h"
#include "ui/plan/SequentialTexts.h"

namespace texts = sequential_texts;

namespace {

// Enough points to show the approximation's error; the exact ones cost a path sum each.
constexpr int kPoints = 61;
constexpr int kLineDecimals = 6;
constexpr int kValueDecimals = 12;
constexpr int kAsnDecimals = 2;
constexpr int kTableAsnDecimals = 6;
constexpr int kQualityDecimals = 4;
constexpr int kWaldSpokenDecimals = 4;  // an approximation: a few decimals say enough
constexpr double kAxisRoom = 1.1;
const QColor kExactColour(0x1f, 0x4e, 0x9a);
const QColor kWaldColour(0xc0, 0x39, 0x2b);
const QColor kSingleColour(0x55, 0x55, 0x55);
const QColor kDoubleColour(0x2e, 0x7d, 0x32);

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QLineEdit* ResultField(QGridLayout* grid, int row, int column, const char* name, const char* caption) {
    auto* field = PlaceField(grid, row, column, name, caption, "", FieldUse::Result);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0,000000000000")) + 16);
    return field;
}

// Tells the double plan's search to stop when a newer input has come.
class Dropped : public BusyFeedback {
public:
    explicit Dropped(std::function<bool()> cancelled) : cancelled_(std::move(cancelled)) {}
    void BeginBusy() override {}
    void EndBusy() override {}
    bool KeepAlive() override { return !cancelled_(); }

private:
    std::function<bool()> cancelled_;
};

// The double plan of the same protection (n2 = n1, the smallest largest ASN); not found when
// dropped.
DoubleSearchResult TwinOf(const PlanInput& input, const std::function<bool()>& cancelled) {
    Dropped dropped(cancelled);
    try {
        return FindDoublePlan(PlanModel::Binomial, 0, input.aql, input.alpha, input.lq, input.beta,
                              DoubleShape::SameSize, LongWork(dropped));
    } catch (const CalculationStopped&) {
        return {};
    }
}

QString DoubleText(const DoubleSearchResult& twin, const QLocale& locale) {
    if (!twin.found) return Utf8(texts::kNoDouble).arg(locale.toString(kDoubleSearchLimit));
    return DoublePlanName(twin.plan, locale);
}

ChartSeries Series(const char* legend, const QColor& colour, Qt::PenStyle style) {
    return {Utf8(legend), colour, style, {}};
}

}  // namespace

SequentialPlanTab::SequentialPlanTab(const QLocale& locale, QWidget* parent) : PlanTab(locale, parent) {
    setObjectName(QStringLiteral("Sequenz_Ansicht"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Sequenz_h1 = ResultField(grid, 0, 0, "Sequenz_h1", texts::kH1Caption);
    Sequenz_h2 = ResultField(grid, 0, 2, "Sequenz_h2", texts::kH2Caption);
    Sequenz_s = ResultField(grid, 1, 0, "Sequenz_s", texts::kSCaption);
    Sequenz_nt = ResultField(grid, 1, 2, "Sequenz_nt", texts::kTruncationCaption);
    Sequenz_Einfachplan = ResultField(grid, 2, 0, "Sequenz_Einfachplan", texts::kSingleCaption);
    Sequenz_Doppelplan = ResultField(grid, 2, 2, "Sequenz_Doppelplan", texts::kDoubleCaption);
    Sequenz_L_AQL = ResultField(grid, 3, 0, "Sequenz_L_AQL", texts::kLAqlCaption);
    Sequenz_L_LQ = ResultField(grid, 3, 2, "Sequenz_L_LQ", texts::kLLqCaption);
    Sequenz_ASN_AQL = ResultField(grid, 4, 0, "Sequenz_ASN_AQL", texts::kAsnAqlCaption);
    Sequenz_ASN_LQ = ResultField(grid, 4, 2, "Sequenz_ASN_LQ", texts::kAsnLqCaption);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    layout->addLayout(grid);
    Sequenz_Hinweis = new QLabel(Utf8(texts::kRule));
    Sequenz_Hinweis->setObjectName(QStringLiteral("Sequenz_Hinweis"));
    Sequenz_Hinweis->setWordWrap(true);
    layout->addWidget(Sequenz_Hinweis);
    auto* charts = new QHBoxLayout;
    Sequenz_Kennlinie = new CurveChart("Sequenz_Kennlinie", Locale());
    Sequenz_Kennlinie->setAccessibleName(Utf8(texts::kOcChartName));
    Sequenz_ASN = new CurveChart("Sequenz_ASN", Locale());
    Sequenz_ASN->setAccessibleName(Utf8(texts::kAsnChartName));
    charts->addWidget(Sequenz_Kennlinie);
    charts->addWidget(Sequenz_ASN);
    layout->addLayout(charts, 1);
}

SequentialPlanTab::~SequentialPlanTab() {
    ++*generation_;
    for (QThread* work : work_) work->wait();
}

QString SequentialPlanTab::Title() const { return Utf8(texts::kPlanTitle); }

bool SequentialPlanTab::HasPicture() const { return design_.has_value(); }

// Both charts side by side.
void SequentialPlanTab::PaintPicture(QPainter& painter, const QRectF& area) const {
    const QRectF left(area.topLeft(), QSizeF(area.width() / 2, area.height()));
    PaintChart(painter, left, Sequenz_Kennlinie->Data(), Locale());
    PaintChart(painter, left.translated(area.width() / 2, 0), Sequenz_ASN->Data(), Locale());
}

QString SequentialPlanTab::PrintHeading() const { return Sequenz_ASN->accessibleDescription(); }

// p, then L and the ASN, each exact and by Wald, at the charts' points.
std::optional<TableContents> SequentialPlanTab::Table() const {
    if (exactCurve_.empty()) return std::nullopt;
    TableContents table{{Utf8(plan_texts::kQualityColumn)}, {}};
    for (const char* column : texts::kTableColumns) table.header << Utf8(column);
    const QLocale& locale = Locale();
    for (const SequentialPoint& point : exactCurve_)
        table.rows.push_back({locale.toString(point.p * 100, 'f', kQualityDecimals),
                              locale.toString(point.exact.acceptance, 'f', kValueDecimals),
                              locale.toString(point.wald.acceptance, 'f', kValueDecimals),
                              locale.toString(point.exact.asn, 'f', kTableAsnDecimals),
                              locale.toString(point.wald.asn, 'f', kTableAsnDecimals)});
    return table;
}

void SequentialPlanTab::Refresh() {
    ++*generation_;
    exactCurve_.clear();
    if (!Input()) return ShowNothing(Utf8(texts::kNoPlan));
    const PlanInput& input = *Input();
    const auto question = std::tuple{input.aql, input.alpha, input.lq, input.beta};
    answerDue_ = answerDue_ || question != question_;
    question_ = question;
    const SequentialDesign design = DesignSequentialPlan(input.aql, input.alpha, input.lq, input.beta);
    if (design.fault != SearchFault::None) return ShowNothing(Utf8(texts::kNoPlan));
    if (design.found) return ShowPlan(design, input);
    if (design.single.found) return ShowNothing(Utf8(texts::kSingleTooLarge).arg(kSequentialLargestSingle));
    ShowNothing(Utf8(input.alpha + input.beta >= 1 ? texts::kRisksTooLarge : texts::kNoPlan));
}

void SequentialPlanTab::ShowNothing(const QString& why) {
    for (QLineEdit* field : {Sequenz_h1, Sequenz_h2, Sequenz_s, Sequenz_nt, Sequenz_Einfachplan, Sequenz_Doppelplan,
                             Sequenz_L_AQL, Sequenz_L_LQ, Sequenz_ASN_AQL, Sequenz_ASN_LQ})
        field->clear();
    ChartData empty;
    empty.emptyText = why;
    Sequenz_Kennlinie->SetData(empty);
    Sequenz_ASN->SetData(empty);
    Sequenz_Hinweis->setText(why + QLatin1Char('\n') + Utf8(texts::kRule));
    design_.reset();
    emit contentsChanged();
}

// The lines, the single plan and Wald's curves at once; the exact values follow.
void SequentialPlanTab::ShowPlan(const SequentialDesign& design, const PlanInput& input) {
    design_ = design;
    input_ = input;
    const SequentialPlan& plan = design.plan;
    const QLocale& locale = Locale();
    Sequenz_h1->setText(locale.toString(plan.h1, 'f', kLineDecimals));
    Sequenz_h2->setText(locale.toString(plan.h2, 'f', kLineDecimals));
    Sequenz_s->setText(locale.toString(plan.s, 'f', kLineDecimals));
    Sequenz_nt->setText(locale.toString(plan.truncation));
    Sequenz_Einfachplan->setText(
        Utf8(texts::kSinglePlan).arg(locale.toString(design.single.n), locale.toString(design.single.c)));
    for (QLineEdit* field : {Sequenz_Doppelplan, Sequenz_L_AQL, Sequenz_L_LQ, Sequenz_ASN_AQL, Sequenz_ASN_LQ})
        field->setText(Utf8(texts::kComputing));
    Sequenz_Hinweis->setText(Utf8(texts::kRule));
    std::vector<SequentialPoint> wald;
    for (const double p : SequentialCurveQualities(plan, kPoints)) wald.push_back({p, SequentialWald(plan, p), {}});
    ShowCharts(wald, nullptr);
    emit contentsChanged();
    StartExact(plan, input);
}

void SequentialPlanTab::StartExact(const SequentialPlan& plan, const PlanInput& input) {
    const int generation = *generation_;
    auto result = std::make_shared<Exact>();
    QThread* work = QThread::create([plan, input, result, current = generation_, generation] {
        const auto cancelled = [&] { return *current != generation; };
        result->atAql = SequentialExact(plan, input.aql);
        if (cancelled()) return;
        result->atLq = SequentialExact(plan, input.lq);
        result->curve = SequentialCurves(plan, kPoints, cancelled);
        if (result->curve.empty()) return;
        result->twin = TwinOf(input, cancelled);
        if (!result->twin.found) return;
        std::vector<double> qualities;
        for (const SequentialPoint& point : result->curve) qualities.push_back(point.p);
        result->twinCurve = DoubleCurve(result->twin.plan, qualities, false);
    });
    work->setParent(this);
    work_.push_back(work);
    connect(work, &QThread::finished, this, [this, work, result, generation] {
        std::erase(work_, work);
        work->deleteLater();
        if (*generation_ != generation || result->curve.empty()) return;
        ShowExact(*result);
    });
    work->start();
}

void SequentialPlanTab::ShowExact(const Exact& exact) {
    const QLocale& locale = Locale();
    const auto fixed = [&](double value, int decimals) { return locale.toString(value, 'f', decimals); };
    const SequentialValues waldAql = SequentialWald(design_->plan, input_->aql);
    const SequentialValues waldLq = SequentialWald(design_->plan, input_->lq);
    Sequenz_L_AQL->setText(fixed(exact.atAql.acceptance, kValueDecimals));
    Sequenz_L_LQ->setText(fixed(exact.atLq.acceptance, kValueDecimals));
    Sequenz_ASN_AQL->setText(
        Utf8(texts::kAsnPair).arg(fixed(exact.atAql.asn, kAsnDecimals), fixed(waldAql.asn, kAsnDecimals)));
    Sequenz_ASN_LQ->setText(
        Utf8(texts::kAsnPair).arg(fixed(exact.atLq.asn, kAsnDecimals), fixed(waldLq.asn, kAsnDecimals)));
    exactCurve_ = exact.curve;
    Sequenz_Doppelplan->setText(DoubleText(exact.twin, locale));
    ShowCharts(exact.curve, &exact);
    const QString description =
        Utf8(texts::kPlanDescription)
            .arg(Sequenz_h1->text(), Sequenz_h2->text(), Sequenz_s->text(), Sequenz_nt->text(), Sequenz_L_AQL->text(),
                 fixed(exact.atAql.asn, kAsnDecimals), Sequenz_L_LQ->text(), fixed(exact.atLq.asn, kAsnDecimals),
                 locale.toString(design_->single.n));
    for (CurveChart* chart : {Sequenz_Kennlinie, Sequenz_ASN}) {
        chart->setAccessibleDescription(description);
        QAccessibleEvent event(chart, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (IsShown() && answerDue_) {  // work may end out of sight
        answerDue_ = false;
        AnnounceSettled(*this, Utf8(texts::kPlanSpoken)
                                   .arg(Sequenz_h1->text(), Sequenz_h2->text(), Sequenz_s->text(),
                                        Sequenz_L_AQL->text(), fixed(waldAql.acceptance, kWaldSpokenDecimals),
                                        fixed(exact.atAql.asn, kAsnDecimals), fixed(waldAql.asn, kAsnDecimals),
                                        Sequenz_L_LQ->text(), fixed(waldLq.acceptance, kWaldSpokenDecimals),
                                        fixed(exact.atLq.asn, kAsnDecimals), fixed(waldLq.asn, kAsnDecimals)));
    }
    emit contentsChanged();
    emit exactShown();
}

// Wald's curves, with the exact ones when they are known (first, so that the cursor reads them).
void SequentialPlanTab::ShowCharts(const std::vector<SequentialPoint>& curve, const Exact* exact) {
    const double xMax = curve.back().p * 100;
    const double single = double(design_->single.n);
    ChartSeries exactL = Series(texts::kExactLegend, kExactColour, Qt::SolidLine);
    ChartSeries waldL = Series(texts::kWaldLegend, kWaldColour, Qt::DashLine);
    ChartSeries exactAsn = exactL, waldAsn = waldL;
    double asnMax = single;
    for (const SequentialPoint& point : curve) {
        waldL.points.emplace_back(point.p * 100, point.wald.acceptance);
        waldAsn.points.emplace_back(point.p * 100, point.wald.asn);
        asnMax = std::max(asnMax, point.wald.asn);
        if (!exact) continue;
        exactL.points.emplace_back(point.p * 100, point.exact.acceptance);
        exactAsn.points.emplace_back(point.p * 100, point.exact.asn);
        asnMax = std::max(asnMax, point.exact.asn);
    }
    ChartSeries singleLine = Series(texts::kSingleLegend, kSingleColour, Qt::DotLine);
    singleLine.name = singleLine.name.arg(design_->single.n);
    singleLine.points = {{0, single}, {xMax, single}};
    std::vector<ChartSeries> oc{waldL}, asn{waldAsn, singleLine};
    if (exact) {
        oc.insert(oc.begin(), exactL);
        asn.insert(asn.begin(), exactAsn);
    }
    if (exact && exact->twin.found) {
        ChartSeries twin = Series(texts::kDoubleLegend, kDoubleColour, Qt::DashDotLine);
        for (const DoublePoint& point : exact->twinCurve) {
            twin.points.emplace_back(point.p * 100, point.asn);
            asnMax = std::max(asnMax, point.asn);
        }
        asn.push_back(std::move(twin));
    }
    const QString quality = Utf8(plan_texts::kQualityAxis);
    Sequenz_Kennlinie->SetData(
        {quality, Utf8(plan_texts::kAcceptanceAxis), xMax, 1, Utf8(plan_texts::kSymbolL), 4, oc, {}, {}});
    Sequenz_ASN->SetData(
        {quality, Utf8(texts::kAsnAxis), xMax, asnMax * kAxisRoom, Utf8(texts::kSymbolAsn), 2, asn, {}, {}});
}
