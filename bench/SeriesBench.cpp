// SPDX-License-Identifier: GPL-3.0-or-later
// A series of 10^5 samples of 200 against a bare loop of the same 2 * 10^7 random draws in
// the same run: "ratio" is the series' time over the bare loop's, the time shown the series'
// own. Once as the urn draws it, once through the view with its display, on the offscreen
// platform. And what the memory does while 10^4 samples of the whole urn are drawn.
#include <benchmark/benchmark.h>
#ifdef _WIN32
#include <windows.h>
// windows.h first: psapi.h builds on its types.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "bench/BenchApplication.h"
#include "bench/PairedTiming.h"
#include "ui/series/SeriesView.h"

namespace {

constexpr std::int32_t kSampleSize = 200;
constexpr std::int64_t kSamples = 100000;

// The series' draws alone: one bounded draw a ball, nothing classified or counted.
void BareDrawsOfTheSeries() {
    Random64 random(kSeriesFirstSeed);
    std::uint64_t sum = 0;
    for (std::int64_t i = 0; i < kSampleSize * kSamples; ++i) sum += random.below(kUrnBalls);
    benchmark::DoNotOptimize(sum);
}

void BM_SeriesOf200(benchmark::State& state, SampleKind kind) {
    Paired(state, BareDrawsOfTheSeries, [kind] {
        Random64 random(kSeriesFirstSeed);
        SampleSeries series({kind, BallColour::rot, kSampleSize, 10, kSamples}, random);
        benchmark::DoNotOptimize(series.Draw(kSamples));
    });
}

// From the click on Starten to the last display of the finished series.
void BM_ViewSeriesOf200(benchmark::State& state, int kind) {
    App();
    Paired(state, BareDrawsOfTheSeries, [kind] {
        SeriesView view(QLocale(QLocale::German));
        view.show();
        view.Serie_Art->setCurrentIndex(kind);
        view.Serie_n->setText(QString::number(kSampleSize));
        view.Serie_Anzahl->setText(QString::number(kSamples));
        view.Serie_StartClick();
        while (view.Running()) QApplication::processEvents();
    });
}

long PeakKilobytes() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#endif
}

// 10^4 samples of 10000 without replacement, 10^8 draws: the peak memory grows by the
// series' few pages, not with the samples.
void BM_MemoryOfSamplesOf10000(benchmark::State& state) {
    for (auto _ : state) {
        Random64 random(kSeriesFirstSeed);
        SampleSeries series({SampleKind::WithoutReplacement, BallColour::rot, kUrnBalls, 799, 10000}, random);
        series.Draw(1);
        const long before = PeakKilobytes();
        benchmark::DoNotOptimize(series.Draw(9999));
        state.counters["peak_growth_kib"] = static_cast<double>(PeakKilobytes() - before);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_SeriesOf200, WithReplacement, SampleKind::WithReplacement)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SeriesOf200, WithoutReplacement, SampleKind::WithoutReplacement)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViewSeriesOf200, WithReplacement, 0)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ViewSeriesOf200, WithoutReplacement, 1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryOfSamplesOf10000)->Iterations(1)->Unit(benchmark::kMillisecond);
