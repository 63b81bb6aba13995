// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended format against the x87 unit: the same bits and flags
// for every operation the calculators use, over a stream of random and
// adversarial operands; on processors without an x87 unit, against the stored
// hashes of its outcomes over the same stream.

#include <bit>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "calc/FloatEnvironment.h"
#include "calc/SoftExtended.h"
#include "tests/calc/ExtendedOperations.h"
#include "tests/calc/X87Hashes.h"

namespace {

using namespace extended_operations;

#ifndef BOLLENSPIND_SAMENESS_LONG
// The round count and the stored hashes are chosen together, since a hash holds only for a stream
// of the length it was taken over.
constexpr std::uint64_t kRounds = kShortRounds;
constexpr const Hashes& kStored = kShortX87Hashes;
#else
constexpr std::uint64_t kRounds = kLongRounds;
constexpr const Hashes& kStored = kLongX87Hashes;
#endif

// One hash gathers all outcomes of one operation, so a failure names the operation but not the
// operands that caused it.
TEST(SoftExtended, MatchesTheStoredX87Hashes) {
    const Hashes soft = HashStream(kRounds, SoftOperation);
    for (std::size_t op = 0; op < kOperations; ++op) EXPECT_EQ(soft[op], kStored[op]) << kNames[op];
    RecordProperty("operations", std::to_string(kRounds * kOperations));
}

#ifdef BOLLENSPIND_HAS_X87
// Extended operands are printed as sign and exponent, a colon, then the significand, all in hex,
// so a failing pair can be rebuilt exactly with Bits. Outcomes add their flags after the slash.
std::string Shown(const Operands& o, const Outcome& soft, const Outcome& x87) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "a %04llx:%016llx b %04llx:%016llx x %a y %a i %lld: soft %llx:%016llx/%02x x87 %llx:%016llx/%02x",
                  static_cast<unsigned long long>(o.a.SignExponent()),
                  static_cast<unsigned long long>(o.a.Significand()),
                  static_cast<unsigned long long>(o.b.SignExponent()),
                  static_cast<unsigned long long>(o.b.Significand()), o.x, o.y, static_cast<long long>(o.i),
                  static_cast<unsigned long long>(soft.high), static_cast<unsigned long long>(soft.low), soft.flags,
                  static_cast<unsigned long long>(x87.high), static_cast<unsigned long long>(x87.low), x87.flags);
    return text;
}

