// SPDX-License-Identifier: GPL-3.0-or-later
// One choice in the tab "Normplan" against the bare characteristic of 400 points in the same run:
// "ratio" is the tab's time over the curve's, the time shown the tab's own. A choice looks the
// plan up, follows its arrows, works out L and ASN at 101 qualities and paints both charts; the
// heaviest case is the multiple plan of the largest lots (letter R, seven stages of 500 to 800).
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>

#include "bench/BenchApplication.h"
#include "bench/PairedTiming.h"
#include "plan/SamplingPlan.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/NormTab.h"
#include "ui/plan/PlanWindow.h"

namespace {

void BM_NormChoice(benchmark::State& state) {
    App();
    FormPruefplan window(QLocale(QLocale::German, QLocale::Germany), nullptr);
    window.resize(1000, 680);
    window.show();
    auto* tab = window.findChild<NormTab*>();
    window.Plan_Ansichten->setCurrentWidget(tab);
    tab->Norm_N->setText(QStringLiteral("1000000"));
    tab->Norm_Art->setCurrentIndex(static_cast<int>(state.range(0)));
    const SamplingPlan curvePlan{PlanModel::Binomial, 0, 800, 21};
    bool raised = false;
    Paired(
        state, [&] { benchmark::DoNotOptimize(OcCurve(curvePlan, 400)); },
        [&] {
            raised = !raised;
            tab->Norm_AQL->setCurrentIndex(kAqlOnePercent + (raised ? 1 : 0));
            benchmark::DoNotOptimize(tab->Norm_Kennlinie->grab());
            benchmark::DoNotOptimize(tab->Norm_ASN->grab());
        });
}
BENCHMARK(BM_NormChoice)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
