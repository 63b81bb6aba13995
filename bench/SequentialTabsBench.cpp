// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke in the window "Prüfplan" while the tab "Sequenzplan" is shown, against the single
// plan's characteristic of as many points in the same run: "ratio" is the keystroke's time over
// the curve's, the time shown the keystroke's own. The keystroke checks the fields, designs the
// sequential plan (the single plan's search included), draws Wald's curves and paints both
// charts; the exact values are worked out beside the window and are not in it (each keystroke
// drops the last one's). Cases: the lesson's
// protection, and the largest plan (single plan n = 91488, truncated at 274464).
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>

#include "bench/BenchApplication.h"
#include "bench/PairedTiming.h"
#include "plan/SamplingPlan.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/PlanWindow.h"
#include "ui/plan/SequentialPlanTab.h"

namespace {

struct Case {
    const char* aql;
    const char* lq;
    double aqlShare, lqShare;
};
constexpr Case kCases[] = {{"1", "6", 0.01, 0.06}, {"0,01", "0,022", 0.0001, 0.00022}};
constexpr int kPoints = 61;

void BM_SequentialKeystroke(benchmark::State& state) {
    App();
    const Case& protection = kCases[state.range(0)];
    FormPruefplan window(QLocale(QLocale::German, QLocale::Germany), nullptr);
    window.resize(1000, 680);
    window.show();
    window.Plan_AQL->setText(QString::fromLatin1(protection.aql));
    window.Plan_LQ->setText(QString::fromLatin1(protection.lq));
    auto* tab = window.findChild<SequentialPlanTab*>();
    window.Plan_Ansichten->setCurrentWidget(tab);
    const PlanSearchResult single =
        FindPlan(PlanModel::Binomial, 0, protection.aqlShare, 0.05, protection.lqShare, 0.10);
    const SamplingPlan curvePlan{PlanModel::Binomial, 0, single.n, single.c};
    bool raised = false;
    Paired(
        state, [&] { benchmark::DoNotOptimize(OcCurve(curvePlan, kPoints)); },
        [&] {
            QApplication::processEvents();  // the dropped computations' ends
            raised = !raised;
            window.Plan_alpha->setText(raised ? QStringLiteral("0,050") : QStringLiteral("0,05"));
            benchmark::DoNotOptimize(tab->grab());
        });
    state.counters["single_n"] = static_cast<double>(single.n);
}
BENCHMARK(BM_SequentialKeystroke)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
