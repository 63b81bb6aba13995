// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/TextConversion.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct IntegerCase {
    std::string text;
    std::optional<std::int32_t> value;  // nullopt: no integer
};

TEST(IntegerFromText, AcceptsExactlyTheIntegerGrammar) {
    const IntegerCase cases[] = {
        {"0", 0},
        {"123", 123},
        {"+123", 123},
        {"-123", -123},
        {"-0", 0},
        {"   42", 42},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"+0000000000002147483647", kMax},
        {"$FFFFFFFF", -1},
        {"$7fffffff", kMax},
        {"$80000000", kMin},
        {"$00000001", 1},
        {"x1f", 31},
        {"X1F", 31},
        {"0x10", 16},
        {"0X10", 16},
        {"  $ff", 255},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"x", std::nullopt},
        {"0x", std::nullopt},
        {"0X", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$100000000", std::nullopt},  // nine hex digits
        {"$000000001", std::nullopt},  // nine hex digits, even with leading zeros
        {"-$1", std::nullopt},
        {"+0x1", std::nullopt},
        {"$FG", std::nullopt},
        {"0x-1", std::nullopt},
        {"12 ", std::nullopt},  // no trailing blanks
        {"1 2", std::nullopt},
        {"- 1", std::nullopt},
        {"\t1", std::nullopt},  // only the space is a blank
        {"1.0", std::nullopt},
        {"1,0", std::nullopt},
        {"1e3", std::nullopt},
        {"\xEF\xBC\x91", std::nullopt},  // fullwidth one
        {std::string("1\0", 2), std::nullopt},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE("text: '" + c.text + "'");
        EXPECT_EQ(IntegerFromText(c.text), c.value);
    }
}

struct RealCase {
    std::string text;
    std::string separator;
    std::optional<long double> value;  // nullopt: no number
};

const long double kExtendedMax = 0xf.fffffffffffffffp+16380L;

// The expected values are the texts' nearest extended values, written in hex so
// that a wider long double holds them exactly too.
TEST(RealFromText, AcceptsExactlyTheRealGrammarAndRange) {
    const RealCase cases[] = {
        {"0,01", ",", 0xa.3d70a3d70a3d70ap-10L},
        {"0.01", ".", 0xa.3d70a3d70a3d70ap-10L},
        {"0\xD9\xAB"
         "5",
         "\xD9\xAB", 0.5L},  // a two-byte separator
        {"1,5E3", ",", 1500.0L},
        {"1,5e-3", ",", 0xc.49ba5e353f7ced9p-13L},
        {",", ",", 0.0L},
        {"+,", ",", 0.0L},
        {",E7", ",", 0.0L},
        {"-,5", ",", -0.5L},
        {"5,", ",", 5.0L},
        {"  1,25  ", ",", 1.25L},
        {"1E", ",", 1.0L},
        {"1e+", ",", 1.0L},
        {"1E-", ",", 1.0L},
        {"1E499", ",", 0xc.7c265ea160544acp+1654L},
        {"1E500", ",", 0xf.9b2ff649b8695d7p+1657L},
        {"1E0500", ",", 0xf.9b2ff649b8695d7p+1657L},
        {"1E-400", ",", 0x9.5fe7e07c91efafap-1332L},
        {"1E400", ",", 0xd.a763fc8cb9ff9e6p+1325L},
        {"1E-4999", ",", 0.0L},  // 499 then one more digit is still allowed; the value underflows
        {"0E4999", ",", 0.0L},
        {"1,1897314953572317650E4932", ",", kExtendedMax},
        // Gathered digit by digit in extended, which ends one unit below the correctly
        // rounded 0x1.8ee90ff6c373e0eep96 of this integer.
        {"123456789012345678901234567890", ",", 0x1.8ee90ff6c373e0ecp96L},
        {"0," + std::string(5000, '0') + "1", ",", 0.0L},
        {"", ",", std::nullopt},
        {" ", ",", std::nullopt},
        {"+", ",", std::nullopt},
        {"-", ",", std::nullopt},
        {"E5", ",", std::nullopt},
        {",,", ",", std::nullopt},
        {"1,2,3", ",", std::nullopt},
        {"1 ,5", ",", std::nullopt},
        {"1E 5", ",", std::nullopt},
        {"--1", ",", std::nullopt},
        {"+-1", ",", std::nullopt},
        {"\t1", ",", std::nullopt},
        {"0.5", ",", std::nullopt},
        {"0,5", ".", std::nullopt},
        {"0\xD9", "\xD9\xAB", std::nullopt},  // half a separator
        {"1.000,5", ",", std::nullopt},       // no thousands separators
        {"0x10", ",", std::nullopt},
        {"inf", ",", std::nullopt},
        {"nan", ",", std::nullopt},
        {"1,5E3,", ",", std::nullopt},
        {"1E5000", ",", std::nullopt},
        {"1E+5000", ",", std::nullopt},
        {"1E-5000", ",", std::nullopt},
        {"0E5000", ",", std::nullopt},
        {"1E4999", ",", std::nullopt},  // beyond the extended range
        {"1E4933", ",", std::nullopt},
        {"1,1897314953572317651E4932", ",", std::nullopt},
        {std::string(5000, '9') + "E-4999", ",", std::nullopt},  // the gathered integer overflows
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE("text: '" + c.text.substr(0, 40) + "' separator '" + c.separator + "'");
        const auto value = RealFromText(c.text, c.separator);
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_EQ(ToLongDouble(*value), *c.value);
            EXPECT_EQ(SignBit(*value), std::signbit(*c.value));
        }
    }
}

