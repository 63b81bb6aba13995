// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "plan/StandardPlans.h"
#include "plan/Switching.h"
#include "urn/Random64.h"

// A run of lots under the switching rules: each lot of N units holds a binomial (N, p) number of
// defectives, p the process's quality (changing to p2 from a chosen lot on); its sample is drawn
// from the lot without replacement, stage by stage, and judged by the plan of the current
// severity; the decision moves the switching rules (plan/Switching.h). Rejected lots are sorted in
// full and every defective found is replaced by a good unit. No Qt here; the draws come from a
// Random64 of the run's own seed, so a seed gives the same run on every machine.

inline constexpr int kMaxLots = 10000;

struct LotSequenceSetup {
    std::int64_t lot;  // N
    char letter;       // the code letter
    int aqlIndex;
    SamplingKind kind;
    double p;      // fraction defective, 0 ... 1
    double p2;     // from lot `changeAt` on
    int changeAt;  // 1-based; 0: the quality never changes
    int lots;      // 1 ... kMaxLots
    std::uint64_t seed;
};

// The first fault in this order; None when the run can start.
enum class LotSequenceFault { None, NoPlan, LotsOutOfRange, QualityOutOfRange, ChangeOutOfRange, LotBelowSample };
LotSequenceFault CheckLotSequence(const LotSequenceSetup& setup);

struct LotRecord {
    std::int32_t number;  // 1-based
    Severity severity;    // the severity this lot was inspected under
    std::int64_t lotDefectives;
    std::int64_t inspected;         // units inspected in the sample (cumulative at the deciding stage)
    std::int64_t sampleDefectives;  // defectives counted there
    std::int8_t stagesUsed;
    bool accepted;
    bool insideGap;
};

struct LotTotals {
    int lots = 0;
    std::array<int, 3> inspectedUnder{};  // lots by severity
    std::array<int, 3> acceptedUnder{};
    std::int64_t sampleUnits = 0;
    std::int64_t outgoingDefectives = 0;  // after sorting the rejected lots and replacing what was found
    bool discontinued = false;
};

// A binomial (n, p) count of defectives by geometric skips, its logarithm of 1 - p worked out once
// for every lot of the same quality.
class BinomialSkips {
public:
    explicit BinomialSkips(double p);
    std::int64_t Draw(Random64& random, std::int64_t n) const;

private:
    double q_;          // the rarer of p and 1 - p, whose units are counted
    bool counterpart_;  // q = 1 - p: the good units are counted, the defectives are n less them
    double scale_;      // 1 / ln(1 - q)
};

class LotSequence {
public:
    explicit LotSequence(const LotSequenceSetup& setup);  // CheckLotSequence(setup) must be None

    bool Finished() const { return state_.discontinued || static_cast<int>(records_.size()) >= setup_.lots; }
    void Step();  // inspects one more lot

    const std::vector<LotRecord>& Records() const { return records_; }
    const LotTotals& Totals() const { return totals_; }
    const SwitchingState& State() const { return state_; }
    const StandardPlan& PlanFor(Severity severity) const { return plans_[static_cast<int>(severity)]; }
    std::uint64_t Seed() const { return random_.seed(); }
    std::int64_t LotSize() const { return setup_.lot; }
    int LotsPlanned() const { return setup_.lots; }

    double AverageSampleSize() const;       // units inspected per lot, over the lots so far
    double AverageOutgoingQuality() const;  // outgoing defectives per unit

private:
    LotSequenceSetup setup_;
    std::array<StandardPlan, 3> plans_;
    int tighterAc_;
    std::array<BinomialSkips, 2> qualities_;  // p, p2
    Random64 random_;
    SwitchingState state_;
    std::vector<std::int64_t> counts_;  // the current lot's defectives stage by stage
    std::vector<LotRecord> records_;
    LotTotals totals_;
};

// The draws a lot takes, as the run makes them: a binomial (N, p) count of defectives, and the
// defectives of a sample of n units drawn without replacement from `units` holding `defectives`.
std::int64_t DrawBinomial(Random64& random, std::int64_t n, double p);
std::int64_t DrawWithoutReplacement(Random64& random, std::int64_t units, std::int64_t defectives, std::int64_t n);
