// SPDX-License-Identifier: GPL-3.0-or-later
// The fast arithmetic against the plain formulas, over random inputs of every
// kind the page meets: ordinary ones, ones whose powers or values fall into the
// subnormal range, ones that overflow and ones that divide by zero.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <random>
#include <sstream>

#include <cfenv>

#include <gtest/gtest.h>
#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

#include "calc/Binomial.h"
#include "calc/FloatEnvironment.h"
#include "calc/Hypergeometric.h"
#include "calc/PowerWalk.h"
#include "tests/calc/PlainOutcomes.h"
#include "tests/calc/SameBits.h"
#include "tests/calc/reference/PlainFormulas.h"
#include "tests/calc/reference/RatioSumProbes.h"

namespace {

class Inputs {
public:
    explicit Inputs(std::uint64_t seed) : random_(seed) {}

    std::int32_t Between(std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random_);
    }
    double Fraction(double low, double high) {
        double p = 0;
        while (p <= 0 || p >= 1) p = std::uniform_real_distribution<double>(low, high)(random_);
        return p;
    }

private:
    std::mt19937_64 random_;
};

// Counts the outcomes, so that a test can show it met every kind it claims to.
class Outcomes {
public:
    void Count(const PageOutcome& outcome) {
        if (outcome.error) {
            ++errors_[*outcome.error];
        } else {
            const long double c = outcome.values.cumulative;
            if (c != 0 && std::fabs(c) < 0x1p-1022L) ++subnormal_;
            ++values_;
        }
    }
    int Errors(FloatError error) const { return errors_.count(error) ? errors_.at(error) : 0; }
    int Values() const { return values_; }
    int Subnormal() const { return subnormal_; }

private:
    std::map<FloatError, int> errors_;
    int values_ = 0;
    int subnormal_ = 0;
};

std::string Binomial(std::int32_t n, std::int32_t k, double p) {
    std::ostringstream text;
    text << "n=" << n << " k=" << k << " p=" << std::hexfloat << p;
    return text.str();
}

std::string Hypergeometric(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m) {
    std::ostringstream text;
    text << "N=" << N << " n=" << n << " M=" << M << " m=" << m;
    return text.str();
}

PageOutcome CheckBinomial(std::int32_t n, std::int32_t k, double p) {
    const FloatEnvironment environment;
    const PageOutcome fast = BinomialPrescribed(n, k, p);
    EXPECT_TRUE(SameOutcome(fast, plain::BinomialOutcome(n, k, p))) << Binomial(n, k, p);
    return fast;
}

PageOutcome CheckHypergeometric(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m) {
    const FloatEnvironment environment;
    const PageOutcome fast = HypergeometricPrescribed(N, n, M, m);
    EXPECT_TRUE(SameOutcome(fast, plain::HypergeometricOutcome(N, n, M, m))) << Hypergeometric(N, n, M, m);
    return fast;
}

// `count` random binomial inputs with n, k and p drawn from the given ranges
// (k at most n).
struct BinomialDraw {
    int count;
    std::int32_t nLow, nHigh, kLow, kHigh;
    double pLow, pHigh;
};

Outcomes CheckBinomials(std::uint64_t seed, std::initializer_list<BinomialDraw> draws) {
    Inputs inputs(seed);
    Outcomes outcomes;
    for (const auto& draw : draws) {
        for (int i = 0; i < draw.count; ++i) {
            const std::int32_t n = inputs.Between(draw.nLow, draw.nHigh);
            const std::int32_t k = inputs.Between(draw.kLow, std::min(draw.kHigh, n));
            outcomes.Count(CheckBinomial(n, k, inputs.Fraction(draw.pLow, draw.pHigh)));
        }
    }
    return outcomes;
}

TEST(BitIdentity, BinomialOrdinary) { EXPECT_EQ(CheckBinomials(1, {{3000, 1, 200, 0, 200, 0, 1}}).Values(), 3000); }

