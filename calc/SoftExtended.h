// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <cstdint>

// The 80-bit extended format of the x87 unit, in software, for processors
// without one. Contract:
//  - Values: sign, 15-bit biased exponent, 64-bit significand with an explicit
//    integer bit; subnormals (exponent field 0), infinities, quiet and
//    signalling NaNs. Only canonical encodings are read or written: the integer
//    bit is set exactly where the exponent field is not 0.
//  - Every operation (+, -, *, /, and the conversions from double and the
//    integers, which are exact, and to double and the integers) gives the bits
//    the x87 unit gives with a 64-bit precision control, round to nearest and
//    every exception masked, and raises the same of the five flags below:
//    underflow only for a result that is tiny after rounding and inexact; an
//    invalid operation gives the negative quiet NaN with significand
//    0xC000000000000000; a NaN operand is passed on quiet; where both are NaNs,
//    a quiet one wins over a signalling one, and of two alike the larger significand.
//  - Comparisons are false for unordered operands; <, <=, >, >= raise invalid
//    for any NaN, == and != only for a signalling one, as GCC compiles them for
//    the x87 unit.
//  - The conversions to integers truncate towards zero, as C++ casts do; a
//    value out of range or a NaN raises invalid and gives the least integer.
//  - The flags are sticky and per thread; only the operations raise them.
//    Every exception is masked, but the faults can be made to call a trap.
class SoftExtended {
public:
    // The flags, with the bit values of the x87 status word.
    enum Flag : unsigned {
        kInvalid = 0x01,
        kDivideByZero = 0x04,
        kOverflow = 0x08,
        kUnderflow = 0x10,
        kInexact = 0x20,
    };
    static constexpr unsigned kAllFlags = kInvalid | kDivideByZero | kOverflow | kUnderflow | kInexact;

    static unsigned Flags();
    static void ClearFlags();
    // trap(flag) is called, in this thread, whenever an operation raises
    // overflow, division by zero or invalid, as an unmasked x87 exception
    // would trap; nullptr for none.
    using FaultTrap = void (*)(unsigned flag);
    static void SetFaultTrap(FaultTrap trap);

    constexpr SoftExtended() = default;  // +0
    SoftExtended(double value);          // exact
    SoftExtended(long double) = delete;  // no silent rounding through double
    template <std::signed_integral I>
    SoftExtended(I value) : SoftExtended(FromInteger(static_cast<std::int64_t>(value))) {}

    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        SoftExtended x;
        x.significand_ = significand;
        x.signExponent_ = signExponent;
        return x;
    }
    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }

    explicit operator double() const;
    explicit operator std::int64_t() const;
    explicit operator std::int32_t() const;
    // Exact where long double holds the format (x87, binary128).
    long double ToLongDouble() const;

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a) { return FromBits(a.signExponent_ ^ kSignBit, a.significand_); }

    friend bool operator==(SoftExtended a, SoftExtended b);
    friend bool operator<(SoftExtended a, SoftExtended b);
    friend bool operator<=(SoftExtended a, SoftExtended b);
    friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

    friend bool IsNaN(SoftExtended x) { return x.ExponentField() == kMaxExponentField && x.Fraction() != 0; }
    friend bool IsInf(SoftExtended x) { return x.ExponentField() == kMaxExponentField && x.Fraction() == 0; }
    friend bool IsFinite(SoftExtended x) { return x.ExponentField() != kMaxExponentField; }
    friend bool SignBit(SoftExtended x) { return (x.signExponent_ & kSignBit) != 0; }
    friend SoftExtended Abs(SoftExtended x) { return FromBits(x.signExponent_ & ~kSignBit, x.significand_); }
    // x = fraction * 2^exponent with |fraction| in [1/2, 1), as std::frexp; exact.
    friend SoftExtended Frexp(SoftExtended x, int* exponent);
    // x * 2^power, rounded as an operation.
    friend SoftExtended Ldexp(SoftExtended x, int power);

private:
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint16_t kMaxExponentField = 0x7fff;

    static SoftExtended FromInteger(std::int64_t value);

    constexpr int ExponentField() const { return signExponent_ & kMaxExponentField; }
    constexpr std::uint64_t Fraction() const { return significand_ & ~(std::uint64_t{1} << 63); }

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};
