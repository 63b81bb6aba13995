// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/DoubleTab.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "calc/LongWork.h"
#include "ui/common/Accessibility.h"
#include "ui/common/BackgroundJob.h"
#include "ui/common/Controls.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/DoubleTexts.h"
#include "ui/plan/PlanTexts.h"
#include "ui/plan/PlanViews.h"

namespace texts = double_texts;

namespace {

// 200 points keep a redraw of the largest samples within the window's keystroke budget.
constexpr int kPoints = 200;
constexpr int kValueDecimals = 12;
constexpr int kAsnDecimals = 2;
constexpr int kTableDecimals = 6;
constexpr double kAxisRoom = 1.1;
const QColor kDoubleColour(0x1f, 0x4e, 0x9a);
const QColor kSingleColour(0x55, 0x55, 0x55);

QString Utf8(const char* text) { return QString::fromUtf8(text); }

CurveChart* Chart(const char* name, const char* accessibleName, const QLocale& locale) {
    auto* chart = new CurveChart(name, locale);
    chart->setAccessibleName(Utf8(accessibleName));
    return chart;
}

}  // namespace

QString DoublePlanName(const DoublePlan& plan, const QLocale& locale) {
    return Utf8(texts::kDoublePlanName)
        .arg(locale.toString(plan.n1), locale.toString(plan.c1), locale.toString(plan.r1), locale.toString(plan.n2),
             locale.toString(plan.c2));
}

