// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cfloat>
#include <cstring>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "calc/Checked.h"
#include "calc/PageValues.h"

// Whether the platform's long double is the extended format itself (x87), not a wider one
// such as binary128 on arm64.
inline constexpr bool kLongDoubleIsExtended = LDBL_MANT_DIG == 64;

// Bit-for-bit comparison of computed values: the 80 value bits of an extended
// (x87 or software), the 64 of a double, all of a wider long double. Signed
// zeros count as different.
template <class T>
bool SameBits(T a, T b) {
    constexpr bool x87Layout =
        std::is_same_v<T, SoftExtended> || (std::is_same_v<T, long double> && kLongDoubleIsExtended);
    constexpr std::size_t kBits = x87Layout ? 10 : sizeof(T);
    return std::memcmp(&a, &b, kBits) == 0;
}

// A value as the failure messages print it: exactly, as long double holds every extended value.
inline long double Printable(SoftExtended x) { return x.ToLongDouble(); }
inline long double Printable(long double x) { return x; }

inline std::string ErrorName(const std::optional<FloatError>& error) {
    if (!error) return "none";
    switch (*error) {
    case FloatError::Overflow: return "overflow";
    case FloatError::DivisionByZero: return "division by zero";
    case FloatError::InvalidOperation: return "invalid operation";
    }
    return "?";
}

template <class T>
::testing::AssertionResult SameOutcome(const Checked<T>& fast, const Checked<T>& plain) {
    if (fast.error != plain.error) {
        return ::testing::AssertionFailure()
               << "error " << ErrorName(fast.error) << ", expected " << ErrorName(plain.error);
    }
    if (!fast.error && !SameBits(fast.value, plain.value)) {
        return ::testing::AssertionFailure()
               << std::hexfloat << Printable(fast.value) << ", expected " << Printable(plain.value);
    }
    return ::testing::AssertionSuccess();
}

// A software extended outcome against one stored as long double, which holds every extended value.
inline ::testing::AssertionResult SameOutcome(const Checked<SoftExtended>& fast, const Checked<long double>& stored) {
    return SameOutcome(Checked<long double>{fast.value.ToLongDouble(), fast.error}, stored);
}

inline ::testing::AssertionResult SameOutcome(const PageOutcome& fast, const PageOutcome& plain) {
    if (fast.error != plain.error) {
        return ::testing::AssertionFailure()
               << "error " << ErrorName(fast.error) << ", expected " << ErrorName(plain.error);
    }
    if (fast.error) return ::testing::AssertionSuccess();
    if (!SameBits(fast.values.single, plain.values.single) ||
        !SameBits(fast.values.cumulative, plain.values.cumulative)) {
        return ::testing::AssertionFailure()
               << std::hexfloat << "single " << fast.values.single << " cumulative " << fast.values.cumulative
               << ", expected " << plain.values.single << " " << plain.values.cumulative;
    }
    return ::testing::AssertionSuccess();
}
