// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/Switching.h"

#include <bit>

namespace {

SwitchingState Normal() { return SwitchingState{}; }

SwitchingState Tightened() {
    SwitchingState state;
    state.severity = Severity::Tightened;
    return state;
}

SwitchingState Reduced() {
    SwitchingState state;
    state.severity = Severity::Reduced;
    return state;
}

SwitchingState AfterNormal(SwitchingState state, const LotVerdict& verdict) {
    const std::uint8_t window = (1u << kSwitchWindow) - 1;
    state.recent = static_cast<std::uint8_t>(((state.recent << 1) | (verdict.accepted ? 0 : 1)) & window);
    if (std::popcount(state.recent) >= kRejectionsToTighten) return Tightened();
    state.score = verdict.scorePoints > 0 ? state.score + verdict.scorePoints : 0;
    if (state.score >= kScoreToReduce) return Reduced();
    return state;
}

SwitchingState AfterTightened(SwitchingState state, const LotVerdict& verdict) {
    if (verdict.accepted) {
        if (++state.acceptedInRow >= kAcceptedToRelax) return Normal();
        return state;
    }
    state.acceptedInRow = 0;
    if (++state.rejectedTightened >= kRejectionsToDiscontinue) state.discontinued = true;
    return state;
}

SwitchingState AfterReduced(const SwitchingState& state, const LotVerdict& verdict) {
    if (!verdict.accepted || verdict.insideGap) return Normal();
    return state;
}

}  // namespace

SwitchingState NextSwitchingState(const SwitchingState& state, const LotVerdict& verdict) {
    if (state.discontinued) return state;
    switch (state.severity) {
    case Severity::Normal: return AfterNormal(state, verdict);
    case Severity::Tightened: return AfterTightened(state, verdict);
    case Severity::Reduced: return AfterReduced(state, verdict);
    }
    return state;
}

StagedDecision DecideStaged(const std::vector<StandardStage>& stages, const std::vector<std::int64_t>& counts) {
    std::int64_t total = 0;
    for (std::size_t s = 0; s < stages.size() && s < counts.size(); ++s) {
        total += counts[s];
        const StandardStage& stage = stages[s];
        const bool last = s + 1 == stages.size();
        if (total <= stage.ac) return {true, static_cast<int>(s + 1), stage.cumulative, total, false};
        if (total >= stage.re) return {false, static_cast<int>(s + 1), stage.cumulative, total, false};
        if (last) return {true, static_cast<int>(s + 1), stage.cumulative, total, true};
    }
    // Fewer counts than the plan needs: undecided, read as not accepted at the last count.
    return {false, static_cast<int>(counts.size()), counts.empty() ? 0 : stages[counts.size() - 1].cumulative, total,
            false};
}

int SwitchingScorePoints(SamplingKind kind, const std::vector<StandardStage>& stages, const StagedDecision& decision,
                         int tighterAc) {
    if (!decision.accepted) return 0;
    switch (kind) {
    case SamplingKind::Single:
        if (stages.front().ac < 2) return 2;
        return decision.defectives <= tighterAc ? 3 : 0;
    case SamplingKind::Double: return decision.stagesUsed == 1 ? 3 : 0;
    case SamplingKind::Multiple: return decision.stagesUsed <= 3 ? 3 : 0;
    }
    return 0;
}