DoubleTab::DoubleTab(const QLocale& locale, QWidget* parent) : PlanTab(locale, parent) {
    setObjectName(QStringLiteral("Doppel_Ansicht"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Doppel_n1 = PlaceField(grid, 0, 0, "Doppel_n1", texts::kN1Caption, texts::kDefaultN1);
    Doppel_c1 = PlaceField(grid, 0, 2, "Doppel_c1", texts::kC1Caption, texts::kDefaultC1);
    Doppel_r1 = PlaceField(grid, 0, 4, "Doppel_r1", texts::kR1Caption, texts::kDefaultR1);
    Doppel_n2 = PlaceField(grid, 0, 6, "Doppel_n2", texts::kN2Caption, texts::kDefaultN2);
    Doppel_c2 = PlaceField(grid, 0, 8, "Doppel_c2", texts::kC2Caption, texts::kDefaultC2);
    Doppel_Form = PlaceCaptioned(grid, 1, 0, new QComboBox, "Doppel_Form", texts::kShapeCaption);
    grid->addWidget(Doppel_Form, 1, 1, 1, 3);
    Doppel_Form->addItems({Utf8(texts::kSameSize), Utf8(texts::kTwiceSize)});
    Doppel_Suchen = Button("Doppel_Suchen", texts::kSearch);
    grid->addWidget(Doppel_Suchen, 1, 4, 1, 3);
    Doppel_Merken = Button("Doppel_Merken", texts::kRemember);
    grid->addWidget(Doppel_Merken, 1, 7, 1, 3);
    layout->addLayout(grid);
    auto* results = new QGridLayout;
    Doppel_L_AQL = PlaceField(results, 0, 0, "Doppel_L_AQL", texts::kLAqlCaption, "", FieldUse::Result);
    Doppel_L_LQ = PlaceField(results, 0, 2, "Doppel_L_LQ", texts::kLLqCaption, "", FieldUse::Result);
    Doppel_ASN_AQL = PlaceField(results, 0, 4, "Doppel_ASN_AQL", texts::kAsnAqlCaption, "", FieldUse::Result);
    Doppel_ASN_Max = PlaceField(results, 1, 0, "Doppel_ASN_Max", texts::kLargestAsnCaption, "", FieldUse::Result);
    Doppel_Einfachplan = PlaceField(results, 1, 2, "Doppel_Einfachplan", texts::kSingleCaption, "", FieldUse::Result);
    results->addWidget(Doppel_Einfachplan, 1, 3, 1, 3);
    for (QLineEdit* field : {Doppel_L_AQL, Doppel_L_LQ, Doppel_ASN_AQL})
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00,000000000000")) + 16);
    layout->addLayout(results);
    Doppel_Hinweis = new QLabel;
    Doppel_Hinweis->setObjectName(QStringLiteral("Doppel_Hinweis"));
    Doppel_Hinweis->setWordWrap(true);
    layout->addWidget(Doppel_Hinweis);
    Doppel_Kennlinie = Chart("Doppel_Kennlinie", plan_texts::kOcChartName, Locale());
    Doppel_ASN = Chart("Doppel_ASN", texts::kAsnChartName, Locale());
    Doppel_AOQ = Chart("Doppel_AOQ", plan_texts::kAoqChartName, Locale());
    Doppel_ATI = Chart("Doppel_ATI", plan_texts::kAtiChartName, Locale());
    auto* charts = new QGridLayout;
    charts->addWidget(Doppel_Kennlinie, 0, 0);
    charts->addWidget(Doppel_ASN, 0, 1);
    charts->addWidget(Doppel_AOQ, 1, 0);
    charts->addWidget(Doppel_ATI, 1, 1);
    layout->addLayout(charts, 1);
    singleJob_ = new BackgroundJob(this);
    searchJob_ = new BackgroundJob(this);
    for (QLineEdit* field : {Doppel_n1, Doppel_c1, Doppel_r1, Doppel_n2, Doppel_c2})
        connect(field, &QLineEdit::textChanged, this, [this] { Recompute(); });
    connect(Doppel_Suchen, &QPushButton::clicked, this, &DoubleTab::Doppel_SuchenClick);
}

QString DoubleTab::Title() const { return Utf8(texts::kDoubleTitle); }

bool DoubleTab::HasPicture() const { return plan_.has_value(); }

// The four charts in their grid.
void DoubleTab::PaintPicture(QPainter& painter, const QRectF& area) const {
    const QSizeF half(area.width() / 2, area.height() / 2);
    const CurveChart* charts[] = {Doppel_Kennlinie, Doppel_ASN, Doppel_AOQ, Doppel_ATI};
    for (int i = 0; i < 4; ++i) {
        const QPointF corner(area.left() + (i % 2) * half.width(), area.top() + (i / 2) * half.height());
        PaintChart(painter, QRectF(corner, half), charts[i]->Data(), Locale());
    }
}

QString DoubleTab::PrintHeading() const {
    if (!plan_) return {};
    return Utf8(texts::kDoubleTitle) + QStringLiteral(": ") + DoublePlanName(*plan_, Locale());
}

std::optional<TableContents> DoubleTab::Table() const {
    if (!plan_ || curve_.empty()) return std::nullopt;
    TableContents table;
    for (const char* title : texts::kDoubleHeader) table.header << Utf8(title);
    const QLocale& l = Locale();
    for (const DoublePoint& point : curve_) {
        const auto number = [&](double value, double scale) {
            return std::isfinite(value) ? l.toString(value * scale, 'f', kTableDecimals) : Utf8(texts::kNoLot);
        };
        table.rows.push_back({l.toString(point.p * 100, 'f', 4), ValueText(point.accepted, l), number(point.asn, 1),
                              number(point.aoq, 100), number(point.ati, 1)});
    }
    return table;
}

bool DoubleTab::Searching() const { return searchJob_->Running(); }

void DoubleTab::Refresh() {
    single_.reset();
    if (Input()) StartSingle(*Input());
    Recompute();
}

std::optional<DoublePlan> DoubleTab::FieldPlan(QString& fault) const {
    if (Input()) return PlanFromFields(fault);
    fault = Utf8(texts::kSearchNeedsInput);
    return std::nullopt;
}

void DoubleTab::ShowNote(const QString& note) {
    Doppel_Hinweis->setText(note + QLatin1Char('\n') + Utf8(texts::kRule).arg(Locale().toString(kDoubleSearchLimit)));
}

std::optional<DoublePlan> DoubleTab::PlanFromFields(QString& fault) const {
    const QLineEdit* fields[] = {Doppel_n1, Doppel_c1, Doppel_r1, Doppel_n2, Doppel_c2};
    const char* names[] = {"n1", "c1", "r1", "n2", "c2"};
    std::int64_t values[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        values[i] = Locale().toLongLong(fields[i]->text().trimmed(), &ok);
        if (!ok) {
            fault = Utf8(texts::kNotWhole).arg(Utf8(names[i]), QStringLiteral("„%1“").arg(fields[i]->text()));
            return std::nullopt;
        }
    }
    const PlanInput& input = *Input();
    const DoublePlan plan{
        input.plan.model, input.hasLot ? input.plan.lot : 0, values[0], values[1], values[2], values[3], values[4]};
    const DoubleFault check = CheckDoublePlan(plan, ModelNeedsLot(plan.model) || input.hasLot);
    if (check == DoubleFault::None) return plan;
    fault = Utf8(texts::kFaults[static_cast<int>(check)]);
    // Only the samples' limit has a number to fill in.
    if (check == DoubleFault::SamplesTooLarge) fault = fault.arg(Locale().toString(kMaxDoubleSamples));
    return std::nullopt;
}

void DoubleTab::Recompute() {
    if (!IsShown()) return;
    if (!Input()) return ShowNothing(Utf8(texts::kSearchNeedsInput));
    QString fault;
    const std::optional<DoublePlan> plan = PlanFromFields(fault);
    if (!plan) return ShowNothing(fault);
    plan_ = plan;
    const PlanInput& input = *Input();
    const DoubleValues atAql = DoubleValuesAt(*plan, input.aql);
    const DoubleValues atLq = DoubleValuesAt(*plan, input.lq);
    Doppel_L_AQL->setText(ValueText(atAql.accepted, Locale()));
    Doppel_L_LQ->setText(ValueText(atLq.accepted, Locale()));
    Doppel_ASN_AQL->setText(Locale().toString(atAql.asn, 'f', kValueDecimals));
    Doppel_ASN_Max->setText(Locale().toString(LargestAsn(*plan).asn, 'f', kAsnDecimals));
    Doppel_Hinweis->setText(Utf8(texts::kRule).arg(Locale().toString(kDoubleSearchLimit)));
    ShowCurves(*plan, input);
    const QString spoken =
        Utf8(texts::kValuesSpoken).arg(Doppel_L_AQL->text(), Doppel_L_LQ->text(), Doppel_ASN_AQL->text());
    if (spoken != spoken_) AnnounceSettled(*this, spoken);  // once for a number typed digit by digit
    spoken_ = spoken;
    emit contentsChanged();
}

void DoubleTab::ShowNothing(const QString& why) {
    plan_.reset();
    curve_.clear();
    for (QLineEdit* field : {Doppel_L_AQL, Doppel_L_LQ, Doppel_ASN_AQL, Doppel_ASN_Max}) field->clear();
    ChartData empty;
    empty.emptyText = why;
    for (CurveChart* chart : {Doppel_Kennlinie, Doppel_ASN, Doppel_AOQ, Doppel_ATI}) chart->SetData(empty);
    ShowNote(why);
    if (why != spoken_) AnnounceSettled(*this, why);
    spoken_ = why;
    emit contentsChanged();
}

// The double plan's curves, with the single plan's beside them once it is known.
void DoubleTab::ShowCurves(const DoublePlan& plan, const PlanInput& input) {
    const bool withLot = CheckDoublePlan(plan, true) == DoubleFault::None;
    const std::optional<SamplingPlan> single =
        single_ && single_->found ? std::optional<SamplingPlan>({plan.model, plan.lot, single_->n, single_->c})
                                  : std::nullopt;
    double end = std::max(DoubleCurveEnd(plan), input.lq);
    if (single) end = std::max(end, CurveEnd(*single));
    std::vector<double> qualities;
    for (int i = 0; i < kPoints; ++i) qualities.push_back(end * i / (kPoints - 1));
    curve_ = DoubleCurve(plan, qualities, withLot);
    const QString legend = Utf8(texts::kDoubleLegend);
    ChartSeries l{legend, kDoubleColour, Qt::SolidLine, {}}, asn = l, aoq = l, ati = l;
    double asnMax = static_cast<double>(plan.n1 + plan.n2), aoqMax = 0, atiMax = 0;
    for (const DoublePoint& point : curve_) {
        const double x = point.p * 100;
        l.points.emplace_back(x, point.accepted);
        asn.points.emplace_back(x, point.asn);
        if (!withLot) continue;
        aoq.points.emplace_back(x, point.aoq * 100);
        ati.points.emplace_back(x, point.ati);
        aoqMax = std::max(aoqMax, point.aoq * 100);
        atiMax = std::max(atiMax, point.ati);
    }
    std::vector<ChartSeries> ls{l}, asns{asn}, aoqs{aoq}, atis{ati};
    if (single) {
        const QString name = Utf8(texts::kSingleLegend).arg(Locale().toString(single->n), Locale().toString(single->c));
        ChartSeries sl{name, kSingleColour, Qt::DashLine, {}}, sasn = sl, saoq = sl, sati = sl;
        const double n = static_cast<double>(single->n);
        for (const double p : qualities) {
            const double x = p * 100;
            sl.points.emplace_back(x, PlanAcceptance(*single, p));
            if (!withLot || CheckPlan(*single, true) != PlanFault::None) continue;
            saoq.points.emplace_back(x, Aoq(*single, p) * 100);
            sati.points.emplace_back(x, Ati(*single, p));
        }
        sasn.points = {{0, n}, {end * 100, n}};
        asnMax = std::max(asnMax, n);
        ls.push_back(sl);
        asns.push_back(sasn);
        if (!saoq.points.empty()) {
            aoqs.push_back(saoq);
            atis.push_back(sati);
        }
    }
    const QString quality = Utf8(plan_texts::kQualityAxis);
    const double xMax = end * 100;
    Doppel_Kennlinie->SetData(
        {quality, Utf8(texts::kShortAcceptanceAxis), xMax, 1, Utf8(plan_texts::kSymbolL), 4, ls, {}, {}});
    Doppel_ASN->SetData(
        {quality, Utf8(texts::kShortAsnAxis), xMax, asnMax * kAxisRoom, Utf8(texts::kSymbolAsn), 2, asns, {}, {}});
    if (!withLot) {
        ChartData empty;
        empty.emptyText = Utf8(plan_texts::kNeedsLot);
        Doppel_AOQ->SetData(empty);
        Doppel_ATI->SetData(empty);
        return;
    }
    Doppel_AOQ->SetData({quality,
                         Utf8(plan_texts::kAoqAxis),
                         xMax,
                         std::max(aoqMax, 1e-6) * kAxisRoom,
                         Utf8(plan_texts::kSymbolAoq),
                         4,
                         aoqs,
                         {},
                         {}});
    Doppel_ATI->SetData({quality,
                         Utf8(plan_texts::kAtiAxis),
                         xMax,
                         std::max(atiMax, 1.0) * kAxisRoom,
                         Utf8(texts::kSymbolAti),
                         1,
                         atis,
                         {},
                         {}});
}

void DoubleTab::StartSingle(const PlanInput& input) {
    const PlanInput copy = input;
    singleJob_->Start<PlanSearchResult>(
        [copy](const BackgroundJob::Cancelled& cancelled) {
            JobFeedback feedback(cancelled);
            try {
                const SamplingPlan& p = copy.plan;
                return FindPlan(p.model, p.lot, copy.aql, copy.alpha, copy.lq, copy.beta, LongWork(feedback));
            } catch (const CalculationStopped&) {
                return PlanSearchResult{false, 0, 0};
            }
        },
        [this](PlanSearchResult result) {
            single_ = result;
            const QLocale& l = Locale();
            Doppel_Einfachplan->setText(result.found
                                            ? Utf8(texts::kSinglePlan).arg(l.toString(result.n), l.toString(result.c))
                                            : Utf8(texts::kNoSingle).arg(l.toString(kPlanSearchLimit)));
            if (plan_ && Input()) ShowCurves(*plan_, *Input());
        });
}

void DoubleTab::Doppel_SuchenClick() {
    if (!Input() || CheckSearchInput(Input()->plan.model, Input()->plan.lot, Input()->aql, Input()->alpha, Input()->lq,
                                     Input()->beta) != SearchFault::None) {
        Doppel_Hinweis->setText(Utf8(texts::kSearchNeedsInput));
        if (window() != nullptr) Announce(*window(), Doppel_Hinweis->text());
        return;
    }
    const PlanInput input = *Input();
    const DoubleShape shape = Doppel_Form->currentIndex() == 0 ? DoubleShape::SameSize : DoubleShape::TwiceSize;
    Doppel_Hinweis->setText(Utf8(texts::kSearching));
    searchJob_->Start<DoubleSearchResult>(
        [input, shape](const BackgroundJob::Cancelled& cancelled) {
            JobFeedback feedback(cancelled);
            const SamplingPlan& p = input.plan;
            try {
                return FindDoublePlan(p.model, input.hasLot ? p.lot : 0, input.aql, input.alpha, input.lq, input.beta,
                                      shape, LongWork(feedback));
            } catch (const CalculationStopped&) {
                return DoubleSearchResult{false, {}, 0};
            }
        },
        [this](DoubleSearchResult result) {
            const QLocale& l = Locale();
            if (!result.found) {
                const QString none = Utf8(texts::kNotFound).arg(l.toString(kDoubleSearchLimit));
                Doppel_Hinweis->setText(none);
                if (window() != nullptr) Announce(*window(), none);
                emit searchDone();
                return;
            }
            const DoublePlan& plan = result.plan;
            Doppel_n1->setText(l.toString(plan.n1));
            Doppel_c1->setText(l.toString(plan.c1));
            Doppel_r1->setText(l.toString(plan.r1));
            Doppel_n2->setText(l.toString(plan.n2));
            Doppel_c2->setText(l.toString(plan.c2));
            const QString single = single_ && single_->found ? l.toString(single_->n) : Utf8(texts::kNoLot);
            const QString found =
                Utf8(texts::kFound)
                    .arg(l.toString(plan.n1), l.toString(plan.c1), l.toString(plan.r1), l.toString(plan.n2),
                         l.toString(plan.c2), l.toString(result.largestAsn, 'f', kAsnDecimals), single);
            ShowNote(found);
            if (window() != nullptr) Announce(*window(), found);
            spoken_ = found;
            emit searchDone();
        });
}
