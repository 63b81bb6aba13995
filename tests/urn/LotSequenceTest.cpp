// SPDX-License-Identifier: GPL-3.0-or-later
// The run of lots: its draws against their distributions, a fixed run checked by hand against the
// switching rules, seeded runs by their totals, and its checks of the setup.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "urn/LotSequence.h"

namespace {

// Lots of 1000 (letter J at level II), AQL 1.0, single plans: normal n = 80 (Ac 2), tightened
// n = 80 (Ac 1), reduced n = 32 (Ac 1, Re 3); the process at 1 % gets worse to 6 % from lot 31.
constexpr LotSequenceSetup kWorsening{1000, 'J', kAqlOnePercent, SamplingKind::Single, 0.01, 0.06, 31, 60, 22};

std::string Severities(const LotSequence& run) {
    std::string letters;
    for (const LotRecord& r : run.Records()) letters += "NTR"[static_cast<int>(r.severity)];
    return letters;
}

// Checked by hand against the rules, lot by lot: the switching score grows by 3 for each lot with
// at most one defective (Ac of AQL 0.65) and resets otherwise; lots 17 to 26 bring it to 30, so
// reduced inspection starts at lot 27; lot 33 is accepted with 2 in the gap (Ac 1, Re 3): normal
// again; lots 34 and 35 are rejected: tightened from 36; five rejections there (36 to 40):
// discontinued.
TEST(LotSequence, AWorseningProcessRunsThroughEverySeverity) {
    LotSequence run(kWorsening);
    while (!run.Finished()) run.Step();
    EXPECT_EQ(Severities(run), "NNNNNNNNNNNNNNNNNNNNNNNNNNRRRRRRRNNTTTTT");
    EXPECT_TRUE(run.Totals().discontinued);
    const LotRecord& gap = run.Records()[32];
    EXPECT_EQ(gap.number, 33);
    EXPECT_TRUE(gap.accepted);
    EXPECT_TRUE(gap.insideGap);
    EXPECT_EQ(gap.sampleDefectives, 2);
    EXPECT_EQ(gap.inspected, 32);
    EXPECT_EQ(run.Records()[15].accepted, false);  // lot 16: 3 in 80
    EXPECT_EQ(run.Totals().inspectedUnder[0], 28);
    EXPECT_EQ(run.Totals().inspectedUnder[2], 7);
    EXPECT_EQ(run.Totals().acceptedUnder[1], 0);
    EXPECT_LE(run.Records().capacity(), static_cast<std::size_t>(kWorsening.lots));  // the table and no more
}

// Seeded runs of 10000 lots, single, multiple and the smallest lots, by their totals as the run
// drew them when these figures were taken: a change to the draws or the decisions shows here.
struct SeededLots {
    LotSequenceSetup setup;
    std::array<int, 3> inspectedUnder, acceptedUnder;
    std::int64_t sampleUnits, outgoingDefectives, lotDefectives, sampleDefectives;
};

TEST(LotSequence, SeededRunsKeepTheirTotals) {
    const SeededLots runs[] = {
        {{10000, 'L', kAqlOnePercent, SamplingKind::Single, 0.005, 0.01, 5000, kMaxLots, 1}, {3112, 5, 6883}, {3083, 5, 6882}, 1174040, 737554, 749976, 9515},
        {{10000, 'L', kAqlOnePercent, SamplingKind::Multiple, 0.005, 0.01, 5000, kMaxLots, 1}, {898, 0, 9102}, {889, 0, 9098}, 592980, 743798, 749709, 4690},
        {{8, 'A', 14, SamplingKind::Single, 0.01, 0.02, 5000, kMaxLots, 1}, {3707, 105, 6188}, {3580, 99, 5997}, 20105, 873, 1232, 327},
    };
    for (const SeededLots& expected : runs) {
        SCOPED_TRACE(::testing::Message() << "lot " << expected.setup.lot << ", kind "
                                          << static_cast<int>(expected.setup.kind));
        ASSERT_EQ(CheckLotSequence(expected.setup), LotSequenceFault::None);
        LotSequence run(expected.setup);
        while (!run.Finished()) run.Step();
        std::int64_t lotDefectives = 0, sampleDefectives = 0;
        for (const LotRecord& lot : run.Records()) {
            lotDefectives += lot.lotDefectives;
            sampleDefectives += lot.sampleDefectives;
        }
        const LotTotals& totals = run.Totals();
        EXPECT_EQ(totals.lots, kMaxLots);
        EXPECT_EQ(totals.inspectedUnder, expected.inspectedUnder);
        EXPECT_EQ(totals.acceptedUnder, expected.acceptedUnder);
        EXPECT_EQ(totals.sampleUnits, expected.sampleUnits);
        EXPECT_EQ(totals.outgoingDefectives, expected.outgoingDefectives);
        EXPECT_EQ(lotDefectives, expected.lotDefectives);
        EXPECT_EQ(sampleDefectives, expected.sampleDefectives);
    }
}

TEST(LotSequence, TheSeedRepeatsTheRun) {
    LotSequence a(kWorsening), b(kWorsening);
    LotSequenceSetup other = kWorsening;
    other.seed = 23;
    LotSequence c(other);
    for (int i = 0; i < 30; ++i) {
        a.Step();
        b.Step();
        c.Step();
    }
    bool differs = false;
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(a.Records()[i].lotDefectives, b.Records()[i].lotDefectives);
        EXPECT_EQ(a.Records()[i].sampleDefectives, b.Records()[i].sampleDefectives);
        differs = differs || a.Records()[i].lotDefectives != c.Records()[i].lotDefectives;
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Seed(), 22u);
}

