// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/SoftExtended.h"

#include <bit>
#include <cmath>
#include <utility>

// Every operation forms its exact result, or the exact result's leading 127
// bits and a sticky bit for whatever lies below them, and rounds that once to
// the target format (RoundTo). The sticky bit sits far below the rounding
// position, so it decides only ties and exact results, as the bits it stands
// for would. Tininess is judged after rounding, as the x87 unit judges it: a
// result is tiny when, rounded to the full significand with an unbounded
// exponent, it lies below the least normal number. Worked case: 1 + 2^-64 is
// a tie between 1 and 1 + 2^-63, and goes to the even 1, with inexact raised.

namespace {

using u128 = unsigned __int128;

thread_local unsigned raisedFlags = 0;
thread_local SoftExtended::FaultTrap faultTrap = nullptr;

constexpr unsigned kFaults = SoftExtended::kInvalid | SoftExtended::kDivideByZero | SoftExtended::kOverflow;

void Raise(unsigned flags) {
    raisedFlags |= flags;
    if (faultTrap != nullptr && (flags & kFaults) != 0) faultTrap(flags & kFaults);
}

constexpr int kExtendedBias = 16383;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr std::uint16_t kSign = 0x8000;
constexpr std::uint16_t kInfinityField = 0x7fff;

// A binary format to round to.
struct Format {
    int precision;  // significand bits, the integer bit counted
    int minExponent;
    int maxExponent;
};
constexpr Format kExtendedFormat{64, 1 - kExtendedBias, kExtendedBias};
constexpr Format kDoubleFormat{53, -1022, 1023};

// A finite non-zero value: significand * 2^(exponent - 127), bit 127 of the significand set.
struct Exact {
    bool negative;
    int exponent;
    u128 significand;
};

// A rounded value: significand * 2^(exponent - precision + 1); exponent field 0 for a subnormal or zero.
struct Rounded {
    bool negative;
    int field;  // biased exponent
    std::uint64_t significand;
};

// significand >> shift, rounded to nearest even; inexact set when bits were lost.
u128 ShiftRounded(u128 significand, int shift, bool& inexact) {
    if (shift >= 129) {
        inexact = true;
        return 0;
    }
    const u128 kept = shift == 128 ? 0 : significand >> shift;
    const u128 lost = shift == 128 ? significand : significand - (kept << shift);
    const u128 half = u128{1} << (shift - 1);
    inexact = lost != 0;
    const bool up = lost > half || (lost == half && (kept & 1) != 0);
    return kept + (up ? 1 : 0);
}

Rounded RoundTo(const Format& format, const Exact& exact) {
    const int shift = 128 - format.precision;
    const u128 top = u128{1} << format.precision;
    const int bias = format.maxExponent;
    bool inexact = false;
    u128 kept = ShiftRounded(exact.significand, shift, inexact);
    int exponent = exact.exponent;
    if (kept == top) {
        kept >>= 1;
        ++exponent;
    }
    if (exponent > format.maxExponent) {
        Raise(SoftExtended::kOverflow | SoftExtended::kInexact);
        return {exact.negative, 2 * bias + 1, static_cast<std::uint64_t>(top >> 1)};
    }
    if (exponent >= format.minExponent) {
        if (inexact) Raise(SoftExtended::kInexact);
        return {exact.negative, exponent + bias, static_cast<std::uint64_t>(kept)};
    }
    // Tiny after rounding: round again, at the subnormal position.
    kept = ShiftRounded(exact.significand, shift + (format.minExponent - exact.exponent), inexact);
    if (inexact) Raise(SoftExtended::kUnderflow | SoftExtended::kInexact);
    return {exact.negative, static_cast<int>(kept >> (format.precision - 1)), static_cast<std::uint64_t>(kept)};
}

SoftExtended Pack(const Rounded& r) {
    return SoftExtended::FromBits(static_cast<std::uint16_t>((r.negative ? kSign : 0) | r.field), r.significand);
}

// RoundTo for the extended format, with a short way for the common case: a
// result well inside the normal range, rounded at its 64th bit.
SoftExtended RoundToExtended(const Exact& exact) {
    if (exact.exponent < kExtendedFormat.minExponent || exact.exponent >= kExtendedFormat.maxExponent) {
        return Pack(RoundTo(kExtendedFormat, exact));
    }
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    auto kept = static_cast<std::uint64_t>(exact.significand >> 64);
    const auto lost = static_cast<std::uint64_t>(exact.significand);
    int exponent = exact.exponent;
    if (lost != 0) {
        Raise(SoftExtended::kInexact);
        if ((lost > kHalf || (lost == kHalf && (kept & 1) != 0)) && ++kept == 0) {
            kept = kIntegerBit;
            ++exponent;
        }
    }
    return SoftExtended::FromBits(static_cast<std::uint16_t>((exact.negative ? kSign : 0) | (exponent + kExtendedBias)),
                                  kept);
}

SoftExtended Zero(bool negative) { return SoftExtended::FromBits(negative ? kSign : 0, 0); }

SoftExtended Infinity(bool negative) {
    return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? kSign : 0) | kInfinityField), kIntegerBit);
}

