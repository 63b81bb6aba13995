// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/CompareTab.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <variant>

#include "ui/common/Accessibility.h"
#include "ui/common/Controls.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/DoubleTab.h"
#include "ui/plan/DoubleTexts.h"
#include "ui/plan/PlanTexts.h"
#include "ui/plan/PlanViews.h"

namespace texts = double_texts;

namespace {

constexpr int kPoints = 200;
constexpr int kColumnWidth = 200;
constexpr int kAoqlDecimals = 6;
constexpr int kAsnDecimals = 2;
// One colour a plan, in the order remembered.
const std::array<QColor, CompareTab::kMaxPlans> kPlanColours = {QColor(0x1f, 0x4e, 0x9a), QColor(0xc0, 0x39, 0x2b),
                                                                QColor(0x2e, 0x7d, 0x32), QColor(0xe6, 0x7e, 0x22)};
const QColor kMarkColour(0x55, 0x55, 0x55);

QString Utf8(const char* text) { return QString::fromUtf8(text); }

bool SamePlan(const SamplingPlan& a, const SamplingPlan& b) {
    return std::tie(a.model, a.lot, a.n, a.c) == std::tie(b.model, b.lot, b.n, b.c);
}
bool SamePlan(const DoublePlan& a, const DoublePlan& b) {
    return std::tie(a.model, a.lot, a.n1, a.c1, a.r1, a.n2, a.c2) ==
           std::tie(b.model, b.lot, b.n1, b.c1, b.r1, b.n2, b.c2);
}
bool SamePlan(const SamplingPlan&, const DoublePlan&) { return false; }
bool SamePlan(const DoublePlan&, const SamplingPlan&) { return false; }

// What the chart and the table show of a plan at the window's qualities.
struct Figures {
    std::vector<QPointF> curve;  // p in %, L(p)
    double lAql, alpha, lLq, beta;
    double aoql;  // NaN without a lot
    QString asn;
};

Figures FiguresOf(const SamplingPlan& plan, bool hasLot, const PlanInput& input, const QLocale& locale) {
    Figures figures;
    for (const CurvePoint& point : OcCurve(plan, kPoints)) figures.curve.emplace_back(point.p * 100, point.value);
    const PlanRisks risks = RisksOf(plan, input.aql, input.alpha, input.lq, input.beta);
    figures.lAql = risks.lAql, figures.alpha = risks.alpha, figures.lLq = risks.lLq, figures.beta = risks.beta;
    const bool withLot = hasLot && CheckPlan(plan, true) == PlanFault::None;
    figures.aoql = withLot ? AoqMaximum(plan).aoql : std::numeric_limits<double>::quiet_NaN();
    figures.asn = locale.toString(plan.n);
    return figures;
}

Figures FiguresOf(const DoublePlan& plan, bool, const PlanInput& input, const QLocale& locale) {
    Figures figures;
    const double end = DoubleCurveEnd(plan);
    std::vector<double> qualities;
    for (int i = 0; i < kPoints; ++i) qualities.push_back(end * i / (kPoints - 1));
    for (const DoublePoint& point : DoubleCurve(plan, qualities, false))
        figures.curve.emplace_back(point.p * 100, point.accepted);
    const DoubleValues atAql = DoubleValuesAt(plan, input.aql);
    figures.lAql = atAql.accepted, figures.alpha = atAql.rejected;
    figures.lLq = figures.beta = DoubleValuesAt(plan, input.lq).accepted;
    // The tab "Doppelplan" gives a plan its lot only where the window has one.
    figures.aoql = DoubleAoqMaximum(plan).aoql;
    figures.asn = locale.toString(atAql.asn, 'f', kAsnDecimals);
    return figures;
}

}  // namespace

