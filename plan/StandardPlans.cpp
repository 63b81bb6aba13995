// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/StandardPlans.h"

#include <cmath>
#include <limits>

#include "plan/StandardTables.h"

using standard_tables::Cell;
using standard_tables::Table;

namespace {

constexpr char kLetterNames[] = "ABCDEFGHJKLMNPQRS";

int LetterIndex(char letter) {
    for (int i = 0; i < standard_tables::kLetters - 1; ++i) {  // S is reached by arrows alone
        if (kLetterNames[i] == letter) return i;
    }
    return -1;
}

// The row an arrow leads to: the first row above (Up) or below (Down) in the same column whose
// cell is not an arrow itself; -1 when it leaves the table, which no cell of the tables does.
int FollowArrows(const Table& table, int row, int aql) {
    while (row >= 0 && row < standard_tables::kLetters) {
        const Cell kind = table.cells[row][aql].kind;
        if (kind == Cell::Up) {
            --row;
        } else if (kind == Cell::Down) {
            ++row;
        } else {
            return row;
        }
    }
    return -1;
}

std::vector<StandardStage> Stages(const Table& table, int row, int aql) {
    std::vector<StandardStage> stages;
    const auto* numbers = table.plans + table.cells[row][aql].plan * table.stages;
    std::int64_t cumulative = 0;
    for (int s = 0; s < table.stages; ++s) {
        cumulative += table.sample[row];
        stages.push_back({table.sample[row], cumulative, numbers[s].ac, numbers[s].re});
    }
    return stages;
}

}  // namespace

bool AqlPerHundredUnits(int aqlIndex) { return aqlIndex > kLastPercentColumn; }

char CodeLetter(std::int64_t lot, InspectionLevel level) {
    if (lot < kSmallestLot) return 0;
    std::size_t range = 0;
    while (range < standard_tables::kLotUpper.size() && lot > standard_tables::kLotUpper[range]) ++range;
    return standard_tables::kCodeLetters[range][static_cast<int>(level)];
}

StandardPlan LookUpStandardPlan(char letter, int aqlIndex, Severity severity, SamplingKind kind) {
    const int row = LetterIndex(letter);
    if (row < 0 || aqlIndex < 0 || aqlIndex >= kAqlSteps) return {false, letter, kind, {}};
    const Table& table = standard_tables::PlanTable(static_cast<int>(kind), static_cast<int>(severity));
    const int used = FollowArrows(table, row, aqlIndex);
    if (used < 0) return {false, letter, kind, {}};
    switch (table.cells[used][aqlIndex].kind) {
    case Cell::UseSingle: return LookUpStandardPlan(letter, aqlIndex, severity, SamplingKind::Single);
    case Cell::UseDouble: return LookUpStandardPlan(letter, aqlIndex, severity, SamplingKind::Double);
    case Cell::Plan: return {true, kLetterNames[used], kind, Stages(table, used, aqlIndex)};
    default: return {false, letter, kind, {}};
    }
}

namespace {

// P(X = x) for X binomial (n, p) or Poisson (mean m), from logarithms in long double: the
// exponent is at most some 10^4 in size, so its rounding (64 bits) costs at most 1e-15 of the
// term, while a product of powers would leave the double range for n in the thousands. Worked case:
// n = 2, p = 0.5, x = 1: exp(ln 2 + ln 0.5 + ln 0.5) = 0.5.
long double Term(std::int64_t n, long double p, std::int64_t x, bool poisson) {
    if (poisson) {
        const long double m = n * p;
        if (m == 0) return x == 0 ? 1.0L : 0.0L;
        return std::exp(x * std::log(m) - m - std::lgamma(x + 1.0L));
    }
    if (x > n) return 0.0L;
    if (p == 0) return x == 0 ? 1.0L : 0.0L;
    if (p == 1) return x == n ? 1.0L : 0.0L;
    return std::exp(std::lgamma(n + 1.0L) - std::lgamma(x + 1.0L) - std::lgamma(n - x + 1.0L) + x * std::log(p) +
                    (n - x) * std::log1p(-p));
}

}  // namespace

// L(p) and ASN of a staged plan: `open[d]` is the probability of going on to the next stage with d
// defectives counted so far (ac < d < re of the stage before). Each stage adds its own count x;
// d + x <= ac accepts, d + x >= re rejects, the rest goes on. Only counts below re matter: each
// stage takes re terms of its distribution and re^2 products, at most some 80^2; every
// probability added is a sum of positive terms.
// Worked case: n = 2 in each of two stages, (ac, re) = (0, 2) then (1, 2), p = 0.5: the first
// stage accepts 1/4 and goes on with d = 1 at 1/2; the second accepts that only with x = 0, 1/4,
// so L = 1/4 + 1/8 = 0.375 and ASN = 2 + 2 * 1/2 = 3.
StagedValues StagedPlanValues(const std::vector<StandardStage>& stages, double p, bool poisson) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (stages.empty() || !(p >= 0) || (!poisson && !(p <= 1))) return {nan, nan};
    std::vector<long double> open = {1.0L};  // before the first stage: d = 0 for sure
    long double accepted = 0, reaching = 1, asn = 0;
    for (const StandardStage& stage : stages) {
        asn += reaching * stage.n;
        const std::size_t counts = stage.re > 0 ? static_cast<std::size_t>(stage.re) : 0;
        std::vector<long double> term(counts), next(counts, 0.0L);
        for (std::size_t x = 0; x < counts; ++x) term[x] = Term(stage.n, p, static_cast<std::int64_t>(x), poisson);
        for (std::size_t d = 0; d < open.size(); ++d) {
            if (open[d] == 0) continue;
            for (std::int64_t x = 0; static_cast<std::int64_t>(d) + x < stage.re; ++x) {
                const long double mass = open[d] * term[x];
                const std::int64_t total = static_cast<std::int64_t>(d) + x;
                if (total <= stage.ac) {
                    accepted += mass;
                } else {
                    next[total] += mass;
                }
            }
        }
        reaching = 0;
        for (long double mass : next) reaching += mass;
        open = std::move(next);
    }
    return {static_cast<double>(accepted < 1 ? accepted : 1.0L), static_cast<double>(asn)};
}
