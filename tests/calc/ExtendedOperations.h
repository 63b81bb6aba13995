// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The operations of the extended format that the calculators use, each run on
// a deterministic stream of random and adversarial operands: once in software
// (SoftExtended) and, on x86, once on the x87 unit, every result reduced to its
// bits and the five flags it raised. Shared by the sameness test and by the
// generator of the stored x87 hashes (x87_hashes.cpp), so that both walk the
// very same stream.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "calc/SoftExtended.h"

#if defined(__x86_64__) || defined(__i386__)
#define BOLLENSPIND_HAS_X87 1
#endif

namespace extended_operations {

// What one operation gave: up to two words of bits and the flags.
struct Outcome {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    unsigned flags = 0;
    bool operator==(const Outcome&) const = default;
};

// The operands of one round: two extended values, two doubles and an integer.
struct Operands {
    SoftExtended a, b;
    double x = 0, y = 0;
    std::int64_t i = 0;
};

// splitmix64: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }
    unsigned Below(unsigned bound) { return static_cast<unsigned>(Next() % bound); }

private:
    std::uint64_t state_;
};

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// A canonical value with the given sign and exponent field; the significand random, or sparse (few bits: ties).
inline SoftExtended WithField(Random& random, bool negative, unsigned field) {
    std::uint64_t significand = random.Next();
    if (random.Below(4) == 0) significand = std::uint64_t{1} << random.Below(64) | std::uint64_t{1} << random.Below(64);
    if (random.Below(8) == 0) significand = (significand & ~std::uint64_t{0x7ff}) | 0x400;  // a tie for doubles
    significand = field == 0 ? significand & ~kIntegerBit : significand | kIntegerBit;
    if (field == 0x7fff && random.Below(2) == 0) significand = kIntegerBit;  // infinity
    return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field), significand);
}

inline SoftExtended Special(Random& random) {
    const bool negative = random.Below(2) != 0;
    const std::uint16_t sign = negative ? 0x8000 : 0;
    switch (random.Below(8)) {
    case 0: return SoftExtended::FromBits(sign, 0);
    case 1: return SoftExtended::FromBits(sign | 0x7fff, kIntegerBit);
    case 2: return SoftExtended::FromBits(sign | 0x7fff, kIntegerBit | std::uint64_t{1} << 62 | random.Below(4));
    case 3: return SoftExtended::FromBits(sign | 0x7fff, kIntegerBit | (random.Next() >> 2 | 1));  // signalling
    case 4: return SoftExtended::FromBits(sign, 1 + random.Below(3));
    case 5: return SoftExtended::FromBits(sign | 0x7ffe, ~std::uint64_t{0} - random.Below(3));
    case 6: return SoftExtended::FromBits(sign | 1, kIntegerBit + random.Below(3));
    default: return SoftExtended::FromBits(sign | 0x3fff, kIntegerBit);  // +-1
    }
}

inline unsigned Field(Random& random) {
    switch (random.Below(5)) {
    case 0: return random.Below(0x8000);
    case 1: return random.Below(80);                 // subnormal and least normal
    case 2: return 0x7fff - random.Below(80);        // near overflow, and the NaNs
    case 3: return 0x3c00 + random.Below(0x800);     // the double range
    default: return 0x3fff - 40 + random.Below(80);  // near one
    }
}

inline SoftExtended Value(Random& random) {
    if (random.Below(10) == 0) return Special(random);
    // Drawn one by one: the order of a call's arguments differs between compilers' targets, the stream must not.
    const unsigned field = Field(random);
    const bool negative = random.Below(2) != 0;
    return WithField(random, negative, field);
}

// b from a before it is made canonical.
inline SoftExtended Related(Random& random, SoftExtended a) {
    const std::uint16_t se = a.SignExponent();
    const std::uint16_t field = se & 0x7fff;
    switch (random.Below(6)) {
    case 0: return -a;
    case 1: return SoftExtended::FromBits(se ^ 0x8000, a.Significand() ^ random.Below(16));
    case 2: {
        const unsigned shift = 63 + random.Below(3);
        if (field <= shift || field == 0x7fff) return Value(random);
        return SoftExtended::FromBits(static_cast<std::uint16_t>((se & 0x8000) | (field - shift)),
                                      kIntegerBit | (random.Below(2) == 0 ? 0 : random.Next() >> 1));
    }
    case 3: return SoftExtended::FromBits(se, a.Significand() + random.Below(5) - 2);
    default: return Value(random);
    }
}

// The integer bit set exactly where the exponent field is not 0.
inline SoftExtended Canonical(SoftExtended x) {
    const bool normal = (x.SignExponent() & 0x7fff) != 0;
    const std::uint64_t significand = normal ? x.Significand() | kIntegerBit : x.Significand() & ~kIntegerBit;
    return SoftExtended::FromBits(x.SignExponent(), significand);
}

