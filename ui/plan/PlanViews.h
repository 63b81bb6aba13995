// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <functional>
#include <optional>

#include "plan/SamplingPlan.h"
#include "ui/common/Table.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/PlanInput.h"

// What the window's views show of a checked plan: the curves, their marks, the table and the
// sentences, as plain values built from the plan library's numbers.

struct ViewInput {
    PlanInput input;
    std::optional<double> marked;  // the quality brought from the calculator page, a fraction
    bool compare = false;          // the other models' curves beside the plan's
    QLocale locale;
};

// The points per curve: enough for a smooth line at any window size.
inline constexpr int kCurvePoints = 400;

// The model's name as the drop-down list shows it.
QString ModelName(PlanModel model);

// A number in the window's locale: up to six significant digits.
QString Short(double value, const QLocale& locale);
// A number the user typed, or one that must not seem to be another: the fifteen significant
// digits a double holds, without the noise of its last bits and, below 10^15, without an exponent.
QString AllDigits(double value, const QLocale& locale);
// A probability in the calculator's twelve-decimal text.
QString ValueText(double value, const QLocale& locale);

// Whether the rectifying views have a lot to work with.
bool HasRectifying(const PlanInput& input);

ChartData OcChartData(const ViewInput& view);
ChartData AtiChartData(const ViewInput& view);

// What the rectifying view shows, from one search for the AOQL: the AOQ chart with its level,
// the AOQL in percent to ten significant digits with the quality where it lies (empty without
// a lot), and the AOQ chart's description for screen readers.
struct RectifyingViewData {
    ChartData aoq;
    QString aoql;
    QString aoqDescription;
};
RectifyingViewData RectifyingView(const ViewInput& view);

// The table of values; AOQ and ATI only with a lot. At the curve's own qualities, from the
// library's curves: as quick as they are.
TableContents CurveTable(const ViewInput& view);
// From 0 by `step` (in percent) to the end of the axis, one quality at a time, which in the
// largest plans takes long: `cancelled` is asked before every row, and true drops the table.
std::optional<TableContents> StepTable(const ViewInput& view, double step, const std::function<bool()>& cancelled);

// The risks in words: whether the plan meets both, or which one it misses and by how much.
QString RiskVerdict(const PlanRisks& risks, const PlanInput& input, const QLocale& locale);

// The curve's description for screen readers: the plan and its two risks in a sentence.
QString OcDescription(const PlanRisks& risks, const PlanInput& input, const QLocale& locale);
// A warning where the Poisson model stands far from the binomial one it approximates: their L
// differ by more than 0,02 somewhere on the curve; empty elsewhere.
QString PoissonFarText(const PlanInput& input, const QLocale& locale);
QString AtiDescription(const PlanInput& input);

// Beside AQL or LQ in the hypergeometric model: the lot's defectives at that quality.
QString DefectivesText(const PlanInput& input, double quality, const QLocale& locale);
