// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/TextConversion.h"

// GCC 12 reports a false -Wrestrict inside std::string when cpp_int writes its digits.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "calc/CalcTexts.h"
#include "calc/FloatEnvironment.h"

namespace {

using boost::multiprecision::cpp_int;

// Reads a text from left to right; every Take consumes what it matched.
class Cursor {
public:
    explicit Cursor(std::string_view text) : rest_(text) {}

    bool AtEnd() const { return rest_.empty(); }

    bool Take(std::string_view token) {
        if (token.empty() || !rest_.starts_with(token)) return false;
        rest_.remove_prefix(token.size());
        return true;
    }

    // Only the space character counts as a blank.
    void SkipBlanks() {
        while (Take(" ")) {
        }
    }

    // Consumes an optional sign; true for "-".
    bool TakeSign() {
        if (Take("-")) return true;
        Take("+");
        return false;
    }

    std::optional<int> TakeDigit(int base) {
        if (rest_.empty()) return std::nullopt;
        const int digit = DigitValue(rest_.front());
        if (digit < 0 || digit >= base) return std::nullopt;
        rest_.remove_prefix(1);
        return digit;
    }

private:
    static int DigitValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    std::string_view rest_;
};

constexpr int kMaxHexDigits = 8;
constexpr int kExponentDigitLimit = 500;

std::optional<std::int32_t> HexPattern(Cursor& cursor) {
    std::uint32_t pattern = 0;
    int count = 0;
    while (const auto digit = cursor.TakeDigit(16)) {
        if (++count > kMaxHexDigits) return std::nullopt;
        pattern = pattern << 4 | static_cast<std::uint32_t>(*digit);
    }
    if (count == 0 || !cursor.AtEnd()) return std::nullopt;
    return static_cast<std::int32_t>(pattern);  // two's complement: "$FFFFFFFF" is -1
}

std::optional<std::int32_t> SignedDecimal(Cursor& cursor) {
    const bool negative = cursor.TakeSign();
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    bool anyDigit = false;
    while (const auto digit = cursor.TakeDigit(10)) {
        magnitude = magnitude * 10 + *digit;
        if (magnitude > limit) return std::nullopt;
        anyDigit = true;
    }
    if (!anyDigit || !cursor.AtEnd()) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// Appends decimal digits to the integer gathered so far; every step rounds to extended.
std::int64_t GatherDigits(Cursor& cursor, Extended& gathered) {
    std::int64_t count = 0;
    while (const auto digit = cursor.TakeDigit(10)) {
        gathered = gathered * Extended(10);
        gathered = gathered + Extended(*digit);
        ++count;
    }
    return count;
}

// The exponent's digits stop being read at 500: one more digit makes the text invalid.
std::optional<std::int64_t> Exponent(Cursor& cursor) {
    const bool negative = cursor.TakeSign();
    std::int64_t value = 0;
    while (const auto digit = cursor.TakeDigit(10)) {
        if (value >= kExponentDigitLimit) return std::nullopt;
        value = value * 10 + *digit;
    }
    return negative ? -value : value;
}

// |value| = numerator / denominator, exactly.
struct ExactRatio {
    cpp_int numerator;
    cpp_int denominator;
};

// Every bit of the platform's long double, which holds every extended value too.
ExactRatio Exactly(long double magnitude) {
    int exponent = 0;
    const long double whole = std::ldexp(std::frexp(magnitude, &exponent), LDBL_MANT_DIG);
    const long double high = std::floor(std::ldexp(whole, -64));
    const long double low = whole - std::ldexp(high, 64);
    ExactRatio ratio{
        cpp_int(static_cast<unsigned long long>(high)) << 64 | cpp_int(static_cast<unsigned long long>(low)),
        cpp_int(1)};
    exponent -= LDBL_MANT_DIG;
    if (exponent >= 0) {
        ratio.numerator <<= exponent;
    } else {
        ratio.denominator <<= -exponent;
    }
    return ratio;
}

cpp_int PowerOfTen(std::int64_t exponent) {
    return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(exponent));
}

// The ratio times 10^scale, rounded to an integer with ties away from zero.
cpp_int RoundedScaled(const ExactRatio& ratio, std::int64_t scale) {
    cpp_int numerator = ratio.numerator;
    cpp_int denominator = ratio.denominator;
    if (scale >= 0) {
        numerator *= PowerOfTen(scale);
    } else {
        denominator *= PowerOfTen(-scale);
    }
    cpp_int quotient;
    cpp_int remainder;
    boost::multiprecision::divide_qr(numerator, denominator, quotient, remainder);
    if (2 * remainder >= denominator) ++quotient;
    return quotient;
}

// An unsigned 64-bit integer as an extended value, exactly.
Extended FromUnsigned(std::uint64_t q) {
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    if (q < kTop) return Extended(static_cast<std::int64_t>(q));
    return Extended(static_cast<std::int64_t>(q - kTop)) + Extended(0x1p63);
}

constexpr int kLeastExtendedExponent = -16445;  // of the least subnormal
constexpr int kExtendedBits = 64;
constexpr int kExtendedRangeEnd = 16384;  // 2^16384 is beyond the largest extended

// The ratio rounded once to the nearest extended, ties to even, subnormals
// kept; nullopt beyond the range. The quotient is formed to the least bit the
// result can hold, 64 bits below the leading one or the least subnormal's.
// Worked case: "0,01" gathers 1 and scales it by 10^-2; the leading bit of 1/100
// is 2^-7, so the quotient 2^70 / 100 = 11805916207174113034.24 rounds to
// 0xa3d70a3d70a3d70a, and the value is 0xa3d70a3d70a3d70a 2^-70.
std::optional<Extended> NearestExtended(const ExactRatio& ratio) {
    if (ratio.numerator == 0) return Extended(0);
    auto leading = static_cast<int>(boost::multiprecision::msb(ratio.numerator)) -
                   static_cast<int>(boost::multiprecision::msb(ratio.denominator));
    if ((ratio.denominator << std::max(leading, 0)) > (ratio.numerator << std::max(-leading, 0))) --leading;
    if (leading >= kExtendedRangeEnd) return std::nullopt;
    const int least = std::max(leading - (kExtendedBits - 1), kLeastExtendedExponent);
    const cpp_int numerator = least < 0 ? ratio.numerator << -least : ratio.numerator;
    const cpp_int denominator = least > 0 ? ratio.denominator << least : ratio.denominator;
    cpp_int quotient;
    cpp_int remainder;
    boost::multiprecision::divide_qr(numerator, denominator, quotient, remainder);
    const cpp_int twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && boost::multiprecision::bit_test(quotient, 0))) ++quotient;
    if (quotient == 0) return Extended(0);  // below half the least subnormal
    int exponent = least;
    if (boost::multiprecision::msb(quotient) >= static_cast<unsigned>(kExtendedBits)) {  // rounded up to 2^64
        quotient >>= 1;
        ++exponent;
    }
    if (exponent + kExtendedBits > kExtendedRangeEnd) return std::nullopt;
    return Ldexp(FromUnsigned(static_cast<std::uint64_t>(quotient)), exponent);
}