// Powers of 1 - p that reach the subnormal range (or zero, for bases of one
// half or less), and powers of a small p that do.
TEST(BitIdentity, BinomialSubnormalPowers) {
    const Outcomes outcomes =
        CheckBinomials(2, {{300, 1100, 2500, 0, 12, 0.25, 0.75}, {300, 150, 400, 140, 400, 0.005, 0.02}});
    EXPECT_EQ(outcomes.Values(), 600);
}

// Stuck subnormal powers times large coefficients: sums past the double range
// overflow when stored to a double, those below it do not.
TEST(BitIdentity, BinomialSumsPastTheDoubleRange) {
    const Outcomes outcomes = CheckBinomials(3, {{12, 3950, 4200, 800, 950, 0.48, 0.49}});
    EXPECT_GE(outcomes.Errors(FloatError::Overflow), 2);
    EXPECT_GE(outcomes.Values(), 2);
}

struct Lot {
    std::int32_t N, n, M, m;
};

// `count` random hypergeometric inputs from draw(inputs), counted into outcomes.
template <class Draw>
void CheckHypergeometrics(Inputs& inputs, Outcomes& outcomes, int count, Draw draw) {
    for (int i = 0; i < count; ++i) {
        const Lot lot = draw(inputs);
        outcomes.Count(CheckHypergeometric(lot.N, lot.n, lot.M, lot.m));
    }
}

TEST(BitIdentity, HypergeometricOrdinary) {
    Inputs inputs(4);
    Outcomes outcomes;
    CheckHypergeometrics(inputs, outcomes, 3000, [](Inputs& in) {
        const std::int32_t N = in.Between(2, 300);
        const std::int32_t n = in.Between(1, N - 1);
        return Lot{N, n, in.Between(1, N - 1), in.Between(0, n)};
    });
    EXPECT_GE(outcomes.Values(), 2500);
}

// Lots of a power of two make p and the quotients exact, so that the zero
// factor of a sample that must hold marked items comes out exactly zero.
TEST(BitIdentity, HypergeometricDivisionByZero) {
    Inputs inputs(5);
    Outcomes outcomes;
    CheckHypergeometrics(inputs, outcomes, 300, [](Inputs& in) {
        const std::int32_t N = 1 << in.Between(2, 9);
        const std::int32_t M = in.Between(1, N - 1);
        const std::int32_t n = in.Between(std::min(N - M + 1, N - 1), N - 1);
        return Lot{N, n, M, in.Between(std::max(n - (N - M), 0), n)};
    });
    EXPECT_GE(outcomes.Errors(FloatError::DivisionByZero), 100);
    EXPECT_GE(outcomes.Values(), 10);
}

// When the zero divisor comes late, the ratios before it may overflow first.
TEST(BitIdentity, HypergeometricFirstFaultWins) {
    EXPECT_EQ(CheckHypergeometric(8192, 4096, 5120, 1027).error, FloatError::DivisionByZero);
    EXPECT_EQ(CheckHypergeometric(16384, 10240, 10240, 4099).error, FloatError::Overflow);
}

// P(X = 0) below the extended range makes the ratios overflow; below the double
// range the stored values become subnormal.
TEST(BitIdentity, HypergeometricOverflowAndSubnormal) {
    Inputs inputs(6);
    Outcomes outcomes;
    CheckHypergeometrics(inputs, outcomes, 8, [](Inputs& in) {
        const std::int32_t N = in.Between(260000, 320000);
        const std::int32_t n = N / 2 + in.Between(-100, 100);
        return Lot{N, n, N / 2 + in.Between(-100, 100), in.Between(800, 1100)};
    });
    EXPECT_GE(outcomes.Errors(FloatError::Overflow), 2);
    EXPECT_GE(outcomes.Values(), 2);
    CheckHypergeometrics(inputs, outcomes, 200, [](Inputs& in) {
        const std::int32_t N = in.Between(2250, 2400);
        return Lot{N, N / 2, N / 3, in.Between(0, 5)};
    });
    EXPECT_GE(outcomes.Subnormal(), 50);
}