TEST(LotSequence, BinomialDrawsHaveTheirMeanAndSpread) {
    struct Case {
        std::int64_t n;
        double p;
    };
    for (const Case c : {Case{10000, 0.05}, Case{10000, 0.9}, Case{50, 0.3}}) {
        Random64 random(7);
        const int draws = 10000;
        double sum = 0, squares = 0;
        for (int i = 0; i < draws; ++i) {
            const double x = static_cast<double>(DrawBinomial(random, c.n, c.p));
            sum += x;
            squares += x * x;
        }
        const double mean = sum / draws, variance = squares / draws - mean * mean;
        const double expected = c.n * c.p, spread = c.n * c.p * (1 - c.p);
        EXPECT_NEAR(mean, expected, 5 * std::sqrt(spread / draws)) << c.n << " " << c.p;
        EXPECT_NEAR(variance, spread, 0.05 * spread) << c.n << " " << c.p;
    }
    Random64 random(1);
    EXPECT_EQ(DrawBinomial(random, 1000, 0.0), 0);
    EXPECT_EQ(DrawBinomial(random, 1000, 1.0), 1000);
}

TEST(LotSequence, DrawsWithoutReplacementAreHypergeometric) {
    // 6 of 20 units, 5 defective: P(X = x) = C(5, x) C(15, 6 - x) / C(20, 6).
    const double exact[] = {5005.0 / 38760, 15015.0 / 38760, 13650.0 / 38760,
                            4550.0 / 38760, 525.0 / 38760,   15.0 / 38760};
    Random64 random(3);
    const int draws = 200000;
    int counts[7] = {};
    for (int i = 0; i < draws; ++i) ++counts[DrawWithoutReplacement(random, 20, 5, 6)];
    for (int x = 0; x <= 5; ++x) {
        EXPECT_NEAR(counts[x] / double(draws), exact[x], 5 * std::sqrt(exact[x] * (1 - exact[x]) / draws)) << x;
    }
    EXPECT_EQ(counts[6], 0);
    EXPECT_EQ(DrawWithoutReplacement(random, 20, 0, 6), 0);
    EXPECT_EQ(DrawWithoutReplacement(random, 20, 20, 6), 6);
}

TEST(LotSequence, SetupsThatCannotRun) {
    struct Case {
        LotSequenceSetup setup;
        LotSequenceFault fault;
    };
    auto with = [](auto change) {
        LotSequenceSetup s = kWorsening;
        change(s);
        return s;
    };
    const Case cases[] = {
        {kWorsening, LotSequenceFault::None},
        {with([](auto& s) { s.letter = 'I'; }), LotSequenceFault::NoPlan},
        {with([](auto& s) { s.lots = 0; }), LotSequenceFault::LotsOutOfRange},
        {with([](auto& s) { s.lots = kMaxLots + 1; }), LotSequenceFault::LotsOutOfRange},
        {with([](auto& s) { s.p = -0.01; }), LotSequenceFault::QualityOutOfRange},
        {with([](auto& s) { s.p2 = NAN; }), LotSequenceFault::QualityOutOfRange},
        {with([](auto& s) { s.changeAt = 61; }), LotSequenceFault::ChangeOutOfRange},
        {with([](auto& s) { s.lot = 79; }), LotSequenceFault::LotBelowSample},
        {with([](auto& s) { s.lot = 80; }), LotSequenceFault::None},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckLotSequence(c.setup), c.fault) << c.setup.letter << c.setup.lots;
}

}  // namespace
