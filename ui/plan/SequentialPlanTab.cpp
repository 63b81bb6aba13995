// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/SequentialPlanTab.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/common/Accessibility.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/PlanTexts.h"
#include "ui/plan/SequentialTexts.h"

namespace texts = sequential_texts;

namespace {

// Enough points to show the approximation's error; the exact ones cost a path sum each.
constexpr int kPoints = 61;
constexpr int kLineDecimals = 6;
constexpr int kValueDecimals = 12;
constexpr int kAsnDecimals = 2;
constexpr double kAxisRoom = 1.1;
const QColor kExactColour(0x1f, 0x4e, 0x9a);
const QColor kWaldColour(0xc0, 0x39, 0x2b);
const QColor kSingleColour(0x55, 0x55, 0x55);

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QLineEdit* ResultField(QGridLayout* grid, int row, int column, const char* name, const char* caption) {
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0,000000000000")) + 16);
    auto* label = new QLabel(Utf8(caption));
    label->setBuddy(field);
    field->setAccessibleName(Utf8(caption).remove(':'));
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1);
    return field;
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
    Sequenz_s = ResultField(grid, 0, 4, "Sequenz_s", texts::kSCaption);
    Sequenz_nt = ResultField(grid, 1, 0, "Sequenz_nt", texts::kTruncationCaption);
    Sequenz_Einfachplan = ResultField(grid, 1, 2, "Sequenz_Einfachplan", texts::kSingleCaption);
    Sequenz_L_AQL = ResultField(grid, 2, 0, "Sequenz_L_AQL", texts::kLAqlCaption);
    Sequenz_L_LQ = ResultField(grid, 2, 2, "Sequenz_L_LQ", texts::kLLqCaption);
    Sequenz_ASN_AQL = ResultField(grid, 3, 0, "Sequenz_ASN_AQL", texts::kAsnAqlCaption);
    Sequenz_ASN_LQ = ResultField(grid, 3, 2, "Sequenz_ASN_LQ", texts::kAsnLqCaption);
    layout->addLayout(grid);
    Sequenz_Hinweis = new QLabel(Utf8(texts::kRule));
    Sequenz_Hinweis->setObjectName(QStringLiteral("Sequenz_Hinweis"));
    Sequenz_Hinweis->setWordWrap(true);
    layout->addWidget(Sequenz_Hinweis);
    auto* charts = new QHBoxLayout;
    Sequenz_Kennlinie = new CurveChart("Sequenz_Kennlinie", Locale().decimalPoint());
    Sequenz_Kennlinie->setAccessibleName(Utf8(texts::kOcChartName));
    Sequenz_ASN = new CurveChart("Sequenz_ASN", Locale().decimalPoint());
    Sequenz_ASN->setAccessibleName(Utf8(texts::kAsnChartName));
    charts->addWidget(Sequenz_Kennlinie);
    charts->addWidget(Sequenz_ASN);
    layout->addLayout(charts, 1);
}

QString SequentialPlanTab::Title() const { return Utf8(texts::kPlanTitle); }

bool SequentialPlanTab::HasPicture() const { return hasPlan_; }

// Both charts side by side.
void SequentialPlanTab::PaintPicture(QPainter& painter, const QRectF& area) const {
    const QRectF left(area.topLeft(), QSizeF(area.width() / 2, area.height()));
    PaintChart(painter, left, Sequenz_Kennlinie->Data(), Locale().decimalPoint());
    PaintChart(painter, left.translated(area.width() / 2, 0), Sequenz_ASN->Data(), Locale().decimalPoint());
}

QString SequentialPlanTab::PrintHeading() const { return Sequenz_ASN->accessibleDescription(); }

void SequentialPlanTab::Refresh() {
    if (!Input()) return ShowNothing(Utf8(texts::kNoPlan));
    const PlanInput& input = *Input();
    const SequentialDesign design = DesignSequentialPlan(input.aql, input.alpha, input.lq, input.beta);
    if (design.fault != SearchFault::None) return ShowNothing(Utf8(texts::kNoPlan));
    if (design.found) return ShowPlan(design, input);
    if (design.single.found) return ShowNothing(Utf8(texts::kSingleTooLarge).arg(kSequentialLargestSingle));
    ShowNothing(Utf8(input.alpha + input.beta >= 1 ? texts::kRisksTooLarge : texts::kNoPlan));
}

