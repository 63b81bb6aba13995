// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The floating-point faults that end a calculation. Underflow and inexact results
// are not faults: they pass silently.
enum class FloatError {
    Overflow,
    DivisionByZero,
    InvalidOperation,
};