// b from a: cancellation, ties of the sum, neighbours, or just another value.
inline SoftExtended Partner(Random& random, SoftExtended a) { return Canonical(Related(random, a)); }

inline double Double(Random& random) {
    switch (random.Below(6)) {
    case 0: return std::bit_cast<double>(random.Next());
    case 1: return std::bit_cast<double>(random.Next() & 0x800f'ffff'ffff'ffff);                            // subnormal
    case 2: return std::bit_cast<double>((random.Next() & 0x000f'ffff'ffff'ffff) | 0x3fe0'0000'0000'0000);  // [0.5, 1)
    case 3: return std::bit_cast<double>((random.Next() & 0x801f'ffff'ffff'ffff) | 0x3fe0'0000'0000'0000);
    case 4: return static_cast<double>(static_cast<std::int32_t>(random.Next()));
    default: return std::bit_cast<double>((random.Next() & 0x800f'ffff'ffff'ffff) | 0x7ff0'0000'0000'0000);  // inf, NaN
    }
}

inline Operands Draw(Random& random) {
    Operands o;
    o.a = Value(random);
    o.b = Partner(random, o.a);
    if (random.Below(2) == 0) std::swap(o.a, o.b);
    o.x = Double(random);
    o.y = Double(random);
    const std::uint64_t bits = random.Next();
    o.i = static_cast<std::int64_t>(random.Below(2) == 0 ? bits : bits >> random.Below(64));
    return o;
}

inline Outcome OfExtended(SoftExtended v, unsigned flags) { return {v.SignExponent(), v.Significand(), flags}; }
inline Outcome OfWord(std::uint64_t word, unsigned flags) { return {0, word, flags}; }

// ---- the operations, in software ----

template <class Op>
Outcome Soft(Op op) {
    SoftExtended::ClearFlags();
    const Outcome o = op();
    return {o.high, o.low, SoftExtended::Flags()};
}

inline constexpr std::array<const char*, 14> kNames = {
    "add",       "subtract",    "multiply",   "divide",     "equal",    "less",     "less or equal",
    "to double", "from double", "from int32", "from int64", "to int32", "to int64", "power-walk step"};
constexpr std::size_t kOperations = kNames.size();

inline Outcome SoftOperation(std::size_t op, const Operands& o) {
    return Soft([&]() -> Outcome {
        switch (op) {
        case 0: return OfExtended(o.a + o.b, 0);
        case 1: return OfExtended(o.a - o.b, 0);
        case 2: return OfExtended(o.a * o.b, 0);
        case 3: return OfExtended(o.a / o.b, 0);
        case 4: return OfWord(o.a == o.b, 0);
        case 5: return OfWord(o.a < o.b, 0);
        case 6: return OfWord(o.a <= o.b, 0);
        case 7: return OfWord(std::bit_cast<std::uint64_t>(static_cast<double>(o.a)), 0);
        case 8: return OfExtended(SoftExtended(o.x), 0);
        case 9: return OfExtended(SoftExtended(static_cast<std::int32_t>(o.i)), 0);
        case 10: return OfExtended(SoftExtended(o.i), 0);
        case 11: return OfWord(static_cast<std::uint32_t>(static_cast<std::int32_t>(o.a)), 0);
        case 12: return OfWord(static_cast<std::uint64_t>(static_cast<std::int64_t>(o.a)), 0);
        default:
            return OfWord(std::bit_cast<std::uint64_t>(static_cast<double>(SoftExtended(o.x) * SoftExtended(o.y))), 0);
        }
    });
}

#ifdef BOLLENSPIND_HAS_X87

// ---- the same operations on the x87 unit ----

inline long double Hardware(SoftExtended v) {
    long double x = 0;
    const std::uint64_t significand = v.Significand();
    const std::uint16_t se = v.SignExponent();
    std::memcpy(&x, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &se, 2);
    return x;
}

inline Outcome OfHardware(long double v, unsigned flags) {
    std::uint64_t significand = 0;
    std::uint16_t se = 0;
    std::memcpy(&significand, &v, 8);
    std::memcpy(&se, reinterpret_cast<const char*>(&v) + 8, 2);
    return {se, significand, flags};
}

// The flags of the x87 status word; the operands come in and the result goes
// out through volatile memory, so the operation lies between the two asm statements.
inline void ClearX87Flags() { asm volatile("fnclex" ::: "memory"); }
inline unsigned X87Flags() {
    std::uint16_t status = 0;
    asm volatile("fnstsw %0" : "=am"(status)::"memory");
    return status & SoftExtended::kAllFlags;
}

// Conversion to an integer, toward zero, by the unit itself: C++ leaves an out-of-range
// conversion undefined, the unit stores the integer indefinite and raises invalid.
template <class Int>
Int TruncatedOnX87(long double u) {
    static_assert(sizeof(Int) == 4 || sizeof(Int) == 8);
    std::uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    const std::uint16_t toward_zero = control | 0x0C00;
    Int result = 0;
    if constexpr (sizeof(Int) == 4)
        asm volatile("fldcw %1\n\tfistpl %0\n\tfldcw %2"
                     : "=m"(result)
                     : "m"(toward_zero), "m"(control), "t"(u)
                     : "st");
    else
        asm volatile("fldcw %1\n\tfistpll %0\n\tfldcw %2"
                     : "=m"(result)
                     : "m"(toward_zero), "m"(control), "t"(u)
                     : "st");
    return result;
}

template <class T, class Op>
Outcome OnX87(T a, T b, Op op) {
    volatile T va = a;
    volatile T vb = b;
    ClearX87Flags();
    const auto result = op(va, vb);
    volatile auto kept = result;
    const unsigned flags = X87Flags();
    if constexpr (std::is_same_v<decltype(result), const long double>)
        return OfHardware(kept, flags);
    else
        return OfWord(static_cast<std::uint64_t>(kept), flags);
}

// Run under a FloatEnvironment: 64-bit precision control, round to nearest, every exception masked.
inline Outcome X87Operation(std::size_t op, const Operands& o) {
    const long double a = Hardware(o.a);
    const long double b = Hardware(o.b);
    using LD = long double;
    switch (op) {
    case 0: return OnX87(a, b, [](LD u, LD v) { return u + v; });
    case 1: return OnX87(a, b, [](LD u, LD v) { return u - v; });
    case 2: return OnX87(a, b, [](LD u, LD v) { return u * v; });
    case 3: return OnX87(a, b, [](LD u, LD v) { return u / v; });
    case 4: return OnX87(a, b, [](LD u, LD v) { return std::uint64_t{u == v}; });
    case 5: return OnX87(a, b, [](LD u, LD v) { return std::uint64_t{u < v}; });
    case 6: return OnX87(a, b, [](LD u, LD v) { return std::uint64_t{u <= v}; });
    case 7: return OnX87(a, b, [](LD u, LD) { return std::bit_cast<std::uint64_t>(static_cast<double>(u)); });
    case 8: return OnX87(o.x, o.y, [](double u, double) { return static_cast<LD>(u); });
    case 9:
        return OnX87(static_cast<std::int32_t>(o.i), 0,
                     [](std::int32_t u, std::int32_t) { return static_cast<LD>(u); });
    case 10: return OnX87(o.i, std::int64_t{0}, [](std::int64_t u, std::int64_t) { return static_cast<LD>(u); });
    case 11:
        return OnX87(
            a, b, [](LD u, LD) { return std::uint64_t{static_cast<std::uint32_t>(TruncatedOnX87<std::int32_t>(u))}; });
    case 12: return OnX87(a, b, [](LD u, LD) { return static_cast<std::uint64_t>(TruncatedOnX87<std::int64_t>(u)); });
    default:
        return OnX87(o.x, o.y, [](double u, double v) {
            return std::bit_cast<std::uint64_t>(static_cast<double>(static_cast<LD>(u) * v));
        });
    }
}

#endif

// ---- hashes of a whole stream ----

inline std::uint64_t Mixed(std::uint64_t h, std::uint64_t word) {
    h ^= word;
    h *= 0x9e3779b97f4a7c15;
    return h ^ (h >> 29);
}

inline std::uint64_t Mixed(std::uint64_t h, const Outcome& o) { return Mixed(Mixed(Mixed(h, o.high), o.low), o.flags); }

using Hashes = std::array<std::uint64_t, kOperations>;

// The hash of every operation's outcomes over `rounds` rounds of the stream.
template <class Evaluate>
Hashes HashStream(std::uint64_t rounds, Evaluate evaluate) {
    Hashes hashes{};
    Random random(0x5eed'80b1'7e87'e11d);
    for (std::uint64_t r = 0; r < rounds; ++r) {
        const Operands o = Draw(random);
        for (std::size_t op = 0; op < kOperations; ++op) hashes[op] = Mixed(hashes[op], evaluate(op, o));
    }
    return hashes;
}

// The stream's two lengths: the default suite's, and the long run's (both over 10^6 and 10^8 operations).
constexpr std::uint64_t kShortRounds = 75'000;
constexpr std::uint64_t kLongRounds = 7'200'000;

}  // namespace extended_operations
