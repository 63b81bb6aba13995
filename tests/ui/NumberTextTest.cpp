// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(SentenceNumber, GermanNotationWithoutEForEveryMagnitude) {
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {6.1e-37, 2, "6,1·10⁻³⁷"},
        {3.62516e-07, 6, "3,62516·10⁻⁷"},
        {1e-19, 3, "1·10⁻¹⁹"},
        {0.00012345, 3, "0,000123"},
        {0.0018, 2, "0,0018"},
        {0.5, 3, "0,5"},
        {9.96, 2, "10"},
        {23.456, 4, "23,46"},
        {12345.0, 3, "12.300"},
        {-2.5e-6, 2, "-2,5·10⁻⁶"},
        {2e15, 2, "2·10¹⁵"},
        {0.0, 4, "0"},
        {std::numeric_limits<double>::quiet_NaN(), 3, "–"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SentenceNumber(c.value, c.digits, german), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(SentenceNumber(0.0018, 2, QLocale(QLocale::English, QLocale::UnitedStates)), "0.0018");
}

// Whatever the system's locale, the plan window's locale writes the separator the program reads.
TEST(LocaleWithSeparator, WritesTheSeparatorItWasAskedFor) {
    for (const QString separator : {QStringLiteral(","), QStringLiteral(".")}) {
        const QLocale locale = LocaleWithSeparator(separator);
        EXPECT_EQ(locale.decimalPoint(), separator);
        EXPECT_EQ(FixedNumber(1234.5, 2, locale), "1234" + separator + "50") << "no group separators";
    }
}

TEST(FixedNumber, RoundsToItsDecimals) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FixedNumber(0.126, 2, german), "0,13");
    EXPECT_EQ(FixedNumber(2.0, 0, german), "2");
    EXPECT_EQ(FixedNumber(0.0006, 3, german), "0,001");
    EXPECT_EQ(FixedNumber(1.5, 3, QLocale::c()), "1.500");
}

}  // namespace