CompareTab::CompareTab(const QLocale& locale, QWidget* parent) : PlanTab(locale, parent) {
    setObjectName(QStringLiteral("Vergleich_Ansicht"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* column = new QVBoxLayout;
    Vergleich_Merken = Button("Vergleich_Merken", texts::kRemember);
    Vergleich_Doppelplan = Button("Vergleich_Doppelplan", texts::kRememberDouble);
    Vergleich_Doppelplan->setEnabled(false);
    Vergleich_Entfernen = Button("Vergleich_Entfernen", texts::kRemove);
    Vergleich_Entfernen->setEnabled(false);
    Vergleich_Liste = new QListWidget;
    Vergleich_Liste->setObjectName(QStringLiteral("Vergleich_Liste"));
    Vergleich_Liste->setAccessibleName(Utf8(texts::kListName));
    Vergleich_Hinweis = new QLabel;
    Vergleich_Hinweis->setObjectName(QStringLiteral("Vergleich_Hinweis"));
    Vergleich_Hinweis->setWordWrap(true);
    for (QWidget* widget : std::initializer_list<QWidget*>{Vergleich_Merken, Vergleich_Doppelplan, Vergleich_Liste,
                                                           Vergleich_Entfernen, Vergleich_Hinweis}) {
        widget->setMaximumWidth(kColumnWidth);
        column->addWidget(widget);
    }
    column->addStretch();
    top->addLayout(column);
    Vergleich_Kennlinie = new CurveChart("Vergleich_Kennlinie", Locale());
    Vergleich_Kennlinie->setAccessibleName(Utf8(texts::kCompareChartName));
    top->addWidget(Vergleich_Kennlinie, 1);
    layout->addLayout(top, 1);
    model_ = new TableModel(this);
    Vergleich_Tabelle = new QTableView;
    Vergleich_Tabelle->setObjectName(QStringLiteral("Vergleich_Tabelle"));
    Vergleich_Tabelle->setAccessibleName(Utf8(texts::kTableName));
    Vergleich_Tabelle->setModel(model_);
    Vergleich_Tabelle->verticalHeader()->hide();
    Vergleich_Tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Vergleich_Tabelle->setMaximumHeight(150);
    layout->addWidget(Vergleich_Tabelle);
    connect(Vergleich_Merken, &QPushButton::clicked, this, &CompareTab::Vergleich_MerkenClick);
    connect(Vergleich_Doppelplan, &QPushButton::clicked, this, &CompareTab::Vergleich_DoppelplanClick);
    connect(Vergleich_Entfernen, &QPushButton::clicked, this, &CompareTab::Vergleich_EntfernenClick);
}

void CompareTab::SetDoubleSource(const DoubleTab* source) {
    doubleSource_ = source;
    Vergleich_Doppelplan->setEnabled(source != nullptr);
}

QString CompareTab::Title() const { return Utf8(texts::kCompareTitle); }

bool CompareTab::HasPicture() const { return !plans_.empty() && Input().has_value(); }

void CompareTab::PaintPicture(QPainter& painter, const QRectF& area) const {
    PaintChart(painter, area, Vergleich_Kennlinie->Data(), Locale());
}

QString CompareTab::PrintHeading() const {
    QStringList names;
    for (const Remembered& entry : plans_) names << NameOf(entry);
    return Utf8(texts::kCompareTitle) + QStringLiteral(": ") + names.join(QStringLiteral("; "));
}

std::optional<TableContents> CompareTab::Table() const {
    if (plans_.empty()) return std::nullopt;
    return model_->Contents();
}

QString CompareTab::NameOf(const Remembered& entry) const {
    if (const auto* twice = std::get_if<DoublePlan>(&entry.plan)) return DoublePlanName(*twice, Locale());
    const SamplingPlan& plan = std::get<SamplingPlan>(entry.plan);
    return Utf8(texts::kPlanName).arg(Locale().toString(plan.n), Locale().toString(plan.c));
}

void CompareTab::Say(const QString& text) {
    Vergleich_Hinweis->setText(text);
    if (window() != nullptr) Announce(*window(), text);
}

void CompareTab::Vergleich_MerkenClick() {
    if (!Input()) return Say(Utf8(texts::kCompareNoQualities));
    Remember({Input()->plan, Input()->hasLot});
}

void CompareTab::Vergleich_DoppelplanClick() {
    if (doubleSource_ == nullptr) return;
    QString fault;
    const std::optional<DoublePlan> plan = doubleSource_->FieldPlan(fault);
    if (!plan) return Say(fault);
    Remember({*plan, plan->lot > 0});
}

void CompareTab::Remember(const Remembered& entry) {
    if (static_cast<int>(plans_.size()) >= kMaxPlans) return Say(Utf8(texts::kListFull));
    const auto same = [&](const Remembered& other) {
        return std::visit([](const auto& a, const auto& b) { return SamePlan(a, b); }, other.plan, entry.plan);
    };
    if (std::any_of(plans_.begin(), plans_.end(), same)) return Say(Utf8(texts::kAlreadyListed).arg(NameOf(entry)));
    plans_.push_back(entry);
    ShowList();
    Vergleich_Liste->setCurrentRow(static_cast<int>(plans_.size()) - 1);
    Say(Utf8(texts::kRemembered).arg(NameOf(entry)).arg(plans_.size()));
}

void CompareTab::Vergleich_EntfernenClick() {
    const int row = Vergleich_Liste->currentRow();
    if (row < 0 || row >= static_cast<int>(plans_.size())) return;
    const QString name = NameOf(plans_[static_cast<std::size_t>(row)]);
    plans_.erase(plans_.begin() + row);
    ShowList();
    Vergleich_Liste->setCurrentRow(std::min(row, static_cast<int>(plans_.size()) - 1));
    Say(Utf8(texts::kRemoved).arg(name).arg(plans_.size()));
}

// The list with each plan's colour, then the chart and the table at the window's qualities.
void CompareTab::ShowList() {
    Vergleich_Liste->clear();
    for (std::size_t i = 0; i < plans_.size(); ++i) {
        auto* item = new QListWidgetItem(NameOf(plans_[i]), Vergleich_Liste);
        item->setForeground(kPlanColours[i]);
        QPixmap swatch(12, 12);
        swatch.fill(kPlanColours[i]);
        item->setIcon(QIcon(swatch));
    }
    Vergleich_Entfernen->setEnabled(!plans_.empty());
    Refresh();
    emit contentsChanged();
}

void CompareTab::Refresh() {
    ChartData chart;
    chart.xTitle = Utf8(plan_texts::kQualityAxis);
    chart.yTitle = Utf8(plan_texts::kAcceptanceAxis);
    chart.ySymbol = Utf8(plan_texts::kSymbolL);
    TableContents table;
    for (const char* title : texts::kCompareHeader) table.header << Utf8(title);
    if (plans_.empty() || !Input()) {
        chart.emptyText = Utf8(plans_.empty() ? texts::kCompareEmpty : texts::kCompareNoQualities);
        Vergleich_Kennlinie->SetData(chart);
        model_->SetContents(table);
        return;
    }
    const PlanInput& input = *Input();
    chart.xMax = input.lq * 100;
    for (std::size_t i = 0; i < plans_.size(); ++i) {
        const Remembered& entry = plans_[i];
        const Figures figures =
            std::visit([&](const auto& plan) { return FiguresOf(plan, entry.hasLot, input, Locale()); }, entry.plan);
        ChartSeries series{NameOf(entry), kPlanColours[i], Qt::SolidLine, {}};
        series.points = figures.curve;
        if (!figures.curve.empty()) chart.xMax = std::max(chart.xMax, figures.curve.back().x());
        chart.series.push_back(series);
        const QString aoql =
            std::isnan(figures.aoql) ? Utf8(texts::kNoLot) : Locale().toString(figures.aoql * 100, 'f', kAoqlDecimals);
        table.rows.push_back({NameOf(entry), ValueText(figures.lAql, Locale()), ValueText(figures.alpha, Locale()),
                              ValueText(figures.lLq, Locale()), ValueText(figures.beta, Locale()), aoql,
                              figures.asn});
        if (i == 0)
            chart.marks = {
                {ChartMark::Kind::Point, input.aql * 100, figures.lAql, 0, {}, Utf8(plan_texts::kAqlMark), kMarkColour},
                {ChartMark::Kind::Point, input.lq * 100, figures.lLq, 0, {}, Utf8(plan_texts::kLqMark), kMarkColour}};
    }
    Vergleich_Kennlinie->SetData(chart);
    model_->SetContents(table);
}