SoftExtended DefaultNaN() {
    Raise(SoftExtended::kInvalid);
    return SoftExtended::FromBits(kSign | kInfinityField, kIntegerBit | kQuietBit);
}

int Field(SoftExtended x) { return x.SignExponent() & kInfinityField; }

bool IsZero(SoftExtended x) { return x.Significand() == 0; }

bool IsSignalling(SoftExtended x) { return IsNaN(x) && (x.Significand() & kQuietBit) == 0; }

SoftExtended Quiet(SoftExtended x) { return SoftExtended::FromBits(x.SignExponent(), x.Significand() | kQuietBit); }

// The NaN an operation with a NaN operand gives: a signalling NaN raises
// invalid; a quiet one wins over a signalling one; of two alike, the larger
// significand, and of equal ones the positive.
SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
    const bool aNaN = IsNaN(a);
    const bool bNaN = IsNaN(b);
    if (IsSignalling(a) || IsSignalling(b)) Raise(SoftExtended::kInvalid);
    if (!bNaN) return Quiet(a);
    if (!aNaN) return Quiet(b);
    if (IsSignalling(a) != IsSignalling(b)) return IsSignalling(a) ? Quiet(b) : Quiet(a);
    if (a.Significand() != b.Significand()) return Quiet(a.Significand() > b.Significand() ? a : b);
    return Quiet(SignBit(a) ? b : a);
}

// A finite non-zero value, exactly; subnormals are normalised.
Exact Unpack(SoftExtended x) {
    const int field = Field(x);
    if (field != 0) return {SignBit(x), field - kExtendedBias, u128{x.Significand()} << 64};
    const int exponent = 1 - kExtendedBias;
    const int leading = std::countl_zero(x.Significand());
    return {SignBit(x), exponent - leading, u128{x.Significand()} << (64 + leading)};
}

// The non-zero value significand * 2^(exponent - 127), shifted until bit 127 is set.
Exact Normalised(bool negative, int exponent, u128 significand) {
    const int leading = std::countl_zero(static_cast<std::uint64_t>(significand >> 64));
    const int zeros = leading < 64 ? leading : 64 + std::countl_zero(static_cast<std::uint64_t>(significand));
    return {negative, exponent - zeros, significand << zeros};
}

// significand >> shift, any bit lost kept in the lowest bit.
u128 ShiftSticky(u128 significand, int shift) {
    if (shift == 0) return significand;
    if (shift >= 128) return 1;
    const u128 kept = significand >> shift;
    return kept | ((kept << shift) != significand ? 1 : 0);
}

SoftExtended AddFinite(Exact a, Exact b) {
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) std::swap(a, b);
    // a's significand at bits 126 ... 63, b's aligned below it: one bit of headroom for a carry.
    const u128 larger = a.significand >> 1;
    const u128 smaller = ShiftSticky(b.significand >> 1, a.exponent - b.exponent);
    if (a.negative == b.negative) {
        const u128 sum = larger + smaller;
        const bool carry = (sum >> 127) != 0;
        return RoundToExtended(carry ? Exact{a.negative, a.exponent + 1, sum}
                                     : Exact{a.negative, a.exponent, sum << 1});
    }
    const u128 difference = larger - smaller;
    if (difference == 0) return Zero(false);
    return RoundToExtended(Normalised(a.negative, a.exponent + 1, difference));
}

SoftExtended Add(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
    if (IsInf(a) || IsInf(b)) {
        if (IsInf(a) && IsInf(b) && SignBit(a) != SignBit(b)) return DefaultNaN();
        return IsInf(a) ? a : b;
    }
    if (IsZero(a) && IsZero(b)) return Zero(SignBit(a) && SignBit(b));
    if (IsZero(a)) return b;
    if (IsZero(b)) return a;
    return AddFinite(Unpack(a), Unpack(b));
}

// A double's bits as an extended value, exactly; a signalling NaN raises invalid and turns quiet.
SoftExtended FromDoubleBits(std::uint64_t bits) {
    const bool negative = (bits >> 63) != 0;
    const auto field = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field != 0 && field != 0x7ff) {  // normal: the significand moves up, the exponent over
        return SoftExtended::FromBits(
            static_cast<std::uint16_t>((negative ? kSign : 0) | (field - 1023 + kExtendedBias)),
            kIntegerBit | fraction << 11);
    }
    if (field == 0x7ff) {
        if (fraction == 0) return Infinity(negative);
        const SoftExtended nan = SoftExtended::FromBits(
            static_cast<std::uint16_t>((negative ? kSign : 0) | kInfinityField), kIntegerBit | fraction << 11);
        if (IsSignalling(nan)) Raise(SoftExtended::kInvalid);
        return Quiet(nan);
    }
    if (field == 0 && fraction == 0) return Zero(negative);
    const std::uint64_t significand = field == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int exponent = (field == 0 ? 1 : field) - 1023 - 52;  // of the significand's lowest bit
    return RoundToExtended(Normalised(negative, exponent + 127, significand));
}