void SequentialPlanTab::ShowNothing(const QString& why) {
    for (QLineEdit* field : {Sequenz_h1, Sequenz_h2, Sequenz_s, Sequenz_nt, Sequenz_Einfachplan, Sequenz_L_AQL,
                             Sequenz_L_LQ, Sequenz_ASN_AQL, Sequenz_ASN_LQ})
        field->clear();
    ChartData empty;
    empty.emptyText = why;
    Sequenz_Kennlinie->SetData(empty);
    Sequenz_ASN->SetData(empty);
    Sequenz_Hinweis->setText(why + QLatin1Char('\n') + Utf8(texts::kRule));
    hasPlan_ = false;
    emit contentsChanged();
}

void SequentialPlanTab::ShowPlan(const SequentialDesign& design, const PlanInput& input) {
    const SequentialPlan& plan = design.plan;
    const QLocale& locale = Locale();
    const auto fixed = [&](double value, int decimals) { return locale.toString(value, 'f', decimals); };
    Sequenz_h1->setText(fixed(plan.h1, kLineDecimals));
    Sequenz_h2->setText(fixed(plan.h2, kLineDecimals));
    Sequenz_s->setText(fixed(plan.s, kLineDecimals));
    Sequenz_nt->setText(locale.toString(plan.truncation));
    Sequenz_Einfachplan->setText(
        Utf8(texts::kSinglePlan).arg(locale.toString(design.single.n), locale.toString(design.single.c)));
    const SequentialValues atAql = SequentialExact(plan, input.aql), atLq = SequentialExact(plan, input.lq);
    const SequentialValues waldAql = SequentialWald(plan, input.aql), waldLq = SequentialWald(plan, input.lq);
    Sequenz_L_AQL->setText(fixed(atAql.acceptance, kValueDecimals));
    Sequenz_L_LQ->setText(fixed(atLq.acceptance, kValueDecimals));
    Sequenz_ASN_AQL->setText(
        Utf8(texts::kAsnPair).arg(fixed(atAql.asn, kAsnDecimals), fixed(waldAql.asn, kAsnDecimals)));
    Sequenz_ASN_LQ->setText(Utf8(texts::kAsnPair).arg(fixed(atLq.asn, kAsnDecimals), fixed(waldLq.asn, kAsnDecimals)));
    Sequenz_Hinweis->setText(Utf8(texts::kRule));

    const std::vector<SequentialPoint> curve = SequentialCurves(plan, kPoints);
    const double xMax = curve.back().p * 100;
    ChartSeries exactL = Series(texts::kExactLegend, kExactColour, Qt::SolidLine);
    ChartSeries waldL = Series(texts::kWaldLegend, kWaldColour, Qt::DashLine);
    ChartSeries exactAsn = exactL, waldAsn = waldL;
    double asnMax = static_cast<double>(design.single.n);
    for (const SequentialPoint& point : curve) {
        exactL.points.emplace_back(point.p * 100, point.exact.acceptance);
        waldL.points.emplace_back(point.p * 100, point.wald.acceptance);
        exactAsn.points.emplace_back(point.p * 100, point.exact.asn);
        waldAsn.points.emplace_back(point.p * 100, point.wald.asn);
        asnMax = std::max({asnMax, point.exact.asn, point.wald.asn});
    }
    ChartSeries single = Series(texts::kSingleLegend, kSingleColour, Qt::DotLine);
    single.name = single.name.arg(design.single.n);
    single.points = {{0, double(design.single.n)}, {xMax, double(design.single.n)}};
    const QString quality = Utf8(plan_texts::kQualityAxis);
    Sequenz_Kennlinie->SetData(
        {quality, Utf8(plan_texts::kAcceptanceAxis), xMax, 1, Utf8(plan_texts::kSymbolL), 4, {exactL, waldL}, {}, {}});
    Sequenz_ASN->SetData({quality,
                          Utf8(texts::kAsnAxis),
                          xMax,
                          asnMax * kAxisRoom,
                          Utf8(texts::kSymbolAsn),
                          2,
                          {exactAsn, waldAsn, single},
                          {},
                          {}});
    const QString description = Utf8(texts::kPlanDescription)
                                    .arg(Sequenz_h1->text(), Sequenz_h2->text(), Sequenz_s->text(), Sequenz_nt->text(),
                                         Sequenz_L_AQL->text(), fixed(atAql.asn, kAsnDecimals), Sequenz_L_LQ->text(),
                                         fixed(atLq.asn, kAsnDecimals), locale.toString(design.single.n));
    Sequenz_Kennlinie->setAccessibleDescription(description);
    Sequenz_ASN->setAccessibleDescription(description);
    hasPlan_ = true;
    emit contentsChanged();
}
