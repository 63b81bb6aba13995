// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/LongWork.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "calc/Binomial.h"
#include "calc/CalculatorPanels.h"
#include "calc/FloatEnvironment.h"
#include "calc/Hypergeometric.h"
#include "calc/PageValues.h"
#include "tests/calc/SameBits.h"

namespace {

// Answers every KeepAlive alike and records the calls: "B" busy on, "E" off.
class ScriptedShell : public BusyFeedback {
public:
    // The answer is fixed for the object's life, so one shell can only let a calculation finish or
    // refuse it from the first call on.
    explicit ScriptedShell(bool alive) : alive_(alive) {}
    void BeginBusy() override { calls += 'B'; }
    void EndBusy() override { calls += 'E'; }
    bool KeepAlive() override {
        ++keepAlives;
        return alive_;
    }
    std::string calls;
    int keepAlives = 0;

private:
    bool alive_;
};

constexpr std::int32_t kLargestLot = 2147483647;

// Loops of a known length: one KeepAlive per kStepsPerKeepAlive steps, and the very bits of
// the unwatched loop.
TEST(LongWork, KernelsAskAfterEveryFixedNumberOfSteps) {
    // The kernels are called directly here, not through a page calculation, so the test holds the
    // environment itself for both runs.
    const FloatEnvironment environment;
    constexpr std::int32_t kSteps = 1000000;
    // Two marked in the largest lot make p about 9.3e-10: the million factors each stay just below
    // 1 and their product ends near 0.999.
    const double p = MarkedShare(kLargestLot, 2);
    struct Case {
        const char* name;
        std::function<Checked<Extended>(LongWork)> run;
    };
    const Case cases[] = {
        {"power walk",
         [](LongWork work) {
             // (1 - 1e-6)^1000000 is about 0.37, so the walk stays far from zero. The double is
             // repacked as Extended to let both kernels share one signature.
             const Checked<double> power = PowerOf(1 - 1e-6, kSteps, work);
             return Checked<Extended>{power.value, power.error};
         }},
        {"P(X=0) product", [&](LongWork work) { return HypProbZero(1, kSteps, kSteps, kLargestLot, p, work); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedShell shell(true);
        // Only the first run is given the shell, so the count below belongs to it alone, whichever
        // argument is evaluated first.
        EXPECT_TRUE(SameOutcome(c.run(LongWork(shell)), c.run(LongWork())));
        // The integer division drops a remainder: a last, incomplete stretch of steps does not
        // ask.
        EXPECT_EQ(shell.keepAlives, kSteps / LongWork::kStepsPerKeepAlive);
    }
}

struct LongInput {
    const char* name;
    std::function<PageOutcome(LongWork)> run;
};

// Each is long in one loop only: the power walk, the P(X=0) product (n factors), the ratio
// sum (about m^2 / 2 factors, with n too short to ask on its own).
const LongInput kLongInputs[] = {
    {"binomial power walk", [](LongWork work) { return BinomialPageValues(10000000, 0, 1e-9, work); }},
    {"hypergeometric P(X=0)",
     [](LongWork work) { return HypergeometricPageValues(kLargestLot, 10000000, 2, 1, work); }},
    {"hypergeometric ratio sum",
     [](LongWork work) { return HypergeometricPageValues(1000000, 60000, 20000, 1500, work); }},
};

TEST(LongWork, PageCalculationsKeepTheirBitsWhileTheShellStaysAlive) {
    for (const LongInput& input : kLongInputs) {
        SCOPED_TRACE(input.name);
        ScriptedShell shell(true);
        const PageOutcome watched = input.run(LongWork(shell));
        // Without this, a pair of equal faults could pass for equal values.
        ASSERT_EQ(watched.error, std::nullopt);
        EXPECT_TRUE(SameOutcome(watched, input.run(LongWork())));
        // More than one call here is what gives the count of exactly 1 in the next test its
        // meaning: these inputs would go on asking. The ratio sum, with m = 1500, has about 1500 *
        // 1500 / 2 = 1125000 factors.
        EXPECT_GT(shell.keepAlives, 1);
    }
}

TEST(LongWork, PageCalculationsStopAtTheFirstFalse) {
    for (const LongInput& input : kLongInputs) {
        SCOPED_TRACE(input.name);
        ScriptedShell shell(false);
        EXPECT_THROW(input.run(LongWork(shell)), CalculationStopped);
        EXPECT_EQ(shell.keepAlives, 1);
    }
}

TEST(LongWork, StoppedPanelsShowNothingAndEndBusy) {
    ScriptedShell binomialShell(false);
    // The first long input again, as typed text: with "," as the decimal separator, "0,000000001"
    // is 1e-9.
    EXPECT_TRUE(
        std::holds_alternative<PanelStopped>(RunBinomialPanel({"10000000", "0,000000001", "0"}, ",", binomialShell)));
    // The stop comes back as a result, not an exception, and busy is still switched off exactly
    // once.
    EXPECT_EQ(binomialShell.calls, "BE");

    ScriptedShell hypergeometricShell(false);
    EXPECT_TRUE(std::holds_alternative<PanelStopped>(
        RunHypergeometricPanel({"2147483647", "10000000", "2", "1"}, ",", hypergeometricShell)));
    EXPECT_EQ(hypergeometricShell.calls, "BE");
}

}  // namespace
