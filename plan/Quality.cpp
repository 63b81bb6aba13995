// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/Quality.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "calc/TextConversion.h"

namespace {

// Exponents beyond this saturate: the value is far outside the double range either way.
constexpr long kExponentLimit = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The nearest double to "digits e exponent", by the library's correctly rounded reading.
std::optional<double> Nearest(const std::string& digits, long exponent) {
    const std::string text = (digits.empty() ? std::string("0") : digits) + "e" + std::to_string(exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc()) return value;
    // Below the subnormals a value is 0; above the largest double there is none.
    const bool belowOne = exponent + static_cast<long>(digits.size()) < 0;
    if (error == std::errc::result_out_of_range && belowOne) return 0.0;
    return std::nullopt;
}

}  // namespace

// The syntax is checked by the calculator's own reading; what is left is to gather the digits
// and the decimal exponent, and to round once.
std::optional<double> DecimalFromText(std::string_view text, std::string_view separator, int shift) {
    if (!RealFromText(text, separator)) return std::nullopt;
    std::size_t at = text.find_first_not_of(' ');
    std::string digits;
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
    long exponent = shift;
    bool afterSeparator = false;
    while (at < text.size()) {
        if (IsDigit(text[at])) {
            digits += text[at++];
            if (afterSeparator) --exponent;
        } else if (!separator.empty() && text.substr(at, separator.size()) == separator) {
            afterSeparator = true;
            at += separator.size();
        } else {
            break;
        }
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool exponentNegative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) exponentNegative = text[at++] == '-';
        long written = 0;
        for (; at < text.size() && IsDigit(text[at]); ++at)
            written = std::min(written * 10 + (text[at] - '0'), kExponentLimit);
        exponent += exponentNegative ? -written : written;
    }
    const auto value = Nearest(digits, exponent);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

double DecimalValue(std::int64_t units, int exponent) { return Nearest(std::to_string(units), exponent).value_or(0); }

// to_chars without a precision writes the shortest digits that read back as the same double.
ExactDecimal ShortestDecimal(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    std::int64_t units = 0;
    int fraction = 0;
    bool afterPoint = false;
    bool negative = false;
    for (const char c : text.substr(0, e)) {
        if (c == '-') negative = true;
        if (c == '.') afterPoint = true;
        if (!IsDigit(c)) continue;
        units = units * 10 + (c - '0');
        if (afterPoint) ++fraction;
    }
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    return {negative ? -units : units, exponent - fraction};
}
