// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/CompareTab.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "ui/common/Accessibility.h"
#include "ui/common/Controls.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/DoubleTexts.h"
#include "ui/plan/PlanTexts.h"
#include "ui/plan/PlanViews.h"

namespace texts = double_texts;

namespace {

constexpr int kPoints = 200;
constexpr int kColumnWidth = 200;
constexpr int kAoqlDecimals = 6;
// One colour a plan, in the order remembered.
const std::array<QColor, CompareTab::kMaxPlans> kPlanColours = {QColor(0x1f, 0x4e, 0x9a), QColor(0xc0, 0x39, 0x2b),
                                                                QColor(0x2e, 0x7d, 0x32), QColor(0xe6, 0x7e, 0x22)};
const QColor kMarkColour(0x55, 0x55, 0x55);

QString Utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

CompareTab::CompareTab(const QLocale& locale, QWidget* parent) : PlanTab(locale, parent) {
    setObjectName(QStringLiteral("Vergleich_Ansicht"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* column = new QVBoxLayout;
    Vergleich_Merken = Button("Vergleich_Merken", texts::kRemember);
    Vergleich_Entfernen = Button("Vergleich_Entfernen", texts::kRemove);
    Vergleich_Entfernen->setEnabled(false);
    Vergleich_Liste = new QListWidget;
    Vergleich_Liste->setObjectName(QStringLiteral("Vergleich_Liste"));
    Vergleich_Liste->setAccessibleName(Utf8(texts::kListName));
    Vergleich_Hinweis = new QLabel;
    Vergleich_Hinweis->setObjectName(QStringLiteral("Vergleich_Hinweis"));
    Vergleich_Hinweis->setWordWrap(true);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{Vergleich_Merken, Vergleich_Liste, Vergleich_Entfernen, Vergleich_Hinweis}) {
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
    connect(Vergleich_Entfernen, &QPushButton::clicked, this, &CompareTab::Vergleich_EntfernenClick);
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
    return Utf8(texts::kPlanName).arg(Locale().toString(entry.plan.n), Locale().toString(entry.plan.c));
}

void CompareTab::Say(const QString& text) {
    Vergleich_Hinweis->setText(text);
    if (window() != nullptr) Announce(*window(), text);
}

void CompareTab::Vergleich_MerkenClick() {
    if (!Input()) return Say(Utf8(texts::kCompareNoQualities));
    if (static_cast<int>(plans_.size()) >= kMaxPlans) return Say(Utf8(texts::kListFull));
    const Remembered entry{Input()->plan, Input()->hasLot};
    const auto same = [&](const Remembered& other) {
        return other.plan.model == entry.plan.model && other.plan.lot == entry.plan.lot &&
               other.plan.n == entry.plan.n && other.plan.c == entry.plan.c;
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
    double end = input.lq;
    for (const Remembered& entry : plans_) end = std::max(end, CurveEnd(entry.plan));
    chart.xMax = end * 100;
    for (std::size_t i = 0; i < plans_.size(); ++i) {
        const Remembered& entry = plans_[i];
        ChartSeries series{NameOf(entry), kPlanColours[i], Qt::SolidLine, {}};
        for (const CurvePoint& point : OcCurve(entry.plan, kPoints))
            series.points.emplace_back(point.p * 100, point.value);
        chart.series.push_back(series);
        const PlanRisks risks = RisksOf(entry.plan, input.aql, input.alpha, input.lq, input.beta);
        const bool withLot = entry.hasLot && CheckPlan(entry.plan, true) == PlanFault::None;
        const QString aoql =
            withLot ? Locale().toString(AoqMaximum(entry.plan).aoql * 100, 'f', kAoqlDecimals) : Utf8(texts::kNoLot);
        table.rows.push_back({NameOf(entry), ValueText(risks.lAql, Locale()), ValueText(risks.alpha, Locale()),
                              ValueText(risks.lLq, Locale()), ValueText(risks.beta, Locale()), aoql,
                              Locale().toString(entry.plan.n)});
    }
    const double lAql = chart.series.front().points.empty() ? 0 : PlanAcceptance(plans_.front().plan, input.aql);
    const double lLq = PlanAcceptance(plans_.front().plan, input.lq);
    chart.marks = {{ChartMark::Kind::Point, input.aql * 100, lAql, 0, {}, Utf8(plan_texts::kAqlMark), kMarkColour},
                   {ChartMark::Kind::Point, input.lq * 100, lLq, 0, {}, Utf8(plan_texts::kLqMark), kMarkColour}};
    Vergleich_Kennlinie->SetData(chart);
    model_->SetContents(table);
}