// gathered * 10^exponent, rounded once to extended.
std::optional<Extended> ScaleByPowerOfTen(Extended gathered, std::int64_t exponent) {
    if (gathered == 0) return Extended(0);
    ExactRatio ratio = Exactly(ToLongDouble(gathered));
    if (exponent >= 0) {
        ratio.numerator *= PowerOfTen(exponent);
    } else {
        ratio.denominator *= PowerOfTen(-exponent);
    }
    return NearestExtended(ratio);
}

bool AtLeastPowerOfTen(const ExactRatio& ratio, std::int64_t exponent) {
    if (exponent >= 0) return ratio.numerator >= ratio.denominator * PowerOfTen(exponent);
    return ratio.numerator * PowerOfTen(-exponent) >= ratio.denominator;
}

// The position of the leading decimal digit: 10^e <= value < 10^(e+1).
std::int64_t DecimalExponent(const ExactRatio& ratio, long double magnitude) {
    auto exponent = static_cast<std::int64_t>(std::floor(std::log10(magnitude)));
    while (!AtLeastPowerOfTen(ratio, exponent)) --exponent;
    while (AtLeastPowerOfTen(ratio, exponent + 1)) ++exponent;
    return exponent;
}

constexpr std::int64_t kShownDecimals = 12;
constexpr std::int64_t kSignificantDigits = 12;
constexpr std::int64_t kMaxIntegerDigits = 12;

std::string ZeroText(std::string_view separator) {
    return calc_texts::Joined({"0", separator, std::string(kShownDecimals, '0')});
}

