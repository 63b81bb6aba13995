// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/TextConversion.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct ResultCase {
    long double value;
    const char* separator;
    std::string text;
};

// Expected texts were derived by exact rational arithmetic (Python fractions) from the
// binary values written here.
TEST(ResultText, RoundsTheExactBinaryValueTiesAwayFromZero) {
    const ResultCase cases[] = {
        {0.0L, ",", "0,000000000000"},
        {-0.0L, ",", "0,000000000000"},
        {1.0L, ",", "1,000000000000"},
        {0.5L, ".", "0.500000000000"},
        {0x1p-13L, ",", "0,000122070313"},  // 0,0001220703125: a tie at the twelfth decimal
        {-0x1p-13L, ",", "-0,000122070313"},
        {0x1.001p0L, ",", "1,000244140630"},  // 1,000244140625: a tie at the twelfth significant digit
        {123456789012.5L, ",", "123456789013,000000000000"},
        {0x1.fffffffffff8p-1L, ",", "1,000000000000"},  // 1 - 2^-41 rounds up across the separator
        {0.1, ",", "0,100000000000"},                   // the double nearest 0,1
        {0.0123456789012345L, ",", "0,012345678901"},   // twelve decimals keep fewer digits
        {3.14159265358979L, ",", "3,141592653590"},     // twelve significant digits keep fewer
        {-1e-13L, ",", "0,000000000000"},               // negative, rounds to zero: plain zero
        {-0x1p-41L, ",", "0,000000000000"},
        {-0x1p-40L, ",", "-0,000000000001"},
        {std::numeric_limits<long double>::denorm_min(), ",", "0,000000000000"},
        {999999999999.4L, ",", "999999999999,000000000000"},
        {999999999999.5L, ",", "1E12"},  // rounds to thirteen digits
        {1e12L, ",", "1E12"},
        {1234567890123.0L, ",", "1,23456789012E12"},
        {1234567890125.0L, ",", "1,23456789013E12"},
        {-1.5e13L, ",", "-1,5E13"},
        {1.5e13L, ".", "1.5E13"},
        {1e20L, ",", "1E20"},
        {std::numeric_limits<long double>::max(), ",", "1,18973149536E4932"},
        {0.25L, "\xD9\xAB",
         "0\xD9\xAB"
         "250000000000"},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ResultText(c.value, c.separator), c.text);
    }
}

}  // namespace
