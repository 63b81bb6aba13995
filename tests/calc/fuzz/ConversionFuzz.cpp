// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the calculator's text conversions. Every conversion must accept a text exactly
// when an independent reading of its grammar does: a POSIX regular expression plus the 32-bit
// range, the exponent rule and the extended range. The result text is compared with one built
// from the C library's decimal digits.
//
// Input: byte 0 chooses the decimal separator (bits 0-1) and the mode (bit 2: result text);
// the rest is the text, or the bytes of a number for the result text.

#include <regex.h>

#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/TextConversion.h"

namespace {

using boost::multiprecision::cpp_int;

void Fail(const char* what, const std::string& text, const std::string& detail) {
    std::fprintf(stderr, "%s\n  text: '%s'\n  %s\n", what, text.c_str(), detail.c_str());
    std::abort();
}

std::string Describe(long double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%La", value);
    return buffer;
}

class Regex {
public:
    explicit Regex(const std::string& pattern) {
        if (regcomp(&compiled_, pattern.c_str(), REG_EXTENDED) != 0) Fail("bad pattern", pattern, "");
    }
    ~Regex() { regfree(&compiled_); }
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    // The groups of a whole-text match (unmatched groups empty); nullopt without a match.
    std::optional<std::vector<std::string>> Match(const std::string& text) const {
        if (text.find('\0') != std::string::npos) return std::nullopt;  // no rule accepts a NUL byte
        std::vector<regmatch_t> found(compiled_.re_nsub + 1);
        if (regexec(&compiled_, text.c_str(), found.size(), found.data(), 0) != 0) return std::nullopt;
        std::vector<std::string> groups;
        for (const regmatch_t& group : found) {
            groups.push_back(group.rm_so < 0 ? std::string() : text.substr(group.rm_so, group.rm_eo - group.rm_so));
        }
        return groups;
    }

private:
    regex_t compiled_{};
};

const char* const kSeparators[] = {",", ".", "\xD9\xAB", "."};

std::string Escaped(const std::string& literal) {
    std::string escaped;
    for (const char c : literal) {
        if (std::strchr(".[]()*+?{}|^$\\", c) != nullptr) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string StripLeadingZeros(const std::string& digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

// ---- integer ----

std::optional<std::int32_t> ExpectedInteger(const std::string& text) {
    static const Regex hex("^ *(\\$|x|X|0x|0X)([0-9A-Fa-f]{1,8})$");
    static const Regex decimal("^ *([+-]?)([0-9]+)$");
    if (const auto groups = hex.Match(text)) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::strtoul((*groups)[2].c_str(), nullptr, 16)));
    }
    const auto groups = decimal.Match(text);
    if (!groups) return std::nullopt;
    const std::string digits = StripLeadingZeros((*groups)[2]);
    if (digits.size() > 10) return std::nullopt;
    const std::int64_t magnitude = digits.empty() ? 0 : std::stoll(digits);
    const std::int64_t value = (*groups)[1] == "-" ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

void CheckInteger(const std::string& text) {
    const auto actual = IntegerFromText(text);
    const auto expected = ExpectedInteger(text);
    if (actual != expected) {
        Fail("integer conversion disagrees", text,
             "got " + (actual ? std::to_string(*actual) : "invalid") + ", expected " +
                 (expected ? std::to_string(*expected) : "invalid"));
    }
}

// ---- real ----

struct ExpectedReal {
    bool valid = false;
    std::optional<long double> value;  // where it can be computed with one rounding
};

cpp_int ExactInteger(long double integer) {
    int exponent = 0;
    const long double fraction = std::frexp(integer, &exponent);
    cpp_int exact(static_cast<std::uint64_t>(std::ldexp(fraction, 64)));
    return exponent >= 64 ? cpp_int(exact << (exponent - 64)) : cpp_int(exact >> (64 - exponent));
}

// Values from this bound on round to infinity in extended.
const cpp_int& ExtendedOverflowBound() {
    static const cpp_int bound = (cpp_int(1) << 16384) - (cpp_int(1) << (16384 - 65));
    return bound;
}

long double ExactPowerOfTen(int exponent) {  // exact up to 10^27
    long double power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

ExpectedReal ExpectReal(const std::string& text, const std::string& separator) {
    // Groups: 1 sign, 3 digits before the separator, 5 or 6 digits after it, 9 exponent digits.
    const std::string sep = Escaped(separator);
    const Regex grammar("^ *([+-]?)(([0-9]+)(" + sep + "([0-9]*))?|" + sep + "([0-9]*))([Ee]([+-]?)([0-9]*))? *$");
    const auto groups = grammar.Match(text);
    if (!groups) return {};
    const std::string& integerDigits = (*groups)[3];
    const std::string fraction = (*groups)[5] + (*groups)[6];
    const std::string& exponentDigits = (*groups)[9];

    // The exponent takes no digit after reaching 500: all digits but the last stay below 500.
    const std::string head =
        StripLeadingZeros(exponentDigits.substr(0, exponentDigits.empty() ? 0 : exponentDigits.size() - 1));
    if (head.size() > 3 || (head.size() == 3 && head >= "500")) return {};
    const std::string written = StripLeadingZeros(exponentDigits);
    const std::int64_t exponentValue = written.empty() ? 0 : std::stoll(written);

    long double gathered = 0;
    for (const char digit : integerDigits + fraction) {
        gathered = gathered * 10.0L;
        gathered = gathered + static_cast<long double>(digit - '0');
    }
    if (std::isinf(gathered)) return {};
    const std::int64_t exponent =
        ((*groups)[8] == "-" ? -exponentValue : exponentValue) - static_cast<std::int64_t>(fraction.size());
    if (exponent > 0 && gathered != 0 &&
        ExactInteger(gathered) * boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(exponent)) >=
            ExtendedOverflowBound()) {
        return {};
    }

    ExpectedReal expected{true, std::nullopt};
    if (gathered < 0x1p64L && exponent >= -27 && exponent <= 27) {
        const long double power = ExactPowerOfTen(static_cast<int>(std::llabs(exponent)));
        const long double magnitude = exponent >= 0 ? gathered * power : gathered / power;
        expected.value = (*groups)[1] == "-" ? -magnitude : magnitude;
    }
    return expected;
}

void CheckRoundToDouble(const std::string& text, long double value) {
    // From halfway between the largest double and the next step above it on, rounding overflows.
    const double largest = std::numeric_limits<double>::max();
    const long double step = static_cast<long double>(largest) - std::nextafter(largest, 0.0);
    const bool overflows = std::fabs(value) >= largest + step / 2;
    const auto rounded = RoundToDouble(value);
    if (rounded.has_value() == overflows) Fail("double overflow misjudged", text, Describe(value));
    if (rounded && !std::isfinite(*rounded)) Fail("rounded to infinity", text, Describe(value));
}

void CheckReal(const std::string& text, const std::string& separator) {
    const auto actual = RealFromText(text, separator);
    const ExpectedReal expected = ExpectReal(text, separator);
    if (actual.has_value() != expected.valid) {
        Fail("real conversion disagrees", text,
             std::string(actual ? "accepted" : "rejected") + " with separator '" + separator + "'");
    }
    if (!actual) return;
    if (!std::isfinite(*actual)) Fail("real conversion not finite", text, Describe(*actual));
    if (expected.value && (*actual != *expected.value || std::signbit(*actual) != std::signbit(*expected.value))) {
        Fail("real value differs", text, Describe(*actual) + " instead of " + Describe(*expected.value));
    }
    CheckRoundToDouble(text, *actual);
}

// ---- result text ----

// The leading decimal digits of a positive value and the exponent of the first one. Forty digits
// settle almost every rounding; near a tie the value is printed with all its digits.
struct PrintedDigits {
    std::string digits;
    std::int64_t leading = 0;
};

PrintedDigits Printed(long double magnitude, int precision) {
    std::vector<char> printed(static_cast<std::size_t>(precision) + 16);
    std::snprintf(printed.data(), printed.size(), "%.*Le", precision, magnitude);  // d.ddd...e+x
    const std::string text = printed.data();
    return {text.substr(0, 1) + text.substr(2, static_cast<std::size_t>(precision)),
            std::stoll(text.substr(text.find('e') + 1))};
}

// Twelve significant digits or twelve decimals, whichever keeps fewer.
std::int64_t ShownDecimals(const PrintedDigits& printed) { return std::min<std::int64_t>(12, 11 - printed.leading); }
std::int64_t KeptDigits(const PrintedDigits& printed) { return printed.leading + 1 + ShownDecimals(printed); }

bool NearTie(const PrintedDigits& printed) {
    const std::int64_t keep = KeptDigits(printed);
    if (keep < 0) return false;
    const std::string rest = printed.digits.substr(static_cast<std::size_t>(keep));
    return (rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos) ||
           (rest[0] == '4' && rest.find_first_not_of('9', 1) == std::string::npos);
}

// The first `keep` digits rounded with ties away from zero, after one leading "0" for a carry.
std::string RoundDigits(const std::string& digits, std::int64_t keep) {
    if (keep < 0) return "0";
    std::string kept = "0" + digits.substr(0, static_cast<std::size_t>(keep));
    if (digits[static_cast<std::size_t>(keep)] >= '5') {
        std::size_t i = kept.size() - 1;
        while (kept[i] == '9') kept[i--] = '0';
        ++kept[i];
    }
    return kept;
}

// An extended value has fewer than 17000 significant decimal digits.
constexpr int kAllDigits = 17000;

std::string ExpectedResultText(long double value, const std::string& separator) {
    const std::string zero = "0" + separator + std::string(12, '0');
    if (value == 0) return zero;
    PrintedDigits printed = Printed(std::fabs(value), 39);
    if (NearTie(printed)) printed = Printed(std::fabs(value), kAllDigits);
    const std::int64_t decimals = ShownDecimals(printed);
    // The shown value is units * 10^-decimals.
    std::string units = StripLeadingZeros(RoundDigits(printed.digits, KeptDigits(printed)));
    if (units.empty()) return zero;
    const std::string sign = value < 0 ? "-" : "";
    const std::int64_t integerDigits = static_cast<std::int64_t>(units.size()) - decimals;
    if (integerDigits >= 13) {
        units.erase(units.find_last_not_of('0') + 1);
        return sign + units.substr(0, 1) + (units.size() > 1 ? separator + units.substr(1) : "") + "E" +
               std::to_string(integerDigits - 1);
    }
    if (integerDigits < 1) units.insert(0, static_cast<std::size_t>(1 - integerDigits), '0');
    const std::size_t integerLength = units.size() - static_cast<std::size_t>(decimals);
    return sign + units.substr(0, integerLength) + separator + units.substr(integerLength) +
           std::string(static_cast<std::size_t>(12 - decimals), '0');
}

// Any finite extended value, subnormals included, from ten bytes.
long double ValueFromBytes(const std::uint8_t* data) {
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, data, sizeof mantissa);
    std::uint16_t top = 0;
    std::memcpy(&top, data + 8, sizeof top);
    const int exponent = static_cast<int>(top % (16319 + 16446)) - 16446;
    const long double magnitude = std::ldexp(static_cast<long double>(mantissa), exponent);
    return (data[9] & 0x80) != 0 ? -magnitude : magnitude;
}

void CheckResultText(const std::uint8_t* data, std::size_t size, const std::string& separator) {
    if (size < 10) return;
    const long double value = ValueFromBytes(data);
    const std::string actual = ResultText(value, separator);
    const std::string expected = ExpectedResultText(value, separator);
    if (actual != expected) Fail("result text differs", actual, "expected " + expected + " for " + Describe(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string separator = kSeparators[data[0] & 3];
    if ((data[0] & 4) != 0) {
        CheckResultText(data + 1, size - 1, separator);
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckInteger(text);
    CheckReal(text, separator);
    return 0;
}
