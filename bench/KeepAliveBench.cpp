// What keeping the window alive costs a long calculation: the busy cursor's KeepAlive over
// the shown main window, as a ratio against the same calculation that no shell watches, in
// the same run.
#include <benchmark/benchmark.h>

#include <QTest>
#include <chrono>
#include <functional>

#include "bench/BenchApplication.h"
#include "calc/PageValues.h"
#include "ui/BusyCursor.h"
#include "ui/Unit1.h"

namespace {

using Seconds = std::chrono::duration<double>;

constexpr std::int32_t kSteps = 1 << 24;
constexpr std::int32_t kLargestLot = 2147483647;
constexpr double kTinyP = 1e-9;

// Runs the baseline and the measured work in turns; the time shown is the measured work's,
// "ratio" is measured / baseline over all iterations.
void Paired(benchmark::State& state, const std::function<void()>& baseline, const std::function<void()>& measured) {
    Seconds baselineTime{}, measuredTime{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        baseline();
        const auto middle = std::chrono::steady_clock::now();
        measured();
        const auto end = std::chrono::steady_clock::now();
        baselineTime += middle - start;
        measuredTime += end - middle;
        state.SetIterationTime(Seconds(end - middle).count());
    }
    state.counters["ratio"] = measuredTime / baselineTime;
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

BENCHMARK(BM_BinomialUnderBusyCursor)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HypergeometricUnderBusyCursor)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
