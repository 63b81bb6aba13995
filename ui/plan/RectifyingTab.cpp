// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/RectifyingTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "plan/Quality.h"
#include "ui/common/Accessibility.h"
#include "ui/common/BackgroundJob.h"
#include "ui/common/Controls.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/DoubleTexts.h"
#include "ui/plan/PlanTexts.h"

namespace texts = double_texts;

namespace {

constexpr int kPoints = 200;
constexpr int kAtiDecimals = 2;
constexpr int kAoqlDecimals = 4;
constexpr double kAxisRoom = 1.1;
const QColor kCurveColour(0x1f, 0x4e, 0x9a);

QString Utf8(const char* text) { return QString::fromUtf8(text); }

std::optional<double> Percent(const QLineEdit* field, const QLocale& locale) {
    return DecimalFromText(field->text().trimmed().toStdString(), locale.decimalPoint().toStdString(), -2);
}

}  // namespace

RectifyingTab::RectifyingTab(const QLocale& locale, QWidget* parent) : PlanTab(locale, parent) {
    setObjectName(QStringLiteral("Aussort_Ansicht"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Aussort_p = PlaceField(grid, 0, 0, "Aussort_p", texts::kAverageCaption, texts::kDefaultAverage);
    Aussort_Ziel = PlaceCaptioned(grid, 0, 2, new QComboBox, "Aussort_Ziel", texts::kGoalCaption);
    Aussort_Ziel->addItems({Utf8(texts::kGoalTolerance), Utf8(texts::kGoalOutgoing)});
    Aussort_Grenze = PlaceField(grid, 1, 0, "Aussort_Grenze", texts::kLimitCaption, texts::kDefaultLimit);
    Aussort_Finden = Button("Aussort_Finden", texts::kFind);
    grid->addWidget(Aussort_Finden, 1, 2, 1, 2);
    Aussort_n = PlaceField(grid, 2, 0, "Aussort_n", texts::kRectifyingNCaption, "", FieldUse::Result);
    Aussort_c = PlaceField(grid, 2, 2, "Aussort_c", texts::kRectifyingCCaption, "", FieldUse::Result);
    Aussort_ATI = PlaceField(grid, 3, 0, "Aussort_ATI", texts::kRectifyingAtiCaption, "", FieldUse::Result);
    Aussort_AOQL = PlaceField(grid, 3, 2, "Aussort_AOQL", texts::kRectifyingAoqlCaption, "", FieldUse::Result);
    layout->addLayout(grid);
    Aussort_Hinweis = new QLabel(Utf8(texts::kRectifyingRule).arg(Locale().toString(kRectifyingLimit)));
    Aussort_Hinweis->setObjectName(QStringLiteral("Aussort_Hinweis"));
    Aussort_Hinweis->setWordWrap(true);
    layout->addWidget(Aussort_Hinweis);
    auto* charts = new QHBoxLayout;
    Aussort_AOQ = new CurveChart("Aussort_AOQ", Locale());
    Aussort_AOQ->setAccessibleName(Utf8(plan_texts::kAoqChartName));
    Aussort_ATI_Kurve = new CurveChart("Aussort_ATI_Kurve", Locale());
    Aussort_ATI_Kurve->setAccessibleName(Utf8(plan_texts::kAtiChartName));
    charts->addWidget(Aussort_AOQ);
    charts->addWidget(Aussort_ATI_Kurve);
    layout->addLayout(charts, 1);
    job_ = new BackgroundJob(this);
    connect(Aussort_Finden, &QPushButton::clicked, this, &RectifyingTab::Aussort_FindenClick);
}

QString RectifyingTab::Title() const { return Utf8(texts::kRectifyingTitle); }

bool RectifyingTab::HasPicture() const { return found_.has_value() && found_->found; }

void RectifyingTab::PaintPicture(QPainter& painter, const QRectF& area) const {
    const QRectF left(area.topLeft(), QSizeF(area.width() / 2, area.height()));
    PaintChart(painter, left, Aussort_AOQ->Data(), Locale());
    PaintChart(painter, left.translated(area.width() / 2, 0), Aussort_ATI_Kurve->Data(), Locale());
}

QString RectifyingTab::PrintHeading() const { return Aussort_Hinweis->text().section(QLatin1Char('\n'), 0, 0); }

bool RectifyingTab::Searching() const { return job_->Running(); }

// A new plan or lot makes the plan found stale.
void RectifyingTab::Refresh() {
    job_->Cancel();
    found_.reset();
    for (QLineEdit* field : {Aussort_n, Aussort_c, Aussort_ATI, Aussort_AOQL}) field->clear();
    ChartData empty;
    empty.emptyText = Utf8(texts::kRectifyingRule).arg(Locale().toString(kRectifyingLimit));
    Aussort_AOQ->SetData(empty);
    Aussort_ATI_Kurve->SetData(empty);
    emit contentsChanged();
}

std::optional<RectifyingInput> RectifyingTab::InputFromFields(QString& fault) const {
    if (!Input() || !Input()->hasLot) {
        fault = Utf8(texts::kRectifyingNeedsLot);
        return std::nullopt;
    }
    const std::optional<double> average = Percent(Aussort_p, Locale());
    if (!average) {
        fault = Utf8(texts::kNotANumber).arg(QStringLiteral("p̄"), Aussort_p->text());
        return std::nullopt;
    }
    const bool outgoing = Aussort_Ziel->currentIndex() == 1;
    const std::optional<double> limit = Percent(Aussort_Grenze, Locale());
    if (outgoing && !limit) {
        fault =
            Utf8(texts::kNotANumber).arg(Utf8(texts::kLimitCaption).remove(QLatin1Char(':')), Aussort_Grenze->text());
        return std::nullopt;
    }
    const PlanInput& in = *Input();
    const RectifyingInput input{in.plan.model,
                                in.plan.lot,
                                *average,
                                outgoing ? RectifyingGoal::OutgoingLimit : RectifyingGoal::LotTolerance,
                                in.lq,
                                in.beta,
                                outgoing ? *limit : 0};
    const RectifyingFault check = CheckRectifyingInput(input);
    if (check == RectifyingFault::None) return input;
    fault = Utf8(texts::kRectifyingFaults[static_cast<int>(check)]);
    return std::nullopt;
}

void RectifyingTab::Say(const QString& text) {
    Aussort_Hinweis->setText(text + QLatin1Char('\n') +
                             Utf8(texts::kRectifyingRule).arg(Locale().toString(kRectifyingLimit)));
    if (window() != nullptr) Announce(*window(), text);
}

void RectifyingTab::Aussort_FindenClick() {
    QString fault;
    const std::optional<RectifyingInput> input = InputFromFields(fault);
    if (!input) return Say(fault);
    Say(Utf8(texts::kRectifyingSearching));
    const RectifyingInput copy = *input;
    job_->Start<RectifyingResult>(
        [copy](const BackgroundJob::Cancelled& cancelled) {
            JobFeedback feedback(cancelled);
            try {
                return FindRectifyingPlan(copy, LongWork(feedback));
            } catch (const CalculationStopped&) {
                return RectifyingResult{false, {}, 0, 0};
            }
        },
        [this](RectifyingResult result) { ShowFound(result); });
}

void RectifyingTab::ShowFound(const RectifyingResult& result) {
    found_ = result;
    const QLocale& l = Locale();
    if (!result.found) {
        Say(Utf8(texts::kRectifyingNone).arg(l.toString(kRectifyingLimit)));
        emit searchDone();
        return;
    }
    const SamplingPlan& plan = result.plan;
    Aussort_n->setText(l.toString(plan.n));
    Aussort_c->setText(l.toString(plan.c));
    Aussort_ATI->setText(l.toString(result.ati, 'f', kAtiDecimals));
    Aussort_AOQL->setText(l.toString(result.aoql * 100, 'f', kAoqlDecimals));
    const QString quality = Utf8(plan_texts::kQualityAxis);
    ChartSeries aoq{
        Utf8(texts::kSinglePlan).arg(l.toString(plan.n), l.toString(plan.c)), kCurveColour, Qt::SolidLine, {}};
    ChartSeries ati = aoq;
    double aoqMax = 0;
    for (const CurvePoint& point : AoqCurve(plan, kPoints)) {
        aoq.points.emplace_back(point.p * 100, point.value * 100);
        aoqMax = std::max(aoqMax, point.value * 100);
    }
    for (const CurvePoint& point : AtiCurve(plan, kPoints)) ati.points.emplace_back(point.p * 100, point.value);
    const double xMax = aoq.points.empty() ? 1 : aoq.points.back().x();
    Aussort_AOQ->SetData({quality,
                          Utf8(plan_texts::kAoqAxis),
                          xMax,
                          std::max(aoqMax, 1e-6) * kAxisRoom,
                          Utf8(plan_texts::kSymbolAoq),
                          4,
                          {aoq},
                          {},
                          {}});
    Aussort_ATI_Kurve->SetData({quality,
                                Utf8(plan_texts::kAtiAxis),
                                xMax,
                                static_cast<double>(plan.lot) * kAxisRoom,
                                Utf8(texts::kSymbolAti),
                                1,
                                {ati},
                                {},
                                {}});
    Say(Utf8(texts::kRectifyingFound)
            .arg(Aussort_n->text(), Aussort_c->text(), Aussort_ATI->text(), Aussort_AOQL->text()));
    emit contentsChanged();
    emit searchDone();
}
