// SPDX-License-Identifier: GPL-3.0-or-later
// What keeping the window alive costs the two longest calculations, each as a ratio against
// a baseline in the same run: the counted loops against the plain, uncounted ones (with
// k = 0 and m = 1 the power walk and the P(X=0) product are nearly all the work), and the
// busy cursor's KeepAlive over the shown main window against the same calculation that no
// shell watches.
#include <benchmark/benchmark.h>

#include <QTest>
#include <functional>

#include "bench/BenchApplication.h"
#include "bench/PairedTiming.h"
#include "calc/Binomial.h"
#include "calc/FloatEnvironment.h"
#include "calc/Hypergeometric.h"
#include "calc/PageValues.h"
#include "tests/calc/reference/PlainFormulas.h"
#include "ui/common/BusyCursor.h"
#include "ui/main/Unit1.h"

namespace {

constexpr std::int32_t kSteps = 1 << 24;
constexpr std::int32_t kLargestLot = 2147483647;
constexpr double kTinyP = 1e-9;

void BM_CountedPowerWalk(benchmark::State& state) {
    const FloatEnvironment environment;
    const double q = static_cast<double>(Extended(1) - Extended(kTinyP));
    Paired(
        state, [&] { benchmark::DoNotOptimize(plain::PowerOf(q, kSteps)); },
        [&] { benchmark::DoNotOptimize(BinomialPrescribed(kSteps, 0, kTinyP)); });
}

void BM_CountedProbZero(benchmark::State& state) {
    const FloatEnvironment environment;
    const double p = MarkedShare(kLargestLot, 2);
    Paired(
        state, [&] { benchmark::DoNotOptimize(plain::HypProbZero(1, kSteps, kSteps, kLargestLot, p)); },
        [&] { benchmark::DoNotOptimize(HypergeometricPrescribed(kLargestLot, kSteps, 2, 1)); });
}

// The page's calculation as the Berechnen handler runs it, over the shown calculator page.
void UnderBusyCursor(benchmark::State& state, const std::function<PageOutcome(LongWork)>& calculation) {
    App();
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("window not shown");
    form.TabbedNotebook1->setCurrentIndex(2);
    Paired(
        state, [&] { benchmark::DoNotOptimize(calculation(LongWork())); },
        [&] {
            BusyCursor cursor;
            const BusyScope busy(cursor);
            benchmark::DoNotOptimize(calculation(LongWork(cursor)));
        });
}

void BM_BinomialUnderBusyCursor(benchmark::State& state) {
    UnderBusyCursor(state, [](LongWork work) { return BinomialPageValues(kSteps, 0, kTinyP, work); });
}

void BM_HypergeometricUnderBusyCursor(benchmark::State& state) {
    UnderBusyCursor(state, [](LongWork work) { return HypergeometricPageValues(kLargestLot, kSteps, 2, 1, work); });
}

}  // namespace

BENCHMARK(BM_CountedPowerWalk)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountedProbZero)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinomialUnderBusyCursor)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HypergeometricUnderBusyCursor)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