// digits * 10^-decimals with 13 or more digits before the separator.
std::string ScientificText(std::string digits, std::int64_t decimals, std::string_view separator) {
    const auto exponent = static_cast<std::int64_t>(digits.size()) - 1 - decimals;
    digits.erase(digits.find_last_not_of('0') + 1);
    const std::string_view shown = digits;
    const std::string_view fraction = shown.substr(1);
    return calc_texts::Joined(
        {shown.substr(0, 1), fraction.empty() ? "" : separator, fraction, "E", std::to_string(exponent)});
}

// digits * 10^-decimals, 0 <= decimals <= 12, written with twelve decimals.
std::string FixedText(std::string digits, std::int64_t decimals, std::string_view separator) {
    const auto minimumLength = static_cast<std::size_t>(decimals) + 1;
    if (digits.size() < minimumLength) digits.insert(0, minimumLength - digits.size(), '0');
    const std::string_view shown = digits;
    const std::size_t integerLength = shown.size() - static_cast<std::size_t>(decimals);
    return calc_texts::Joined({shown.substr(0, integerLength), separator, shown.substr(integerLength),
                               std::string(static_cast<std::size_t>(kShownDecimals - decimals), '0')});
}

// Reads the text in extended precision; RealFromText runs it under a FloatEnvironment.
std::optional<Extended> ReadReal(std::string_view text, std::string_view decimalSeparator) {
    Cursor cursor(text);
    cursor.SkipBlanks();
    const bool negative = cursor.TakeSign();
    Extended gathered = 0;
    const std::int64_t integerDigits = GatherDigits(cursor, gathered);
    const bool hasSeparator = cursor.Take(decimalSeparator);
    if (integerDigits == 0 && !hasSeparator) return std::nullopt;
    std::int64_t exponent = hasSeparator ? -GatherDigits(cursor, gathered) : 0;
    if (cursor.Take("E") || cursor.Take("e")) {
        const auto written = Exponent(cursor);
        if (!written) return std::nullopt;
        exponent += *written;
    }
    cursor.SkipBlanks();
    if (!cursor.AtEnd() || IsInf(gathered)) return std::nullopt;
    const auto magnitude = ScaleByPowerOfTen(gathered, exponent);
    if (!magnitude) return std::nullopt;
    return negative ? -*magnitude : *magnitude;
}

}  // namespace

std::optional<std::int32_t> IntegerFromText(std::string_view text) {
    Cursor cursor(text);
    cursor.SkipBlanks();
    if (cursor.Take("$") || cursor.Take("0x") || cursor.Take("0X") || cursor.Take("x") || cursor.Take("X")) {
        return HexPattern(cursor);
    }
    return SignedDecimal(cursor);
}

// A text beyond the extended range, or one that underflows, is an answer of the reading, not a
// fault of a calculation: the reading runs under a FloatEnvironment and leaves no flag raised.
std::optional<Extended> RealFromText(std::string_view text, std::string_view decimalSeparator) {
    return UnderFloatEnvironment([&] { return ReadReal(text, decimalSeparator); });
}

std::optional<double> RoundToDouble(Extended value) {
    // From the midpoint between the largest double and 2^1024 on, rounding gives infinity.
    const Extended overflowThreshold = Extended(0x1.fffffffffffffp1023) + Extended(0x1p970);
    if (Abs(value) >= overflowThreshold) return std::nullopt;
    return UnderFloatEnvironment([&] { return static_cast<double>(value); });
}

std::string ResultText(long double value, std::string_view decimalSeparator) {
    if (value == 0) return ZeroText(decimalSeparator);
    const long double magnitude = std::fabs(value);
    const ExactRatio exact = Exactly(magnitude);
    // Twelve significant digits or twelve decimals, whichever cuts at the higher place.
    const std::int64_t decimals = std::min(kShownDecimals, kSignificantDigits - 1 - DecimalExponent(exact, magnitude));
    const std::string digits = RoundedScaled(exact, decimals).str();
    if (digits == "0") return ZeroText(decimalSeparator);
    const std::string_view sign = value < 0 ? "-" : "";
    if (static_cast<std::int64_t>(digits.size()) - decimals > kMaxIntegerDigits) {
        return calc_texts::Joined({sign, ScientificText(digits, decimals, decimalSeparator)});
    }
    return calc_texts::Joined({sign, FixedText(digits, decimals, decimalSeparator)});
}