std::uint64_t DoubleBits(const Rounded& r) {
    return (r.negative ? std::uint64_t{1} << 63 : 0) | std::uint64_t(r.field) << 52 |
           (r.significand & ((std::uint64_t{1} << 52) - 1));
}

// A normal extended value well inside the double range rounded to a double: the
// significand's lowest 11 bits go, ties to even; a carry moves the exponent up.
std::uint64_t NormalDoubleBits(bool negative, int exponent, std::uint64_t significand) {
    constexpr std::uint64_t kLost = (std::uint64_t{1} << 11) - 1;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 10;
    std::uint64_t kept = significand >> 11;
    const std::uint64_t lost = significand & kLost;
    if (lost != 0) {
        Raise(SoftExtended::kInexact);
        if (lost > kHalf || (lost == kHalf && (kept & 1) != 0)) ++kept;  // 2^53 carries into the exponent
    }
    return (negative ? std::uint64_t{1} << 63 : 0) + (std::uint64_t(exponent + 1022) << 52) + kept;
}

// The integer part of a value below 2^127, and whether anything was cut off.
u128 Truncated(const Exact& exact, bool& inexact) {
    if (exact.exponent < 0) {
        inexact = true;
        return 0;
    }
    const int shift = 127 - exact.exponent;
    const u128 kept = exact.significand >> shift;
    inexact = (kept << shift) != exact.significand;
    return kept;
}

// The value truncated to an integer of `bits` bits; invalid and the least such integer where it does not fit.
std::int64_t ToInteger(SoftExtended x, int bits) {
    const auto least = static_cast<std::int64_t>(~std::uint64_t{0} << (bits - 1));
    if (!IsFinite(x)) {
        Raise(SoftExtended::kInvalid);
        return least;
    }
    if (IsZero(x)) return 0;
    bool inexact = false;
    const Exact exact = Unpack(x);
    const u128 magnitude = exact.exponent >= 127 ? ~u128{0} : Truncated(exact, inexact);
    const u128 limit = (u128{1} << (bits - 1)) - (exact.negative ? 0 : 1);
    if (magnitude > limit) {
        Raise(SoftExtended::kInvalid);
        return least;
    }
    if (inexact) Raise(SoftExtended::kInexact);
    const auto bitsOf = static_cast<std::uint64_t>(magnitude);
    return static_cast<std::int64_t>(exact.negative ? 0 - bitsOf : bitsOf);
}

}  // namespace

unsigned SoftExtended::Flags() { return raisedFlags; }

void SoftExtended::ClearFlags() { raisedFlags = 0; }

void SoftExtended::SetFaultTrap(FaultTrap trap) { faultTrap = trap; }

SoftExtended::SoftExtended(double value) : SoftExtended(FromDoubleBits(std::bit_cast<std::uint64_t>(value))) {}

SoftExtended SoftExtended::FromInteger(std::int64_t value) {
    if (value == 0) return {};
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return RoundToExtended(Normalised(negative, 63 + 64, magnitude));
}

SoftExtended::operator double() const {
    std::uint64_t bits = 0;
    if (IsNaN(*this)) {
        if (IsSignalling(*this)) Raise(kInvalid);
        bits = (SignBit(*this) ? std::uint64_t{1} << 63 : 0) | std::uint64_t{0x7ff8} << 48 |
               ((significand_ >> 11) & ((std::uint64_t{1} << 52) - 1));
    } else if (IsInf(*this)) {
        bits = (SignBit(*this) ? std::uint64_t{1} << 63 : 0) | std::uint64_t{0x7ff} << 52;
    } else if (IsZero(*this)) {
        bits = SignBit(*this) ? std::uint64_t{1} << 63 : 0;
    } else if (const int exponent = ExponentField() - kExtendedBias;
               exponent >= kDoubleFormat.minExponent && exponent < kDoubleFormat.maxExponent) {
        bits = NormalDoubleBits(SignBit(*this), exponent, significand_);
    } else {
        bits = DoubleBits(RoundTo(kDoubleFormat, Unpack(*this)));
    }
    return std::bit_cast<double>(bits);
}

SoftExtended::operator std::int64_t() const { return ToInteger(*this, 64); }

SoftExtended::operator std::int32_t() const { return static_cast<std::int32_t>(ToInteger(*this, 32)); }

