// SPDX-License-Identifier: GPL-3.0-or-later
// The switching rules as a state machine on fixed sequences of lot decisions.

#include <string_view>

#include <gtest/gtest.h>

#include "plan/Switching.h"

namespace {

// A sequence: 'a' accepted (score +3), 'b' accepted without points (score reset), 'r' not accepted,
// 'g' accepted inside the gap; `severities` the severity after each lot: N, T, R, or X discontinued.
struct Case {
    std::string_view name, lots, severities;
};
constexpr Case kCases[] = {
    {"two of five not accepted tighten", "rar", "NNT"},
    {"two of five at the window's ends", "raaar", "NNNNT"},
    {"two of six do not", "raaaar", "NNNNNN"},
    {"five accepted relax", "rraaaaa", "NTTTTTN"},
    {"a rejection restarts the five", "rraaaaraaaaa", "NTTTTTTTTTTN"},
    {"five not accepted on tightened discontinue", "rrrrrrrr", "NTTTTTXX"},
    {"not accepted need not be consecutive", "rrraraararr", "NTTTTTTTTTX"},
    {"score 30 reduces", "aaaaaaaaaa", "NNNNNNNNNR"},
    {"a lot without points resets the score", "aaaaabaaaaaaaaaa", "NNNNNNNNNNNNNNNR"},
    {"a rejection under reduced returns", "aaaaaaaaaaar", "NNNNNNNNNRRN"},
    {"acceptance inside the gap returns", "aaaaaaaaaag", "NNNNNNNNNRN"},
    {"the window forgets tightened lots", "rraaaaar", "NTTTTTNN"},
};

LotVerdict Verdict(char c) {
    switch (c) {
    case 'a': return {true, false, 3};
    case 'b': return {true, false, 0};
    case 'g': return {true, true, 3};
    default: return {false, false, 0};
    }
}

char Letter(const SwitchingState& s) {
    if (s.discontinued) return 'X';
    return "NTR"[static_cast<int>(s.severity)];
}

TEST(Switching, FixedSequences) {
    for (const Case& c : kCases) {
        SwitchingState state;
        std::string got;
        for (char lot : c.lots) {
            state = NextSwitchingState(state, Verdict(lot));
            got += Letter(state);
        }
        EXPECT_EQ(got, c.severities) << c.name;
    }
}

TEST(Switching, StagedDecisions) {
    const std::vector<StandardStage> reduced = {{13, 13, 0, 4}, {13, 26, 3, 6}};
    struct D {
        std::vector<std::int64_t> counts;
        bool accepted;
        int stages;
        bool gap;
    };
    const D cases[] = {
        {{0}, true, 1, false},   {{4}, false, 1, false},    {{1, 1}, true, 2, false},
        {{2, 2}, true, 2, true}, {{3, 3}, false, 2, false}, {{1, 5}, false, 2, false},
    };
    for (const D& d : cases) {
        const StagedDecision got = DecideStaged(reduced, d.counts);
        EXPECT_EQ(got.accepted, d.accepted) << d.counts.size();
        EXPECT_EQ(got.stagesUsed, d.stages);
        EXPECT_EQ(got.insideGap, d.gap);
    }
    const std::vector<StandardStage> multiple = {{32, 32, -1, 3}, {32, 64, 0, 3}, {32, 96, 1, 4}};
    EXPECT_FALSE(DecideStaged(multiple, {0}).accepted == true && DecideStaged(multiple, {0}).stagesUsed == 1);
    EXPECT_EQ(DecideStaged(multiple, {0, 0}).stagesUsed, 2);
}

TEST(Switching, ScorePointsFollowTheKind) {
    const std::vector<StandardStage> single = {{125, 125, 3, 4}};
    const std::vector<StandardStage> small = {{20, 20, 1, 2}};
    EXPECT_EQ(SwitchingScorePoints(SamplingKind::Single, single, {true, 1, 125, 2, false}, 2), 3);
    EXPECT_EQ(SwitchingScorePoints(SamplingKind::Single, single, {true, 1, 125, 3, false}, 2), 0);
    EXPECT_EQ(SwitchingScorePoints(SamplingKind::Single, small, {true, 1, 20, 1, false}, 0), 2);
    EXPECT_EQ(SwitchingScorePoints(SamplingKind::Single, small, {false, 1, 20, 2, false}, 0), 0);
    const std::vector<StandardStage> dbl = {{80, 80, 1, 4}, {80, 160, 4, 5}};
    EXPECT_EQ(SwitchingScorePoints(SamplingKind::Double, dbl, {true, 1, 80, 0, false}, 0), 3);
    EXPECT_EQ(SwitchingScorePoints(SamplingKind::Double, dbl, {true, 2, 160, 3, false}, 0), 0);
    EXPECT_EQ(SwitchingScorePoints(SamplingKind::Multiple, dbl, {true, 3, 96, 1, false}, 0), 3);
    EXPECT_EQ(SwitchingScorePoints(SamplingKind::Multiple, dbl, {true, 4, 128, 2, false}, 0), 0);
}

}  // namespace
