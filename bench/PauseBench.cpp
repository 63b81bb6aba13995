// SPDX-License-Identifier: GPL-3.0-or-later
// What a pause costs: real time against the processor time it takes. A pause that polls
// would take as much processor time as real time; ours sleeps between events.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "ui/main/Pause.h"

namespace {

QCoreApplication& Application() {
    static int argc = 1;
    static char name[] = "bench_PauseBench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

void BM_PauseWithEvents(benchmark::State& state) {
    Application();
    for (auto _ : state) PauseWithEvents(int(state.range(0)));
}
BENCHMARK(BM_PauseWithEvents)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
