// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "plan/StandardPlans.h"

// The switching rules between normal, tightened and reduced inspection, as a state machine over
// the lots' decisions:
//   normal -> tightened:    2 of 5 or fewer consecutive lots not accepted;
//   tightened -> normal:    5 consecutive lots accepted;
//   normal -> reduced:      the switching score of ISO 2859-1 reaches 30 (it grows only while
//                           lots are accepted, so at least 10 in a row);
//   reduced -> normal:      a lot not accepted, or accepted with a count inside the gap
//                           Ac < d < Re of the reduced plan;
//   discontinued:           5 lots not accepted while on tightened inspection.
// Production is taken as steady and reduced inspection as approved.

inline constexpr int kSwitchWindow = 5;  // lots looked back on under normal inspection
inline constexpr int kRejectionsToTighten = 2;
inline constexpr int kAcceptedToRelax = 5;          // tightened -> normal
inline constexpr int kRejectionsToDiscontinue = 5;  // on tightened inspection
inline constexpr int kScoreToReduce = 30;

struct SwitchingState {
    Severity severity = Severity::Normal;
    bool discontinued = false;
    std::uint8_t recent = 0;  // under normal inspection: the last lots, bit 0 the newest, 1 = not accepted
    int acceptedInRow = 0;    // on tightened inspection
    int rejectedTightened = 0;
    int score = 0;  // the switching score, under normal inspection
};

// What the switching rules need to know of one lot's inspection.
struct LotVerdict {
    bool accepted;
    bool insideGap;   // accepted with Ac < d < Re at the last stage used (reduced plans have such gaps)
    int scorePoints;  // what the lot adds to the switching score; 0 resets it
};

SwitchingState NextSwitchingState(const SwitchingState& state, const LotVerdict& verdict);

// The result of inspecting a lot with a staged plan, given each stage's count of defectives in
// its own sample (only as many as the plan draws are read).
struct StagedDecision {
    bool accepted;
    int stagesUsed;
    std::int64_t inspected;   // the cumulative sample size at the deciding stage
    std::int64_t defectives;  // the cumulative count there
    bool insideGap;
};
StagedDecision DecideStaged(const std::vector<StandardStage>& stages, const std::vector<std::int64_t>& counts);

// The switching score's points for a lot inspected under normal inspection (ISO 2859-1):
// single plans with Ac 0 or 1: 2 if accepted; single plans with Ac >= 2: 3 if the lot would have
// been accepted with the acceptance number of the AQL one step tighter (`tighterAc`); double
// plans: 3 if accepted at the first stage; multiple plans: 3 if accepted by the third; else 0.
int SwitchingScorePoints(SamplingKind kind, const std::vector<StandardStage>& stages, const StagedDecision& decision,
                         int tighterAc);
