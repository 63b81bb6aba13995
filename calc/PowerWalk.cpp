// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/PowerWalk.h"

#include <bit>
#include <cfenv>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#define BOLLENSPIND_FMA_TARGET [[gnu::target("fma")]]
#else
#define BOLLENSPIND_FMA_TARGET
#endif

// One step rounds the exact product P = r * x twice: to the 64-bit significand
// of x87 extended, E = RN64(P), and then to a double, RN53(E). On the x87 unit
// that costs a multiply and a store to memory per step, a long dependency
// chain, and in software more. The fused kernel forms p = RN53(P) in double
// arithmetic instead (SSE2 on x86), a single rounding,
// and keeps it wherever the double rounding gives the same double; the error
// e = P - p comes from one fused multiply-add, e = fma(r, x, -p).
//
// When the two roundings agree. Every double and every midpoint between two
// neighbouring doubles is a 64-bit number, and rounding is monotone, so RN64
// cannot carry P across any of them: RN53(E) = RN53(P) = p unless E is itself
// a midpoint mu and P != mu. Its tie then goes to the even neighbour, which
// differs from p only when p is odd: then p is no power of two, and with B the
// binade of |p| both midpoints next to p lie h = B 2^-53 away from it. Near mu
// the 64-bit numbers lie 2h 2^-11 apart, so E = mu needs |P - mu| <= h 2^-11,
// that is |e| >= h (1 - 2^-11). Hence
//     |e| < T = B 2^-53 (1 - 2^-10)
// proves that the step's double is p. The order matters: rounding once to 53
// bits is not the same as rounding to 64 and then to 53 bits. Rounding past
// the largest double is no exception: infinity takes the place of the even
// neighbour 2^1024.
//
// Worked case: r = 1 + 2^-32, x = 1 + (2^31 - 1) 2^-52. P = 1 + K 2^-52 +
// 2^-53 - 2^-84 with K = 2^31 + 2^20 - 1, odd. SSE2 rounds down to
// p = 1 + K 2^-52, e = 2^-53 - 2^-84. But E = 1 + K 2^-52 + 2^-53, a midpoint
// (the 2^-84 is below half the 64-bit spacing 2^-63), and its tie goes to the
// even 1 + (K + 1) 2^-52. Here B = 1 and |e| >= T = 2^-53 - 2^-63: the
// kernel takes this step in extended.
//
// Where the kernel steps aside. Neither e nor T needs to be exact: both are
// rounded to nearest, which is monotone, so a step in the band still shows
// |e| >= T as computed. Below the least normal double B is taken as zero, so
// the test fails there and the extended step takes every step in the subnormal
// range, where powers fall towards zero or stick; elsewhere the band holds
// about 2^-10 of all products. An overflow fails the test too: the first
// infinite p has an infinite error term, and the errors after it in its block,
// not numbers, cannot hide it from the largest; the extended step then ends the
// stuck walk. The double arithmetic must round to nearest; where it is set otherwise,
// the extended step walks. Flushing subnormals to zero does no harm: a p or T so
// flushed fails the test, and an e so flushed lay below any normal T.
//
// A stuck step cannot happen in the normal range unless x = 1: for x >= 1 +
// 2^-52 the product moves up by at least an ulp of r; for x <= 1 - 2^-53 it
// falls by more than half an ulp, or, when r is a power of two, by at least the
// whole ulp below it; a negative x turns the sign.

namespace powerwalk {
namespace {

// Takes one step; false, leaving r, when the step gives the same bits back.
bool StepMoves(double& r, double x) {
    const double next = Step(r, x);
    if (next == r && std::signbit(next) == std::signbit(r)) return false;
    r = next;
    return true;
}

double WalkExtended(double r, double x, std::int64_t steps) {
    for (; steps > 0; --steps) {
        if (!StepMoves(r, x)) break;
    }
    return r;
}

constexpr std::uint64_t kExponentBits = 0x7ff0'0000'0000'0000;
constexpr double kLeastNormal = 0x1p-1022;
constexpr double kBandOfBinade = 0x1p-53 * (1 - 0x1p-10);

// T for the magnitude m: the least error that may hide a double rounding; zero below the normal range.
double Band(double m) { return std::bit_cast<double>(std::bit_cast<std::uint64_t>(m) & kExponentBits) * kBandOfBinade; }

double Larger(double a, double b) { return a < b ? b : a; }

double Smaller(double a, double b) { return a < b ? a : b; }

// The fused kernel proves a block of four steps at a time. Their magnitudes are
// monotone (|x| is on one side of 1 throughout), so T, which grows with |p|,
// is least at the smaller of the first and the last: every error below that T
// proves its step. A block that is not proved goes back to the extended step one
// step at a time.
constexpr std::int64_t kBlock = 4;

// Takes blocks of steps while each is proved; returns how many steps.
BOLLENSPIND_FMA_TARGET std::int64_t FusedSteps(double& r, double x, std::int64_t steps) {
    double v = r;
    std::int64_t done = 0;
    for (; steps - done >= kBlock; done += kBlock) {
        const double p1 = v * x;
        const double p2 = p1 * x;
        const double p3 = p2 * x;
        const double p4 = p3 * x;
        const double e1 = std::fabs(std::fma(v, x, -p1));
        const double e2 = std::fabs(std::fma(p1, x, -p2));
        const double e3 = std::fabs(std::fma(p2, x, -p3));
        const double e4 = std::fabs(std::fma(p3, x, -p4));
        const double error = Larger(Larger(e1, e2), Larger(e3, e4));
        if (!(error < Band(Smaller(std::fabs(p1), std::fabs(p4))))) break;
        v = p4;
    }
    r = v;
    return done;
}

// The double arithmetic's rounding: SSE2's own control register on x86.
bool DoublesRoundToNearest() {
#if defined(__x86_64__) || defined(__i386__)
    return _MM_GET_ROUNDING_MODE() == _MM_ROUND_NEAREST;
#else
    return std::fegetround() == FE_TONEAREST;
#endif
}

double WalkFused(double r, double x, std::int64_t steps) {
    // x = 1 ends at its first step; walks with infinities or NaNs take the extended step.
    if (x == 1 || !std::isfinite(x) || !std::isfinite(r) || !DoublesRoundToNearest()) return WalkExtended(r, x, steps);
    while (steps > 0) {
        steps -= FusedSteps(r, x, steps);
        if (steps == 0 || !StepMoves(r, x)) break;  // the step the fused kernel left
        --steps;
        // Below the normal range the fused kernel proves no block, and a falling power stays there.
        if (std::fabs(r) < kLeastNormal && std::fabs(x) < 1) return WalkExtended(r, x, steps);
    }
    return r;
}

// Every aarch64 processor has it.
bool HasFusedMultiplyAdd() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("fma");
#else
    return true;
#endif
}

}  // namespace

std::vector<Kernel> AvailableKernels() {
    if (HasFusedMultiplyAdd()) return {Kernel::Extended, Kernel::Fused};
    return {Kernel::Extended};
}

double Walk(double r, double x, std::int64_t steps) {
    static const Kernel fastest = AvailableKernels().back();
    return Walk(fastest, r, x, steps);
}

double Walk(Kernel kernel, double r, double x, std::int64_t steps) {
    return kernel == Kernel::Fused ? WalkFused(r, x, steps) : WalkExtended(r, x, steps);
}

}  // namespace powerwalk
