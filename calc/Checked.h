// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <optional>

#include "calc/Extended.h"
#include "calc/FloatError.h"

// A computed value, or the floating-point fault that ended its calculation.
//
// Faults are read from the values themselves, not from the exception flags:
// until the first fault every operand is finite, so a result that is not finite
// can only come from an overflow, and a division faults exactly when its divisor
// is zero. Values are data dependencies the optimiser must keep in order, which
// flag tests are not.
template <class T>
struct Checked {
    T value{};
    std::optional<FloatError> error;
};

template <class T>
Checked<T> Fault(FloatError error) {
    return {T{}, error};
}

// A product or sum of finite operands as a checked value: an overflow where it is not finite.
template <class T>
Checked<T> CheckedFinite(T value) {
    if (!IsFinite(value)) return Fault<T>(FloatError::Overflow);
    return {value, std::nullopt};
}

// The fault that dividend / divisor raises, if any, for a finite dividend.
inline std::optional<FloatError> DivisionFault(Extended dividend, Extended divisor) {
    if (divisor != 0) return std::nullopt;
    return dividend == 0 ? FloatError::InvalidOperation : FloatError::DivisionByZero;
}