// The fixed seed draws the same operands on every run, so a mismatch can be repeated. Each round
// gives one draw to all operations.
TEST(SoftExtended, MatchesTheX87Unit) {
    const FloatEnvironment environment;
    Random random(0x5eed'80b1'7e87'e11d);
    std::array<int, kOperations> mismatches{};
    for (std::uint64_t r = 0; r < kRounds; ++r) {
        const Operands o = Draw(random);
        for (std::size_t op = 0; op < kOperations; ++op) {
            const Outcome soft = SoftOperation(op, o);
            const Outcome x87 = X87Operation(op, o);
            if (soft == x87) continue;
            // Only the first three mismatches of an operation are printed, but counting goes on,
            // so the closing check reports the full number.
            if (++mismatches[op] <= 3) ADD_FAILURE() << kNames[op] << ": " << Shown(o, soft, x87);
        }
    }
    for (std::size_t op = 0; op < kOperations; ++op) EXPECT_EQ(mismatches[op], 0) << kNames[op];
}
#endif

// Worked cases, every machine: rounding, the subnormal range, and the faults.
using S = SoftExtended;
// The format stores its leading 1 explicitly as bit 63, so this significand with exponent field
// 0x3fff is exactly 1.
constexpr std::uint64_t kOne = std::uint64_t{1} << 63;

// The top bit of se is the sign and the other 15 are the exponent, biased by 0x3fff: Bits(0x3fff -
// 64, kOne) is 2^-64.
S Bits(std::uint16_t se, std::uint64_t significand) { return S::FromBits(se, significand); }

// The operation is a function so that it runs after the flags are cleared, not while the table is
// built. The flags are compared as a whole: one too many fails like one missing.
struct Case {
    const char* what;
    S (*operation)();
    std::uint16_t signExponent;
    std::uint64_t significand;
    unsigned flags;
};

// Neighbours just above 1 lie 2^-63 apart. Adding 2^-64 is half a step and stays at the even 1; 3
// 2^-65 is three quarters of a step and goes up to kOne | 1.
const Case kCases[] = {
    {"1 + 2^-64, a tie to even", [] { return S(1) + Bits(0x3fff - 64, kOne); }, 0x3fff, kOne, S::kInexact},
    {"1 + 3 2^-65 rounds up", [] { return S(1) + Bits(0x3fff - 64, kOne | kOne >> 1); }, 0x3fff, kOne | 1, S::kInexact},
    {"least normal / 2 is exact", [] { return Bits(1, kOne) / S(2); }, 0, kOne >> 1, 0},
    {"least subnormal / 2, a tie to zero", [] { return Bits(0, 1) / S(2); }, 0, 0, S::kUnderflow | S::kInexact},
    {"largest * 2 overflows", [] { return Bits(0x7ffe, ~std::uint64_t{0}) * S(2); }, 0x7fff, kOne,
     S::kOverflow | S::kInexact},
    {"1 / 0", [] { return S(1) / S(0); }, 0x7fff, kOne, S::kDivideByZero},
    {"0 / 0", [] { return S(0) / S(0); }, 0xffff, kOne | kOne >> 1, S::kInvalid},
    {"1 - 1 is +0", [] { return S(1) - S(1); }, 0, 0, 0},
    {"1 / 3", [] { return S(1) / S(3); }, 0x3ffd, 0xaaaaaaaaaaaaaaab, S::kInexact},
    {"-2^63 from int64", [] { return S(std::int64_t{-9223372036854775807} - 1); }, 0xc03e, kOne, 0},
};

TEST(SoftExtended, WorkedCases) {
    for (const Case& c : kCases) {
        // Flags accumulate across operations, so without this a case would also see those of the
        // cases before it.
        S::ClearFlags();
        const S result = c.operation();
        EXPECT_EQ(result.SignExponent(), c.signExponent) << c.what;
        EXPECT_EQ(result.Significand(), c.significand) << c.what;
        EXPECT_EQ(S::Flags(), c.flags) << c.what;
    }
}

TEST(SoftExtended, RoundsToDoubleAsDoublesRound) {
    S::ClearFlags();
    EXPECT_EQ(static_cast<double>(S(1) / S(3)), 1.0 / 3);
    EXPECT_EQ(S::Flags(), S::kInexact);
    S::ClearFlags();
    EXPECT_EQ(static_cast<double>(Bits(0x3fff - 1075, kOne)), 0.0);  // half the least subnormal: a tie to zero
    EXPECT_EQ(S::Flags(), S::kUnderflow | S::kInexact);
    // A double keeps 53 of the 64 significand bits, so the low 11 are rounded off and 0x400 is
    // exactly half a place. 0xc00 is one and a half places and goes to two, 2^-51.
    EXPECT_EQ(static_cast<double>(Bits(0x3fff, kOne | 0x400)), 1.0);             // a tie, to even
    EXPECT_EQ(static_cast<double>(Bits(0x3fff, kOne | 0xc00)), 1 + 0x1p-51);     // a tie, to even
    EXPECT_EQ(static_cast<double>(Bits(0x3fff, ~std::uint64_t{0} << 10)), 2.0);  // carries over
    S::ClearFlags();
    EXPECT_EQ(static_cast<double>(Bits(0x3fff + 1024, kOne)), HUGE_VAL);
    EXPECT_EQ(S::Flags(), S::kOverflow | S::kInexact);
}

}  // namespace