// An extended value from a long double that holds one exactly.
Extended Exactly(long double x) {
#ifdef BOLLENSPIND_X87_EXTENDED
    return x;
#else
    int exponent = 0;
    const long double whole = std::ldexp(std::frexp(std::fabs(x), &exponent), 63);
    const Extended magnitude = Ldexp(Extended(static_cast<std::int64_t>(whole)), exponent - 63);
    return std::signbit(x) ? -magnitude : magnitude;
#endif
}

TEST(RoundToDouble, OverflowsFromTheRoundingMidpointOn) {
    // The midpoint between the largest double and 2^1024 rounds to infinity (ties to even).
    const long double midpoint = 0x1.fffffffffffff8p1023L;
    const long double belowMidpoint = 0xf.ffffffffffffbffp+1020L;  // the extended just below it
    EXPECT_EQ(RoundToDouble(Exactly(belowMidpoint)), std::numeric_limits<double>::max());
    EXPECT_EQ(RoundToDouble(Exactly(midpoint)), std::nullopt);
    EXPECT_EQ(RoundToDouble(Exactly(-midpoint)), std::nullopt);
    EXPECT_EQ(RoundToDouble(Exactly(0xd.a763fc8cb9ff9e6p+1325L)), std::nullopt);
    EXPECT_EQ(RoundToDouble(Exactly(0x9.5fe7e07c91efafap-1332L)), 0.0);
    EXPECT_EQ(RoundToDouble(Exactly(0xa.3d70a3d70a3d70ap-10L)), 0.01);
    EXPECT_EQ(RoundToDouble(Exactly(0x1p-1074L)), 0x1p-1074);  // subnormal doubles are kept
}

TEST(RealFromText, LeavesTheFloatingPointFlagsAlone) {
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(RealFromText("1E4999", ","), std::nullopt);  // overflows while scaling
    EXPECT_EQ(RealFromText(std::string(5000, '9'), ","), std::nullopt);
    EXPECT_EQ(RealFromText("1E-4999", ","), Extended(0));  // underflows
    const auto tiny = RealFromText("1E-400", ",");
    ASSERT_TRUE(tiny.has_value());
    EXPECT_EQ(RoundToDouble(*tiny), 0.0);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

}  // namespace
