// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke in the window "Prüfplan" against the bare characteristic of 400 points in the
// same run: "ratio" is the window's time over the curve's, the time shown the window's own.
// A keystroke checks the fields, works out the risks and paints the characteristic with its
// curves; the other view's curves wait until it is shown, and the table is left out (it is
// worked out beside the window).
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPixmap>

#include "bench/BenchApplication.h"
#include "bench/PairedTiming.h"
#include "plan/SamplingPlan.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/PlanWindow.h"

namespace {

struct Case {
    PlanModel model;
    std::int64_t lot, n, c;
};
// The textbook plan, and the largest samples that the curves are drawn for while typing.
constexpr Case kCases[] = {
    {PlanModel::Binomial, 2000, 89, 2},
    {PlanModel::Binomial, 2000000, 1000000, 10000},
    {PlanModel::Hypergeometric, 2000000, 1000000, 10000},
    {PlanModel::Poisson, 2000000, 1000000, 10000},
};

void BM_Keystroke(benchmark::State& state) {
    App();
    const Case& plan = kCases[state.range(0)];
    FormPruefplan window(QLocale(QLocale::German, QLocale::Germany), nullptr);
    window.resize(1000, 680);
    window.Fill({plan.model, plan.lot, plan.n, plan.c, 0.01});
    const SamplingPlan curvePlan{plan.model, plan.lot, plan.n, plan.c};
    bool raised = false;
    Paired(
        state, [&] { benchmark::DoNotOptimize(OcCurve(curvePlan, 400)); },
        [&] {
            raised = !raised;
            window.Plan_c->setText(QString::number(plan.c + (raised ? 1 : 0)));
            benchmark::DoNotOptimize(window.Plan_Kennlinie->grab());
        });
}
BENCHMARK(BM_Keystroke)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
