// SPDX-License-Identifier: GPL-3.0-or-later
// Standard plans at work, each against a baseline in the same run ("ratio" is the measured time
// over the baseline's, the time shown the measured one's):
//  - runs of 10000 lots (lots of 10000, letter L, AQL 1.0, single and multiple plans, the process
//    going from 0.5 % to 1 % at lot 5000; and the smallest lots, 8 units, letter A, AQL 6.5, from
//    1 % to 2 %; none ends early), against a bare loop of the same random draws: one uniform and
//    one logarithm per defective of each lot (and one more), one bounded draw per unit sampled;
//  - a lookup and the curves a tab draws of it (L(p) and ASN at 101 qualities) for the multiple
//    plan of letter L, AQL 1.0, against the single plan's operating characteristic of 101 points.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/PairedTiming.h"
#include "plan/SamplingPlan.h"
#include "plan/StandardPlans.h"
#include "urn/LotSequence.h"

namespace {

constexpr int kPoints = 101;

void RunLots(LotSequence& run) {
    while (!run.Finished()) run.Step();
}

void BM_LotSequence(benchmark::State& state, const LotSequenceSetup& setup) {
    if (CheckLotSequence(setup) != LotSequenceFault::None) return state.SkipWithError("no run of these lots");
    LotSequence probe(setup);
    RunLots(probe);
    Paired(
        state,
        [&] {
            Random64 random(setup.seed);
            double sum = 0;
            std::uint64_t bits = 0;
            for (const LotRecord& lot : probe.Records()) {
                for (std::int64_t i = 0; i <= lot.lotDefectives; ++i) sum += std::log(1 - random.unit());
                for (std::int64_t i = 0; i < lot.inspected; ++i) bits += random.below(setup.lot - i);
            }
            benchmark::DoNotOptimize(sum);
            benchmark::DoNotOptimize(bits);
        },
        [&] {
            LotSequence run(setup);
            RunLots(run);
            benchmark::DoNotOptimize(run.Totals().outgoingDefectives);
        });
    state.counters["lots"] = probe.Totals().lots;
    state.counters["units sampled"] = static_cast<double>(probe.Totals().sampleUnits);
}
constexpr LotSequenceSetup kRun{10000, 'L', kAqlOnePercent, SamplingKind::Single, 0.005, 0.01, 5000, kMaxLots, 1};
constexpr LotSequenceSetup kMultipleRun{10000, 'L', kAqlOnePercent, SamplingKind::Multiple, 0.005, 0.01, 5000, kMaxLots, 1};
constexpr LotSequenceSetup kSmallLots{8, 'A', 14, SamplingKind::Single, 0.01, 0.02, 5000, kMaxLots, 1};
BENCHMARK_CAPTURE(BM_LotSequence, Single, kRun)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LotSequence, Multiple, kMultipleRun)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LotSequence, SmallLots, kSmallLots)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LookUpAndCurves(benchmark::State& state) {
    const SamplingPlan single{PlanModel::Binomial, 0, 200, 5};
    Paired(
        state, [&] { benchmark::DoNotOptimize(OcCurve(single, kPoints)); },
        [] {
            const char letter = CodeLetter(10000, InspectionLevel::II);
            const StandardPlan plan =
                LookUpStandardPlan(letter, kAqlOnePercent, Severity::Normal, SamplingKind::Multiple);
            double sum = 0;
            for (int i = 0; i < kPoints; ++i) {
                const StagedValues v = StagedPlanValues(plan.stages, 0.15 * i / (kPoints - 1), false);
                sum += v.accepted + v.asn;
            }
            benchmark::DoNotOptimize(sum);
        });
}
BENCHMARK(BM_LookUpAndCurves)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
