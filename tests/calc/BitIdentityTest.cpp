// The fast arithmetic against the plain formulas, over random inputs of every
// kind the page meets: ordinary ones, ones whose powers or values fall into the
// subnormal range, ones that overflow and ones that divide by zero.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "calc/Binomial.h"
#include "calc/FloatEnvironment.h"
#include "calc/Hypergeometric.h"
#include "tests/calc/PlainFormulas.h"
#include "tests/calc/SameBits.h"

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

TEST(BitIdentity, BinomialOrdinary) {
    EXPECT_EQ(CheckBinomials(1, {{3000, 1, 200, 0, 200, 0, 1}}).Values(), 3000);
}

// Powers of 1 - p that reach the subnormal range (or zero, for bases of one
// half or less), and powers of a small p that do.
TEST(BitIdentity, BinomialSubnormalPowers) {
    const Outcomes outcomes = CheckBinomials(2, {{300, 1100, 2500, 0, 12, 0.25, 0.75}, {300, 150, 400, 140, 400, 0.005, 0.02}});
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
        EXPECT_TRUE(SameOutcome(fast, plain::Trapped<long double>([&] { return plain::BinomCoefficient(1, b, n); })))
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
        ExpectSameFunction<long double>([&] { return BinomCoefficient(a0, b, n); },
                                        [&] { return plain::BinomCoefficient(a0, b, n); }, "BinomCoefficient");
        const std::int32_t small = inputs.Between(1, 150);
        const std::int32_t top = inputs.Between(0, small);
        ExpectSameFunction<long double>([&] { return BinomPartialSum(a0, top, small, x); },
                                        [&] { return plain::BinomPartialSum(a0, top, small, x); }, "BinomPartialSum");
        ExpectSameFunction<long double>([&] { return BinomCumulative(small, top, x); },
                                        [&] { return plain::BinomCumulative(small, top, x); }, "BinomCumulative");
        const std::int32_t N = inputs.Between(2, 200);
        const std::int32_t c = inputs.Between(1, N - 1);
        const std::int32_t j = inputs.Between(0, c);
        const double p = static_cast<double>(static_cast<long double>(inputs.Between(1, N - 1)) / N);
        ExpectSameFunction<long double>([&] { return HypRatio(a0, j, c, N, p); },
                                        [&] { return plain::HypRatio(a0, j, c, N, p); }, "HypRatio");
        ExpectSameFunction<long double>([&] { return HypRatioSum(a0, j, c, N, p); },
                                        [&] { return plain::HypRatioSum(a0, j, c, N, p); }, "HypRatioSum");
        ExpectSameFunction<long double>([&] { return HypCumulative(N, c, j, p); },
                                        [&] { return plain::HypCumulative(N, c, j, p); }, "HypCumulative");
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
        EXPECT_TRUE(SameOutcome(fast, plain::Trapped<long double>([&] { return plain::HypProbZero(1, last, n, N, p); })))
            << "HypProbZero(1, " << last << ", " << n << ", " << N << ", " << M << "/N)";
        if (fast.value == 0 && std::signbit(fast.value)) ++negativeZeros;
    }
    EXPECT_GE(negativeZeros, 3);
}

}  // namespace