long double SoftExtended::ToLongDouble() const {
    if (IsNaN(*this)) return SignBit(*this) ? -NAN : NAN;
    if (IsInf(*this)) return SignBit(*this) ? -HUGE_VALL : HUGE_VALL;
    const int field = ExponentField();
    const long double magnitude =
        std::ldexp(static_cast<long double>(significand_), (field == 0 ? 1 : field) - kExtendedBias - 63);
    return SignBit(*this) ? -magnitude : magnitude;
}

SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b); }

SoftExtended operator-(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
    return Add(a, -b);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
    const bool negative = SignBit(a) != SignBit(b);
    if (IsInf(a) || IsInf(b)) {
        if (IsZero(a) || IsZero(b)) return DefaultNaN();
        return Infinity(negative);
    }
    if (IsZero(a) || IsZero(b)) return Zero(negative);
    const Exact x = Unpack(a);
    const Exact y = Unpack(b);
    const u128 product = (x.significand >> 64) * (y.significand >> 64);
    const bool carry = (product >> 127) != 0;
    return RoundToExtended({negative, x.exponent + y.exponent + (carry ? 1 : 0), carry ? product : product << 1});
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
    const bool negative = SignBit(a) != SignBit(b);
    if (IsInf(a)) return IsInf(b) ? DefaultNaN() : Infinity(negative);
    if (IsInf(b)) return Zero(negative);
    if (IsZero(b)) {
        if (IsZero(a)) return DefaultNaN();
        Raise(SoftExtended::kDivideByZero);
        return Infinity(negative);
    }
    if (IsZero(a)) return Zero(negative);
    const Exact x = Unpack(a);
    const Exact y = Unpack(b);
    const auto dividend = static_cast<std::uint64_t>(x.significand >> 64);
    const auto divisor = static_cast<std::uint64_t>(y.significand >> 64);
    // 64 or 65 quotient bits in one long division; where there are 64, one more
    // from the remainder; what is left as a sticky bit.
    const u128 scaled = u128{dividend} << 64;
    const u128 high = scaled / divisor;  // in (2^63, 2^65)
    const auto rest = static_cast<std::uint64_t>(scaled - high * divisor);
    const int exponent = x.exponent - y.exponent;
    if ((high >> 64) != 0) return RoundToExtended({negative, exponent, high << 63 | (rest != 0 ? 1 : 0)});
    const u128 twice = u128{rest} << 1;
    const bool half = twice >= divisor;
    const bool sticky = twice != (half ? u128{divisor} : 0);
    return RoundToExtended({negative, exponent - 1, high << 64 | u128{half} << 63 | (sticky ? 1 : 0)});
}

namespace {

// -1, 0 or 1 for finite or infinite a < b, a = b, a > b.
int Order(SoftExtended a, SoftExtended b) {
    if (IsZero(a) && IsZero(b)) return 0;
    const auto key = [](SoftExtended x) {
        const u128 magnitude = u128(Field(x)) << 64 | x.Significand();
        return SignBit(x) && !IsZero(x) ? std::pair{-1, ~magnitude} : std::pair{1, magnitude};
    };
    const auto ka = key(a);
    const auto kb = key(b);
    if (ka == kb) return 0;
    return ka < kb ? -1 : 1;
}

// A NaN operand: invalid for a signalling one, or for any one when the comparison signals.
bool Unordered(SoftExtended a, SoftExtended b, bool signalling) {
    if (!IsNaN(a) && !IsNaN(b)) return false;
    if (signalling || IsSignalling(a) || IsSignalling(b)) Raise(SoftExtended::kInvalid);
    return true;
}

}  // namespace

bool operator==(SoftExtended a, SoftExtended b) { return !Unordered(a, b, false) && Order(a, b) == 0; }

bool operator<(SoftExtended a, SoftExtended b) { return !Unordered(a, b, true) && Order(a, b) < 0; }

bool operator<=(SoftExtended a, SoftExtended b) { return !Unordered(a, b, true) && Order(a, b) <= 0; }

SoftExtended Frexp(SoftExtended x, int* exponent) {
    *exponent = 0;
    if (!IsFinite(x) || IsZero(x)) return x;
    const Exact exact = Unpack(x);
    *exponent = exact.exponent + 1;
    return SoftExtended::FromBits(static_cast<std::uint16_t>((exact.negative ? kSign : 0) | (kExtendedBias - 1)),
                                  static_cast<std::uint64_t>(exact.significand >> 64));
}

SoftExtended Ldexp(SoftExtended x, int power) {
    if (IsNaN(x)) return Quiet(x);
    if (!IsFinite(x) || IsZero(x)) return x;
    Exact exact = Unpack(x);
    exact.exponent += power;
    return RoundToExtended(exact);
}