// m far beyond the mode: most ratios are too small to change the sum, in
// lots where the sample may or must hold marked items.
TEST(BitIdentity, HypergeometricLongTails) {
    Inputs inputs(10);
    Outcomes outcomes;
    CheckHypergeometrics(inputs, outcomes, 6, [](Inputs& in) {
        const std::int32_t N = in.Between(5000, 20000);
        const std::int32_t M = in.Between(600, 1200);
        const std::int32_t n = in.Between(M, 4 * M);
        return Lot{N, n, M, in.Between(M - 20, M)};
    });
    CheckHypergeometrics(inputs, outcomes, 20, [](Inputs& in) {
        const std::int32_t N = in.Between(200, 1000);
        const std::int32_t M = in.Between(N / 2, N - 1);
        const std::int32_t n = in.Between(N - M, N - 1);
        return Lot{N, n, M, in.Between(n / 2, n)};
    });
    EXPECT_GE(outcomes.Values(), 20);
}

// ---- the power walk, on every kernel this processor can run ----

::testing::AssertionResult SameWalk(powerwalk::Kernel kernel, double r, double x, std::int64_t steps) {
    const FloatEnvironment environment;
    const double fast = powerwalk::Walk(kernel, r, x, steps);
    const double expected = plain::PowerWalk(r, x, steps);
    if (SameBits(fast, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "kernel " << static_cast<int>(kernel) << std::hexfloat << " r=" << r
                                         << " x=" << x << " steps=" << steps << ": " << fast << ", expected "
                                         << expected;
}

struct WalkCase {
    double r, x;
    std::int64_t steps;
};

// The ends of the range: powers that fall to zero, stick at a subnormal, cross
// the lower edge of the fused range, climb back out of it and overflow.
constexpr WalkCase kWalkEnds[] = {
    {1, 0.7, 5000},                              // sticks at the least subnormal
    {1, 0.5, 1100},                              // exact halvings down to zero
    {1, 0.3, 700},                               // rounds to zero
    {1, 1 - 0x1p-20, 800000},                    // the whole subnormal range, stuck far above the least
    {1, -0.7, 3001},                             // the sign turns with every step, also when stuck
    {1, 1, 1000},                                // every step gives r back
    {1, 1 - 0x1p-53, 5000},                      // one ulp down per step
    {0x1p-958, 1 - 0x1p-12, 20000},              // across the fused kernel's floor
    {0x1p-1000, 1.5, 3000},                      // up through the whole range to infinity
    {0x1.fffffffffffffp1023, 1 - 0x1p-53, 100},  // at the top of the range
    {0x1p1022, 1.9999, 3},                       // overflows
    {0x1p-1074, 0.9, 10},                        // stuck from the start
    {1, 0x1p-1070, 3},                           // a subnormal base
    {3, 0x1p-1070, 1},                           // a subnormal base times a normal r
    {0x1.8p-2, 0x1.0000000000001p0, 7},          // fewer steps than a block
};

constexpr WalkCase kStuckAfter[] = {{1, 0.3, 700}, {1, 0.7, 5000}, {1, 1.5, 2000}, {1, 1, 1}};

TEST(BitIdentity, PowerWalkEnds) {
    for (const auto kernel : powerwalk::AvailableKernels()) {
        for (const auto& c : kWalkEnds) EXPECT_TRUE(SameWalk(kernel, c.r, c.x, c.steps));
        // A stuck walk ends at once, whatever is left of it: at zero, at a
        // subnormal, at infinity, or from the start.
        const FloatEnvironment environment;
        for (const auto& c : kStuckAfter) {
            EXPECT_TRUE(SameBits(powerwalk::Walk(kernel, c.r, c.x, INT64_MAX), plain::PowerWalk(c.r, c.x, c.steps)))
                << c.x;
        }
    }
}

TEST(BitIdentity, PowerWalkRandom) {
    Inputs inputs(11);
    for (const auto kernel : powerwalk::AvailableKernels()) {
        for (int i = 0; i < 300; ++i) EXPECT_TRUE(SameWalk(kernel, 1, inputs.Fraction(0, 1), inputs.Between(0, 3000)));
        for (int i = 0; i < 30; ++i) {
            EXPECT_TRUE(SameWalk(kernel, 1, inputs.Fraction(1 - 1e-3, 1), inputs.Between(0, 40000)));
        }
        // Starting near the subnormal range, falling or rising.
        for (int i = 0; i < 200; ++i) {
            const double r = std::ldexp(inputs.Fraction(0.5, 1), inputs.Between(-1073, -900));
            const double x = i % 2 == 0 ? inputs.Fraction(0.5, 1) : 1 + inputs.Fraction(0, 1);
            EXPECT_TRUE(SameWalk(kernel, r, x, inputs.Between(0, 3000)));
        }
        // Falling into the subnormal range with a turning sign, where the
        // fused kernel hands the rest of the walk to the extended step.
        for (int i = 0; i < 50; ++i) {
            const double r = std::ldexp(inputs.Fraction(0.5, 1), inputs.Between(-1021, -1000));
            EXPECT_TRUE(SameWalk(kernel, r, -inputs.Fraction(0.9, 1), inputs.Between(100, 3000)));
        }
    }
}

// The fused kernel's products round on the SSE2 unit, whose rounding the x87
// setting does not govern. The first walk's first product lies just below the
// midpoint under 1: rounded up it gives 1 with an error below the band, and the
// next three products of that block are exact.
// The double arithmetic's own rounding: on x86 SSE2's control register, apart from the x87 unit's.
#if defined(__x86_64__) || defined(__i386__)
constexpr unsigned kDirectedRoundings[] = {_MM_ROUND_DOWN, _MM_ROUND_UP, _MM_ROUND_TOWARD_ZERO};
constexpr unsigned kNearest = _MM_ROUND_NEAREST;
void SetDoubleRounding(unsigned rounding) { _MM_SET_ROUNDING_MODE(rounding); }
#else
constexpr unsigned kDirectedRoundings[] = {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};
constexpr unsigned kNearest = FE_TONEAREST;
void SetDoubleRounding(unsigned rounding) { std::fesetround(static_cast<int>(rounding)); }
#endif

TEST(BitIdentity, PowerWalkKeepsItsRoundingWhateverTheSseUnitIsSetTo) {
    Inputs inputs(13);
    std::vector<WalkCase> cases{{0x1.f81f81f81f81fp-1, 1 + 0x1p-6, 4}};
    for (int i = 0; i < 20; ++i) cases.push_back({1, inputs.Fraction(0.9, 1), inputs.Between(100, 1000)});
    for (const auto kernel : powerwalk::AvailableKernels()) {
        for (const unsigned rounding : kDirectedRoundings) {
            for (const auto& c : cases) {
                const FloatEnvironment environment;
                SetDoubleRounding(rounding);
                const double fast = powerwalk::Walk(kernel, c.r, c.x, c.steps);
                SetDoubleRounding(kNearest);
                EXPECT_TRUE(SameBits(fast, plain::PowerWalk(c.r, c.x, c.steps))) << rounding << std::hexfloat << c.x;
            }
        }
    }
}

// A start r and a base x whose exact product lies within 2^-64 of a midpoint
// between two doubles, so that rounding to extended may land on the midpoint:
// with r = 1 + a 2^-52 and x = 1 + b 2^-52, r x = 1 + (a + b) 2^-52 + a b 2^-104,
// and b = (2^51 + d) / a modulo 2^52 puts the last part at 2^-53 + d 2^-104
// (plus whole ulps), 0 < |d| <= 2^40. Scaled by powers of two, which keeps the
// pattern, down to the least normal products.
WalkCase NearMidpoint(Inputs& inputs) {
    constexpr std::uint64_t kMask = (std::uint64_t{1} << 52) - 1;
    for (;;) {
        const std::uint64_t a = static_cast<std::uint64_t>(inputs.Between(0, INT32_MAX)) << 21 | 1;
        std::uint64_t inverse = a;  // Newton's iteration for 1 / a modulo 2^64
        for (int i = 0; i < 6; ++i) inverse *= 2 - a * inverse;
        const std::int64_t size = (std::int64_t{inputs.Between(0, (1 << 30) - 1)} << 10 | inputs.Between(0, 1023)) + 1;
        const std::int64_t d = inputs.Between(0, 1) == 0 ? -size : size;
        const std::uint64_t b = ((std::uint64_t{1} << 51) + static_cast<std::uint64_t>(d)) * inverse & kMask;
        const double r = 1 + std::ldexp(static_cast<double>(a & kMask), -52);
        const double x = 1 + std::ldexp(static_cast<double>(b), -52);
        if (r * x >= 2) continue;  // the next binade: no midpoint there
        const std::int32_t steps = inputs.Between(1, 60);
        // Rising from the least normal products, where the error term would not be exact, or falling.
        if (inputs.Between(0, 3) == 0) return {std::ldexp(r, -1022), x, steps};
        return {std::ldexp(r, -inputs.Between(0, 1021)), std::ldexp(x, -1), steps};
    }
}

TEST(BitIdentity, PowerWalkDoubleRounding) {
    Inputs inputs(12);
    std::vector<WalkCase> cases(2000);
    for (auto& c : cases) c = NearMidpoint(inputs);
    int differing = 0;  // first steps whose double rounding differs from rounding once
    {
        const FloatEnvironment environment;
        for (const auto& c : cases) differing += !SameBits(c.r * c.x, plain::PowerWalk(c.r, c.x, 1));
    }
    EXPECT_GE(differing, 500);
    for (const auto kernel : powerwalk::AvailableKernels()) {
        for (const auto& c : cases) EXPECT_TRUE(SameWalk(kernel, c.r, c.x, c.steps));
    }
}

// The coefficient's running product passing the extended range, as it does for
// large n with k near n / 2.
TEST(BitIdentity, CoefficientOverflow) {
    Inputs inputs(9);
    int overflows = 0;
    for (int i = 0; i < 40; ++i) {
        const std::int32_t n = inputs.Between(16000, 24000);
        const std::int32_t b = inputs.Between(n / 2 - 4000, n / 2);
        const FloatEnvironment environment;
        const auto fast = BinomCoefficient(1, b, n);
        EXPECT_TRUE(SameOutcome(fast, plain::Trapped<Extended>([&] { return plain::BinomCoefficient(1, b, n); })))
            << "BinomCoefficient(1, " << b << ", " << n << ")";
        if (fast.error) ++overflows;
    }
    EXPECT_GE(overflows, 10);
    EXPECT_LE(overflows, 35);
}

template <class T, class F, class G>
void ExpectSameFunction(F fast, G written, const std::string& what) {
    const FloatEnvironment environment;
    EXPECT_TRUE(SameOutcome(fast(), plain::Trapped<T>(written))) << what;
}

TEST(BitIdentity, SingleFunctions) {
    Inputs inputs(7);
    for (int i = 0; i < 300; ++i) {
        const double x = inputs.Fraction(0, 1);
        const std::int32_t k = inputs.Between(-2, 3000);
        ExpectSameFunction<double>([&] { return PowerOf(x, k); }, [&] { return plain::PowerOf(x, k); }, "PowerOf");
        const std::int32_t n = inputs.Between(1, 3000);
        const std::int32_t a0 = inputs.Between(1, 3);
        const std::int32_t b = inputs.Between(0, n);
        ExpectSameFunction<Extended>([&] { return BinomCoefficient(a0, b, n); },
                                     [&] { return plain::BinomCoefficient(a0, b, n); }, "BinomCoefficient");
        const std::int32_t small = inputs.Between(1, 150);
        const std::int32_t top = inputs.Between(0, small);
        ExpectSameFunction<Extended>([&] { return BinomPartialSum(a0, top, small, x); },
                                     [&] { return plain::BinomPartialSum(a0, top, small, x); }, "BinomPartialSum");
        ExpectSameFunction<Extended>([&] { return BinomCumulative(small, top, x); },
                                     [&] { return plain::BinomCumulative(small, top, x); }, "BinomCumulative");
        const std::int32_t N = inputs.Between(2, 200);
        const std::int32_t c = inputs.Between(1, N - 1);
        const std::int32_t j = inputs.Between(0, c);
        const double p = static_cast<double>(static_cast<long double>(inputs.Between(1, N - 1)) / N);
        ExpectSameFunction<Extended>([&] { return HypRatio(a0, j, c, N, p); },
                                     [&] { return plain::HypRatio(a0, j, c, N, p); }, "HypRatio");
        ExpectSameFunction<Extended>([&] { return HypRatioSum(a0, j, c, N, p); },
                                     [&] { return plain::HypRatioSum(a0, j, c, N, p); }, "HypRatioSum");
        ExpectSameFunction<Extended>([&] { return HypCumulative(N, c, j, p); },
                                     [&] { return plain::HypCumulative(N, c, j, p); }, "HypCumulative");
    }
}

// Beyond the factors it keeps, the ratio summation forms them again where a
// ratio needs them: the same sums, faults included, whatever it keeps.
TEST(BitIdentity, RatioSumsKeepingFewFactors) {
    Inputs inputs(14);
    int faults = 0;
    for (int i = 0; i < 300; ++i) {
        const std::int32_t N = i % 3 == 0 ? 1 << inputs.Between(2, 9) : inputs.Between(2, 600);
        const std::int32_t c = inputs.Between(1, N - 1);
        const std::int32_t a0 = inputs.Between(1, 3);
        const std::int32_t j = inputs.Between(0, c);
        const double p = static_cast<double>(static_cast<long double>(inputs.Between(1, N - 1)) / N);
        const std::int32_t kept = inputs.Between(0, j);
        const FloatEnvironment environment;
        const auto fast = HypRatioSumKeeping(kept, a0, j, c, N, p);
        EXPECT_TRUE(SameOutcome(fast, plain::Trapped<Extended>([&] { return plain::HypRatioSum(a0, j, c, N, p); })))
            << "HypRatioSumKeeping(" << kept << ", " << a0 << ", " << j << ", " << c << ", " << N << ", " << p << ")";
        faults += fast.error.has_value();
    }
    EXPECT_GE(faults, 10);
}

// Ratio sums on the edges of the pruning against the stored outcomes of the
// step-by-step sums (PlainOutcomes.h: some take seconds to compute).
TEST(BitIdentity, RatioSumsOnThePruningsEdges) {
    for (const auto& c : kPruningEdges) {
        const FloatEnvironment environment;
        EXPECT_TRUE(SameOutcome(HypRatioSum(c.a0, c.b, c.c, c.N, c.p), c.outcome))
            << "HypRatioSum(" << c.a0 << ", " << c.b << ", " << c.c << ", " << c.N << ", " << std::hexfloat << c.p
            << ")";
    }
}

// The pruning leaves a ratio out only when four times its bound lies below
// the sum's last bit; the factor covers the bound's own roundings. Past the
// mode of N = 10^6, n = 10^5, M = 10^4 the ratios fall slowly, so some of them
// lie within that factor: they are built, and only the 109 below it are left
// out (115 without the factor). The counts come from
// `python3 tests/calc/pruning_counts.py 1000000 100000 10000 1400`.
TEST(BitIdentity, RatiosWithinThePruningsMarginAreBuilt) {
    constexpr std::int32_t N = 1000000, n = 100000, M = 10000, m = 1400;
    const double p = MarkedShare(N, M);
    {
        const FloatEnvironment environment;
        EXPECT_EQ(RatiosLeftOut(1, m, n, N, p), 109);
    }
    ExpectSameFunction<Extended>([&] { return HypRatioSum(1, m, n, N, p); },
                                 [&] { return plain::HypRatioSum(1, m, n, N, p); }, "HypRatioSum past the mode");
}

// A sample that must hold marked items makes the first factors of P(X = 0)
// large and negative: long products of them overflow, shorter ones do not.
TEST(BitIdentity, ProbZeroOverflows) {
    constexpr std::int32_t N = 1 << 20;
    const double p = static_cast<double>(static_cast<long double>(N - 10) / N);
    int overflows = 0;
    for (const std::int32_t last : {1, 7, 8, 9, 5000, 300001, 300007, 1000000, N - 1}) {
        const FloatEnvironment environment;
        const auto fast = HypProbZero(1, last, N - 1, N, p);
        EXPECT_TRUE(
            SameOutcome(fast, plain::Trapped<Extended>([&] { return plain::HypProbZero(1, last, N - 1, N, p); })))
            << "HypProbZero(1, " << last << ", N - 1, N, p)";
        overflows += fast.error == FloatError::Overflow;
    }
    EXPECT_GE(overflows, 2);
    EXPECT_LE(overflows, 6);
}

// Runs of factors of P(X = 0) anywhere in lots up to the largest: their
// quotients (c - a) / N cross powers of two and end at c - a = 0.
TEST(BitIdentity, ProbZeroAcrossTheRange) {
    Inputs inputs(15);
    for (int i = 0; i < 400; ++i) {
        const std::int32_t N =
            std::max(2, static_cast<std::int32_t>(std::ldexp(inputs.Fraction(0.5, 1), inputs.Between(2, 31))));
        const std::int32_t c = inputs.Between(1, N - 1);
        const std::int32_t b = i % 4 == 0 ? c : inputs.Between(1, c);
        const std::int32_t a0 = std::max(1, b - inputs.Between(0, 2000));
        const double p = static_cast<double>(static_cast<long double>(inputs.Between(1, N - 1)) / N);
        const FloatEnvironment environment;
        EXPECT_TRUE(SameOutcome(HypProbZero(a0, b, c, N, p),
                                plain::Trapped<Extended>([&] { return plain::HypProbZero(a0, b, c, N, p); })))
            << "HypProbZero(" << a0 << ", " << b << ", " << c << ", " << N << ", " << p << ")";
    }
}

// Products of negative factors that vanish below the extended range: the zero
// keeps the sign the remaining factors give it.
TEST(BitIdentity, ProbZeroKeepsTheSignOfAVanishedProduct) {
    Inputs inputs(8);
    int negativeZeros = 0;
    for (int i = 0; i < 40; ++i) {
        const std::int32_t N = inputs.Between(60000, 100000);
        const std::int32_t n = N / 2 + inputs.Between(-1000, 1000);
        const std::int32_t M = N - n + inputs.Between(5000, 15000);
        const double p = static_cast<double>(static_cast<long double>(M) / N);
        const std::int32_t last = inputs.Between(1, n);
        const FloatEnvironment environment;
        const auto fast = HypProbZero(1, last, n, N, p);
        EXPECT_TRUE(SameOutcome(fast, plain::Trapped<Extended>([&] { return plain::HypProbZero(1, last, n, N, p); })))
            << "HypProbZero(1, " << last << ", " << n << ", " << N << ", " << M << "/N)";
        if (fast.value == 0 && SignBit(fast.value)) ++negativeZeros;
    }
    EXPECT_GE(negativeZeros, 3);
}

}  // namespace
