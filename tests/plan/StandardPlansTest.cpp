// SPDX-License-Identifier: GPL-3.0-or-later
// The standard tables: code letters at every lot range's edges, every cell's plan after its arrows
// against the transcriptions, and L(p) and ASN of staged plans against exact sums.

#include <cmath>
#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

#include "plan/StandardPlans.h"
#include "tests/plan/StagedValues.h"
#include "tests/plan/StandardResolved.h"

namespace {

// Table I: the lot ranges' first lots, and the letters of each range for S-1, S-2, S-3, S-4, I, II, III.
struct LotRange {
    std::int64_t first, last;
    std::string_view letters;
};
constexpr LotRange kLotRanges[] = {
    {2, 8, "AAAAAAB"},          {9, 15, "AAAAABC"},          {16, 25, "AABBBCD"},
    {26, 50, "ABBCCDE"},        {51, 90, "BBCCCEF"},         {91, 150, "BBCDDFG"},
    {151, 280, "BCDEEGH"},      {281, 500, "BCDEFHJ"},       {501, 1200, "CCEFGJK"},
    {1201, 3200, "CDEGHKL"},    {3201, 10000, "CDFGJLM"},    {10001, 35000, "CDFHKMN"},
    {35001, 150000, "DEGJLNP"}, {150001, 500000, "DEGJMPQ"}, {500001, 2147483647, "DEHKNQR"},
};

TEST(StandardPlans, CodeLettersAtEveryRangesEdgesAndLevel) {
    for (const LotRange& range : kLotRanges) {
        for (int level = 0; level < 7; ++level) {
            const auto l = static_cast<InspectionLevel>(level);
            EXPECT_EQ(CodeLetter(range.first, l), range.letters[level]) << range.first << " level " << level;
            EXPECT_EQ(CodeLetter(range.last, l), range.letters[level]) << range.last << " level " << level;
        }
    }
    EXPECT_EQ(CodeLetter(1, InspectionLevel::II), 0);
    EXPECT_EQ(CodeLetter(0, InspectionLevel::II), 0);
}

TEST(StandardPlans, EveryCellLeadsWhereTheTranscriptionsLead) {
    for (const ResolvedCell& cell : kResolvedCells) {
        SCOPED_TRACE(::testing::Message() << "kind " << cell.kind << " severity " << cell.severity << " letter "
                                          << cell.letter << " AQL " << kAqlLabels[cell.aql]);
        const StandardPlan plan = LookUpStandardPlan(cell.letter, cell.aql, static_cast<Severity>(cell.severity),
                                                     static_cast<SamplingKind>(cell.kind));
        ASSERT_TRUE(plan.found);
        ASSERT_EQ(static_cast<int>(plan.stages.size()), cell.stages);
        for (int s = 0; s < cell.stages; ++s) {
            EXPECT_EQ(plan.stages[s].n, cell.n);
            EXPECT_EQ(plan.stages[s].cumulative, cell.n * (s + 1));
            EXPECT_EQ(plan.stages[s].ac, cell.ac[s]);
            EXPECT_EQ(plan.stages[s].re, cell.re[s]);
        }
    }
}

// Hand-checked against the printed tables: the letter an arrow leads to, and the kind used.
struct Arrow {
    char letter;
    std::string_view aql;
    Severity severity;
    SamplingKind kind;
    char used;
    SamplingKind usedKind;
    std::int64_t n;
    int ac, re;
};
constexpr Arrow kArrows[] = {
    {'K', "1.0", Severity::Normal, SamplingKind::Single, 'K', SamplingKind::Single, 125, 3, 4},
    {'R', "0.010", Severity::Normal, SamplingKind::Single, 'Q', SamplingKind::Single, 1250, 0, 1},  // up
    {'A', "1.0", Severity::Normal, SamplingKind::Single, 'E', SamplingKind::Single, 13, 0, 1},      // down
    {'C', "6.5", Severity::Normal, SamplingKind::Single, 'D', SamplingKind::Single, 8, 1, 2},       // down past 0/1
    {'R', "0.025", Severity::Tightened, SamplingKind::Single, 'S', SamplingKind::Single, 3150, 1, 2},
    {'C', "6.5", Severity::Tightened, SamplingKind::Single, 'E', SamplingKind::Single, 13, 1, 2},  // down past two
    {'F', "100", Severity::Reduced, SamplingKind::Single, 'E', SamplingKind::Single, 5, 10, 13},   // up, a gap
    {'A', "6.5", Severity::Normal, SamplingKind::Double, 'A', SamplingKind::Single, 2, 0, 1},      // "*"
    {'J', "0.40", Severity::Normal, SamplingKind::Double, 'K', SamplingKind::Double, 80, 0, 2},
    {'B', "25", Severity::Normal, SamplingKind::Multiple, 'B', SamplingKind::Double, 2, 0, 3},  // "++"
    {'G', "100", Severity::Normal, SamplingKind::Multiple, 'E', SamplingKind::Multiple, 3, 2, 9},
};

TEST(StandardPlans, ArrowsInEverySeverityAndKind) {
    for (const Arrow& a : kArrows) {
        int aql = 0;
        while (kAqlLabels[aql] != a.aql) ++aql;
        SCOPED_TRACE(::testing::Message() << a.letter << " " << a.aql);
        const StandardPlan plan = LookUpStandardPlan(a.letter, aql, a.severity, a.kind);
        ASSERT_TRUE(plan.found);
        EXPECT_EQ(plan.letterUsed, a.used);
        EXPECT_EQ(plan.kind, a.usedKind);
        EXPECT_EQ(plan.stages.front().n, a.n);
        EXPECT_EQ(plan.stages.front().ac, a.ac);
        EXPECT_EQ(plan.stages.front().re, a.re);
    }
}

TEST(StandardPlans, NoPlanOutsideTheTables) {
    EXPECT_FALSE(LookUpStandardPlan('S', 2, Severity::Tightened, SamplingKind::Single).found);
    EXPECT_FALSE(LookUpStandardPlan('I', 2, Severity::Normal, SamplingKind::Single).found);
    EXPECT_FALSE(LookUpStandardPlan('K', -1, Severity::Normal, SamplingKind::Single).found);
    EXPECT_FALSE(LookUpStandardPlan('K', kAqlSteps, Severity::Normal, SamplingKind::Single).found);
}

TEST(StandardPlans, StagedValuesMatchExactSums) {
    for (const StagedTruth& t : kStagedTruths) {
        SCOPED_TRACE(::testing::Message() << t.what << " p " << t.p);
        std::vector<StandardStage> stages;
        for (int s = 0; s < t.stages; ++s) stages.push_back({t.n, t.n * (s + 1), t.ac[s], t.re[s]});
        const StagedValues v = StagedPlanValues(stages, t.p, t.poisson);
        EXPECT_NEAR(v.accepted, t.accepted, 1e-14);
        EXPECT_GE(v.accepted, 0.0);
        EXPECT_LE(v.accepted, 1.0);
        EXPECT_NEAR(v.asn, t.asn, 1e-11 * t.asn);
    }
}

TEST(StandardPlans, StagedValuesRefuseQualitiesOutsideTheirRange) {
    const std::vector<StandardStage> stages = {{80, 80, 1, 4}, {80, 160, 4, 5}};
    EXPECT_TRUE(std::isnan(StagedPlanValues(stages, -0.1, false).accepted));
    EXPECT_TRUE(std::isnan(StagedPlanValues(stages, 1.1, false).accepted));
    EXPECT_TRUE(std::isnan(StagedPlanValues(stages, NAN, true).accepted));
    EXPECT_TRUE(std::isnan(StagedPlanValues({}, 0.1, false).accepted));
    EXPECT_LT(StagedPlanValues(stages, 1.5, true).accepted, 1e-40);  // 1.5 nonconformities per unit
}

}  // namespace
