// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke in the window "Prüfplan" against the bare characteristic of 400 points in the
// same run: "ratio" is the window's time over the curve's, the time shown the window's own.
// BM_Keystroke is what a key costs the GUI thread: it checks the fields, works out the risks and
// repaints the characteristic from the curves it has, while the new ones are worked out beside
// the window. BM_KeyToCurves waits until they have come and are painted. The other view's
// curves wait until it is shown; the table of values is worked out beside the window.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>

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
// The textbook plan, the largest samples that the curves are drawn for while typing, and those
// in a lot of 10^7 (a hypergeometric comparison curve beside the binomial plan).
constexpr Case kCases[] = {
    {PlanModel::Binomial, 2000, 89, 2},
    {PlanModel::Binomial, 2000000, 1000000, 10000},
    {PlanModel::Hypergeometric, 2000000, 1000000, 10000},
    {PlanModel::Poisson, 2000000, 1000000, 10000},
    {PlanModel::Binomial, 10000000, 1000000, 10000},
};

// Types c and c + 1 in turns, with the other models' curves beside the plan's; `settle` waits
// for the new curves before the chart is painted.
void Keystrokes(benchmark::State& state, bool settle) {
    App();
    const Case& plan = kCases[state.range(0)];
    FormPruefplan window(QLocale(QLocale::German, QLocale::Germany), nullptr);
    window.resize(1000, 680);
    window.Fill({plan.model, plan.lot, plan.n, plan.c, 0.01});
    window.Plan_Vergleich->setChecked(true);
    const SamplingPlan curvePlan{plan.model, plan.lot, plan.n, plan.c};
    QSignalSpy ready(&window, &FormPruefplan::viewsReady);
    bool raised = false;
    Paired(
        state, [&] { benchmark::DoNotOptimize(OcCurve(curvePlan, 400)); },
        [&] {
            raised = !raised;
            window.Plan_c->setText(QString::number(plan.c + (raised ? 1 : 0)));
            if (settle && !ready.wait(60000)) state.SkipWithError("the curves did not come");
            benchmark::DoNotOptimize(window.Plan_Kennlinie->grab());
        });
}

void BM_Keystroke(benchmark::State& state) { Keystrokes(state, false); }
void BM_KeyToCurves(benchmark::State& state) { Keystrokes(state, true); }
BENCHMARK(BM_Keystroke)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyToCurves)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
