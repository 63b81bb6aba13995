// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/LotSequence.h"

#include <cmath>

namespace {

bool ValidQuality(double p) { return p >= 0 && p <= 1; }

std::int64_t LargestSample(const std::array<StandardPlan, 3>& plans) {
    std::int64_t largest = 0;
    for (const StandardPlan& plan : plans) {
        if (plan.found && plan.stages.back().cumulative > largest) largest = plan.stages.back().cumulative;
    }
    return largest;
}

std::array<StandardPlan, 3> PlansOf(const LotSequenceSetup& setup) {
    std::array<StandardPlan, 3> plans;
    for (int s = 0; s < 3; ++s) {
        plans[s] = LookUpStandardPlan(setup.letter, setup.aqlIndex, static_cast<Severity>(s), setup.kind);
    }
    return plans;
}

// The acceptance number of the normal single plan one AQL step tighter, which the switching
// score of single plans with Ac >= 2 compares with.
int TighterAc(const LotSequenceSetup& setup) {
    if (setup.aqlIndex == 0) return -1;
    const StandardPlan plan =
        LookUpStandardPlan(setup.letter, setup.aqlIndex - 1, Severity::Normal, SamplingKind::Single);
    return plan.found ? plan.stages.front().ac : -1;
}

}  // namespace

LotSequenceFault CheckLotSequence(const LotSequenceSetup& setup) {
    const std::array<StandardPlan, 3> plans = PlansOf(setup);
    for (const StandardPlan& plan : plans) {
        if (!plan.found) return LotSequenceFault::NoPlan;
    }
    if (setup.lots < 1 || setup.lots > kMaxLots) return LotSequenceFault::LotsOutOfRange;
    if (!ValidQuality(setup.p) || !ValidQuality(setup.p2)) return LotSequenceFault::QualityOutOfRange;
    if (setup.changeAt < 0 || setup.changeAt > setup.lots) return LotSequenceFault::ChangeOutOfRange;
    if (setup.lot < LargestSample(plans)) return LotSequenceFault::LotBelowSample;
    return LotSequenceFault::None;
}

// Geometric skips: the gap before the next defective is floor(ln U / ln(1 - p)) good units for U
// uniform in (0, 1], so the count costs one logarithm per defective instead of one draw per unit;
// above p = 1/2 the good units are counted the same way. Worked case: p = 1/2, U = 1/4 gives a gap
// of floor(ln 0.25 / ln 0.5) = 2.
BinomialSkips::BinomialSkips(double p)
    : q_(p > 0.5 ? 1 - p : p), counterpart_(p > 0.5), scale_(q_ > 0 && q_ < 1 ? 1 / std::log1p(-q_) : 0) {}

std::int64_t BinomialSkips::Draw(Random64& random, std::int64_t n) const {
    if (q_ <= 0) return counterpart_ ? n : 0;
    std::int64_t count = 0;
    for (double position = -1;;) {
        position += 1 + std::floor(std::log(1 - random.unit()) * scale_);
        if (position >= static_cast<double>(n)) return counterpart_ ? n - count : count;
        ++count;
    }
}

std::int64_t DrawBinomial(Random64& random, std::int64_t n, double p) { return BinomialSkips(p).Draw(random, n); }

// Unit by unit: the next unit is defective with probability defectives / units left, decided by
// an exact integer draw, so the count is hypergeometric to the last bit of the generator.
std::int64_t DrawWithoutReplacement(Random64& random, std::int64_t units, std::int64_t defectives, std::int64_t n) {
    std::int64_t found = 0;
    for (std::int64_t i = 0; i < n && defectives > found; ++i) {
        if (static_cast<std::int64_t>(random.below(static_cast<std::uint64_t>(units - i))) < defectives - found) {
            ++found;
        }
    }
    return found;
}

LotSequence::LotSequence(const LotSequenceSetup& setup)
    : setup_(setup), plans_(PlansOf(setup)),
      tighterAc_(TighterAc(setup)), qualities_{BinomialSkips(setup.p), BinomialSkips(setup.p2)}, random_(setup.seed) {
    records_.reserve(static_cast<std::size_t>(setup.lots));
}

void LotSequence::Step() {
    if (Finished()) return;
    const int number = static_cast<int>(records_.size()) + 1;
    const BinomialSkips& quality = qualities_[setup_.changeAt > 0 && number >= setup_.changeAt ? 1 : 0];
    const std::int64_t lotDefectives = quality.Draw(random_, setup_.lot);
    const Severity severity = state_.severity;
    const StandardPlan& plan = plans_[static_cast<int>(severity)];

    // Stage by stage until the cumulative count meets a stage's Ac or Re, or the stages run out;
    // then the decision once, from the counts drawn.
    counts_.clear();
    std::int64_t drawn = 0, found = 0;
    for (const StandardStage& stage : plan.stages) {
        const std::int64_t count = DrawWithoutReplacement(random_, setup_.lot - drawn, lotDefectives - found, stage.n);
        drawn += stage.n;
        found += count;
        counts_.push_back(count);
        if (found <= stage.ac || found >= stage.re) break;
    }
    const StagedDecision decision = DecideStaged(plan.stages, counts_);

    const int points =
        severity == Severity::Normal ? SwitchingScorePoints(plan.kind, plan.stages, decision, tighterAc_) : 0;
    state_ = NextSwitchingState(state_, {decision.accepted, decision.insideGap, points});
    records_.push_back({number, severity, lotDefectives, decision.inspected, decision.defectives,
                        static_cast<std::int8_t>(decision.stagesUsed), decision.accepted, decision.insideGap});

    const int s = static_cast<int>(severity);
    ++totals_.lots;
    ++totals_.inspectedUnder[s];
    if (decision.accepted) ++totals_.acceptedUnder[s];
    totals_.sampleUnits += decision.inspected;
    if (decision.accepted) totals_.outgoingDefectives += lotDefectives - decision.defectives;
    totals_.discontinued = state_.discontinued;
}

double LotSequence::AverageSampleSize() const {
    return totals_.lots == 0 ? 0.0 : static_cast<double>(totals_.sampleUnits) / totals_.lots;
}

double LotSequence::AverageOutgoingQuality() const {
    if (totals_.lots == 0) return 0.0;
    return static_cast<double>(totals_.outgoingDefectives) / (static_cast<double>(totals_.lots) * setup_.lot);
}
