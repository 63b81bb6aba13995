// SPDX-License-Identifier: GPL-3.0-or-later
// The floating-point environment around a calculation, at the optimisation
// level the program ships with.

#include <cfenv>
#include <limits>
#if defined(__x86_64__) || defined(__i386__)
#include "calc/X87ControlWord.h"
#endif

#include <gtest/gtest.h>

#include "calc/Binomial.h"
#include "calc/PageValues.h"
#include "tests/calc/SameBits.h"

namespace {

int RaisedFlags() { return std::fetestexcept(FE_ALL_EXCEPT); }

// Calculations that raise every flag inside: inexact and underflow on the way,
// overflow, division by zero.
TEST(FloatEnvironment, NoFlagIsLeftAfterACalculation) {
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_FALSE(BinomialPageValues(5000, 300, 0.3).error);  // underflow, replaced values
    EXPECT_EQ(RaisedFlags(), 0);
    EXPECT_EQ(BinomialPageValues(20000, 10000, 0.5).error, FloatError::Overflow);
    EXPECT_EQ(RaisedFlags(), 0);
    EXPECT_EQ(HypergeometricPageValues(4, 3, 2, 1).error, FloatError::DivisionByZero);
    EXPECT_EQ(RaisedFlags(), 0);
    // and the next calculation works as ever
    const PageOutcome after = HypergeometricPageValues(10000, 1000, 100, 20);
    EXPECT_FALSE(after.error);
    EXPECT_NEAR(static_cast<double>(after.values.cumulative), 0.999243949071, 1e-12);
}

// The x87 unit's precision control, where there is one.
#if defined(__x86_64__) || defined(__i386__)
struct PrecisionControl {
    fpu_control_t original = Word();
    static fpu_control_t Word() {
        fpu_control_t word;
        _FPU_GETCW(word);
        return word;
    }
    void SetDouble() const {
        const fpu_control_t doublePrecision = (original & ~_FPU_EXTENDED) | _FPU_DOUBLE;
        _FPU_SETCW(doublePrecision);
    }
    bool IsDouble() const { return (Word() & _FPU_EXTENDED) == _FPU_DOUBLE; }
    void Restore() const { _FPU_SETCW(original); }
};
#else
struct PrecisionControl {
    void SetDouble() const {}
    bool IsDouble() const { return true; }
    void Restore() const {}
};
#endif

// Whatever the caller left set, a calculation runs in extended precision and
// rounds to nearest, and the caller gets its settings back.
TEST(FloatEnvironment, CallerSettingsDoNotReachTheArithmetic) {
    const PageOutcome expected = BinomialPageValues(1000, 20, 0.01);
    const PrecisionControl precision;
    precision.SetDouble();
    std::fesetround(FE_UPWARD);
    std::feraiseexcept(FE_INEXACT);

    const PageOutcome seen = BinomialPageValues(1000, 20, 0.01);

    const bool keptDouble = precision.IsDouble();
    const int round = std::fegetround();
    const int flags = RaisedFlags();
    precision.Restore();
    std::fesetround(FE_TONEAREST);

    EXPECT_TRUE(SameOutcome(seen, expected));
    EXPECT_EQ(round, FE_UPWARD);
    EXPECT_TRUE(keptDouble);
    EXPECT_EQ(flags, 0);
}

// The software format's flags too are left as the caller had none.
TEST(FloatEnvironment, NoSoftwareFlagIsLeft) {
    SoftExtended::ClearFlags();
    EXPECT_EQ(BinomialPageValues(20000, 10000, 0.5).error, FloatError::Overflow);
    (void)(SoftExtended(1) / SoftExtended(3));
    EXPECT_EQ(SoftExtended::Flags(), SoftExtended::kInexact);
    EXPECT_FALSE(BinomialPageValues(5000, 300, 0.3).error);
    EXPECT_EQ(SoftExtended::Flags(), 0u);
}

// Subnormal doubles are kept: a power of a base above one half stops falling at
// a subnormal, one of one half or less reaches zero.
TEST(FloatEnvironment, SubnormalPowersAreKept) {
    EXPECT_EQ(PowerOf(0.7, 5000).value, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(PowerOf(0.5, 1074).value, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(PowerOf(0.5, 1075).value, 0.0);
    EXPECT_EQ(PowerOf(0.99, 100000).value, 49 * std::numeric_limits<double>::denorm_min());
}

}  // namespace
