// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Hypergeometric.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <deque>
#include <vector>

// P(X <= m) is written as P(X = 0) * (1 + sum of the ratios P(X = j) / P(X = 0)),
// every ratio rebuilt from scratch as a product of j factors (about m^2 / 2
// factors, each with two divisions). A factor depends only on the distance
// i = b - a, so each is formed once here, when the plain formula would first
// form it; what stays is the ratios' own running products, which round in
// their own order and cannot be shared. Several of them run side by side, to
// keep the multiplier busy, and those too small to change the sum are proved
// so and left out. The sums up to m - 1 and up to m are prefixes of one
// loop, and P(X = 0) is built once for both.

namespace {

// z = p / (1 - (c - a) / N), the part of the factor 1 - z of P(X = 0) that falls with a.
long double ZeroQuotient(std::int32_t a, std::int32_t c, std::int32_t N, double p) {
    const long double q = static_cast<long double>(c - a) / N;
    const long double w = 1 - q;
    return p / w;
}

// q = u / N rounded to extended, for u = c - a >= 1 falling by one per factor
// of P(X = 0): the quotient the x87 division gives, from integers alone, so
// that such a factor costs one division instead of two. Kept as
// u 2^k = S N + R with 0 <= R < N and S in [2^63, 2^64), so that S is the
// 64-bit significand of u / N cut short and q = (S + [2R > N]) 2^-k. With
// 2^k = D N + E, u -> u - 1 takes S -> S - D and R -> R - E, borrowing N when
// R < E; S then falls by at most half (u - 1 >= u / 2), and if it falls below
// 2^63, k grows by one and S, R, D, E double. No comparison with N meets a
// tie 2R = N or 2E = N: u / N would then need 64 or more significant bits,
// while a quotient whose binary expansion ends has a numerator below 2^31,
// and 2^k / N, k > 32, is a whole even number or has an endless expansion.
// Worked case: N = 3, u = 2: k = 64, S = 0xaaaaaaaaaaaaaaaa, R = 2; 2R > N,
// so q = 0xaaaaaaaaaaaaaaab 2^-64, which is what 2.0L / 3 gives.
struct FallingQuotient {
    std::uint64_t N, S = 0, R = 0, D = 0, E = 0;
    long double scale = 1;  // 2^-k

    FallingQuotient(std::int32_t u, std::int32_t lot) : N(static_cast<std::uint64_t>(lot)) {
        if (u <= 0) return;
        const auto numerator = static_cast<std::uint64_t>(u);
        int k = 63 + std::bit_width(N) - std::bit_width(numerator);
        for (;; ++k) {
            const unsigned __int128 scaled = static_cast<unsigned __int128>(numerator) << k;
            S = static_cast<std::uint64_t>(scaled / N);
            R = static_cast<std::uint64_t>(scaled % N);
            if (S >> 63 != 0) break;
        }
        const unsigned __int128 unit = static_cast<unsigned __int128>(1) << k;
        D = static_cast<std::uint64_t>(unit / N);
        E = static_cast<std::uint64_t>(unit % N);
        scale = std::ldexp(1.0L, -k);
    }

    // The significand read as a signed integer is 2^64 less; one rounded up past
    // 2^64 - 1 wraps to 0 and so gives 2^64. Both steps are exact.
    long double Value() const {
        const std::uint64_t rounded = S + (2 * R > N ? 1 : 0);
        return (static_cast<long double>(static_cast<std::int64_t>(rounded)) + 0x1p64L) * scale;
    }

    // Without a branch on the borrow, which goes either way.
    void Fall() {
        const std::uint64_t borrow = R < E ? ~std::uint64_t{0} : 0;
        S = S - D + borrow;
        R = R - E + (N & borrow);
        if (S >> 63 != 0) return;
        S = 2 * S + (2 * R >= N ? 1 : 0);
        R = 2 * R >= N ? 2 * R - N : 2 * R;
        D = 2 * D + (2 * E >= N ? 1 : 0);
        E = 2 * E >= N ? 2 * E - N : 2 * E;
        scale = scale / 2;
    }
};

// The factors of P(X = 0) go in blocks between checks: a product that reaches
// zero stays zero, and one that overflows stays beyond the range (infinite, or
// not a number after a zero factor), so one look per block finds what a look
// after every factor would, and the x87 unit is spared the comparisons.
//
// What is left limits the pace: z = p / w is an extended division whose
// divisor w = 1 - q is itself rounded, so it cannot become a multiplication
// without changing bits; the divider takes one about every few cycles. The
// factors do not depend on each other, so their divisions overlap; the
// product's own chain is one multiplication per factor.
constexpr std::int64_t kProbZeroBlock = 8;

// r times `count` factors 1 - p / (1 - q), q falling with them, all with c - a >= 1.
long double FallingFactors(long double r, std::int64_t count, FallingQuotient& quotient, double p) {
    FallingQuotient q = quotient;  // kept in registers
    const auto factor = [&q, p] {
        const long double w = 1 - q.Value();
        return 1 - p / w;
    };
    if (count == kProbZeroBlock) {
        for (std::int64_t i = 0; i < kProbZeroBlock; ++i, q.Fall()) r = r * factor();
    } else {
        for (std::int64_t i = 0; i < count; ++i, q.Fall()) r = r * factor();
    }
    quotient = q;
    return r;
}

// r times the factors 1 - z of P(X = 0) for a = from ... end - 1, each quotient divided.
long double DividedFactors(long double r, std::int64_t from, std::int64_t end, std::int32_t c, std::int32_t N,
                           double p) {
    for (std::int64_t a = from; a < end; ++a) r = r * (1 - ZeroQuotient(static_cast<std::int32_t>(a), c, N, p));
    return r;
}

// How many of the factors a = from ... to are negative. Each is negative when its
// quotient z passes 1, and z only falls as a grows (rounding keeps the order), so
// the negative ones come first.
std::int64_t NegativeFactors(std::int64_t from, std::int64_t to, std::int32_t c, std::int32_t N, double p) {
    std::int64_t low = from;
    std::int64_t high = to + 1;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (ZeroQuotient(static_cast<std::int32_t>(middle), c, N, p) > 1) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low - from;
}

// The factor of HypRatio at distance i = b - a: t / u.
Checked<long double> RatioFactor(std::int32_t i, std::int32_t c, std::int32_t N, double p) {
    const long double t = (p - static_cast<long double>(i) / N) * static_cast<long double>(c - i);
    const long double u = ((1 - static_cast<long double>(p)) - static_cast<long double>(c - i - 1) / N) *
                          static_cast<long double>(std::int64_t{i} + 1);
    if (const auto fault = DivisionFault(t, u)) return Fault<long double>(*fault);
    return {t / u, std::nullopt};
}

// The factors of the ratios, each formed once where the plain formula first
// forms it. The first kStoredFactors are kept; a later one is formed again
// wherever a ratio needs it (the same operations, so the same bits). Ratios
// that far out are rare: they cost b^2 / 2 products, hours of work.
class RatioFactors {
public:
    static constexpr std::int32_t kStoredFactors = std::int32_t{1} << 20;  // 16 MB

    RatioFactors(std::int32_t storable, std::int32_t b, std::int32_t c, std::int32_t N, double p)
        : storable_(std::max(storable, 0)), c_(c), N_(N), p_(p) {
        stored_.reserve(static_cast<std::size_t>(std::clamp(b, 0, storable_)));
    }

    void Keep(long double factor) {
        if (Stored() < storable_) stored_.push_back(factor);
    }

    long double operator[](std::int32_t i) const {
        if (i < Stored()) return stored_[static_cast<std::size_t>(i)];
        return RatioFactor(i, c_, N_, p_).value;
    }

    // use(factor i) for i = top down to 0.
    template <class Use>
    void Downwards(std::int32_t top, Use use) const {
        std::int32_t i = top;
        for (; i >= Stored(); --i) use(RatioFactor(i, c_, N_, p_).value);
        for (; i >= 0; --i) use(stored_[static_cast<std::size_t>(i)]);
    }

private:
    std::int32_t Stored() const { return static_cast<std::int32_t>(stored_.size()); }

    std::int32_t storable_, c_, N_;
    double p_;
    std::vector<long double> stored_;
};

// HypRatio(1, top + 1, ...) from its factors: the product from factor top down to 0.
long double RatioFromFactors(const RatioFactors& factors, std::int32_t top) {
    long double r = 1;
    factors.Downwards(top, [&r](long double factor) { r = r * factor; });
    return r;
}

constexpr std::int32_t kSideBySide = 6;  // running products; with the factor, seven of the eight x87 registers
using RatioBlock = std::array<long double, kSideBySide>;

// The ratios b = first + 1 ... first + kSideBySide together. Ratio first + 1 + j
// takes its own j top factors first; from factor first down to 0 all of them
// multiply the same factor, each in its own running product.
RatioBlock RatiosSideBySide(const RatioFactors& factors, std::int32_t first) {
    RatioBlock r;
    r.fill(1);
    for (std::int32_t j = 1; j < kSideBySide; ++j) {
        for (std::int32_t i = first + j; i > first; --i) r[j] = r[j] * factors[i];
    }
    factors.Downwards(first, [&r](long double factor) {
        for (auto& product : r) product = product * factor;
    });
    return r;
}

struct RatioSums {
    long double upToPrevious = 0;  // HypRatioSum(a0, b - 1, ...)
    long double upToLast = 0;      // HypRatioSum(a0, b, ...)
};

// A magnitude fraction * 2^exponent far beyond the extended range, fraction in [1/2, 1).
struct Magnitude {
    long double fraction = 0.5L;
    std::int64_t exponent = 1;

    static Magnitude Of(long double x) {
        int e = 0;
        const long double f = std::frexp(std::fabs(x), &e);
        return {f, e};
    }
    Magnitude Times(long double x) const {
        const Magnitude factor = Of(x);
        Magnitude product = Of(fraction * factor.fraction);
        product.exponent += exponent + factor.exponent;
        return product;
    }
    Magnitude Over(const Magnitude& divisor) const {
        Magnitude quotient = Of(fraction / divisor.fraction);
        quotient.exponent += exponent - divisor.exponent;
        return quotient;
    }
    Magnitude Scaled(std::int64_t power) const { return {fraction, exponent + power}; }
    bool operator<(const Magnitude& other) const {
        return exponent != other.exponent ? exponent < other.exponent : fraction < other.fraction;
    }
};

// The pruning's bounds, as powers of two (see RatioSummation).
constexpr Magnitude kLargest{0.5L, 16384};  // 2^16383: below it no partial product overflows
// b 2^-16446 with b < 2^31: at most half the least subnormal lost per factor, times R.
constexpr std::int64_t kSubnormalLossExponent = -16446 + 31;
// A ratio below |sum| 2^-66 is less than half an ulp of the sum.
constexpr std::int64_t kBelowTheSumExponent = -66;
// A factor 4 for the magnitudes' own rounding, (1 + 2^-64)^b and the sum of the two terms.
constexpr std::int64_t kMarginExponent = 2;

// Adds the ratios in order, forming each new factor where the plain formula
// would: factor i first appears at the start of ratio i + 1, so a zero divisor
// there ends the sum after ratio i, and any overflow before it comes first.
//
// A ratio too small to change the sum is not built at all: the plain formula
// would build it, add it and get the same sum. With G_j = |factor 0 ... factor
// j - 1| (G_0 = 1), the partial product of ratio b down to factor j is at most
// (1 + 2^-64)^b (G_b / G_j + b 2^-16446 R), where R, the largest G_l / G_j for
// j <= l < b, carries the subnormal rounding of partial products that fall out
// of range. The ratio itself is the partial product down to j = 0. Below
// 2^16383 no partial product overflows; below |sum| 2^-66 adding the ratio
// rounds back to the sum. The G_j are kept as fractions and exponents; a
// factor 4 covers their own rounding and the sum of the two terms.
//
// A zero factor i needs no case of its own. From G_(i+1) on the fractions are
// 0 (or NaN, 0/0, in a quotient of two such), so each such G_j is its exponent
// alone: the sum of the factors' exponents, and |f| < 2^e for every factor f
// with exponent e. The comparisons look at exponents first, so a quotient of
// them bounds the product of the factors between from above, exactly and
// without rounding, and a NaN fraction only ever makes a comparison fail,
// which keeps a ratio. A ratio past the zero is then passed over only where no
// partial product above the zero can overflow, that is where it is exactly 0
// and adding it gives back the sum, which is not 0.
class RatioSummation {
public:
    RatioSummation(std::int32_t storable, std::int32_t b, std::int32_t c, std::int32_t N, double p, LongWork& work)
        : b_(b), c_(c), N_(N), p_(p), work_(work), factors_(storable, b, c, N, p) {}

    Checked<RatioSums> Run(std::int32_t a0) {
        const auto first = HypRatio(1, a0, c_, N_, p_, work_);  // builds its own factors, in its own order
        if (first.error) return Fault<RatioSums>(*first.error);
        if (!Add(a0, first.value)) return Fault<RatioSums>(FloatError::Overflow);
        for (std::int32_t i = 0; i < a0; ++i) Keep(RatioFactor(i, c_, N_, p_).value);
        for (std::int32_t a = a0 + 1; a <= b_;) {
            const std::int32_t width = std::min(kSideBySide, b_ - a + 1);
            const std::int32_t ready = FormFactors(a, width);
            if (!AddRatios(a, ready)) return Fault<RatioSums>(FloatError::Overflow);
            if (fault_) return Fault<RatioSums>(*fault_);
            a += width;
        }
        return {sums_, std::nullopt};
    }

private:
    // Forms the top factors of the ratios a ... a + width - 1; returns how many of
    // those ratios can be built before a zero divisor.
    std::int32_t FormFactors(std::int32_t a, std::int32_t width) {
        for (std::int32_t j = 0; j < width; ++j) {
            const auto factor = RatioFactor(a + j - 1, c_, N_, p_);
            if (factor.error) {
                fault_ = factor.error;
                return j;
            }
            Keep(factor.value);
            work_.Done(1);
        }
        return width;
    }

    void Keep(long double factor) {
        factors_.Keep(factor);
        magnitudes_.push_back(magnitudes_.back().Times(factor));
    }

    bool AddRatios(std::int32_t a, std::int32_t count) {
        if (count == kSideBySide && !Negligible(a)) {
            const RatioBlock block = RatiosSideBySide(factors_, a - 1);
            work_.Done(std::int64_t{a} * kSideBySide);
            for (std::int32_t j = 0; j < count; ++j) {
                if (!Add(a + j, block[static_cast<std::size_t>(j)])) return false;
            }
            return true;
        }
        for (std::int32_t j = 0; j < count; ++j) {
            if (Negligible(a + j)) {
                Pass(a + j);
                continue;
            }
            if (!Add(a + j, RatioFromFactors(factors_, a + j - 1))) return false;
            work_.Done(a + j);
        }
        return true;
    }

    bool Negligible(std::int32_t b) {
        TakeIn(b);
        const long double sum = sums_.upToLast;
        if (sum == 0) return false;
        const Magnitude g = G(b);
        const Magnitude subnormal = rise_.Scaled(kSubnormalLossExponent);
        const Magnitude partial = std::max(g.Over(least_), subnormal).Scaled(kMarginExponent);
        const Magnitude ratio = std::max(g, subnormal).Scaled(kMarginExponent);
        return partial < kLargest && ratio < Magnitude::Of(sum).Scaled(kBelowTheSumExponent);
    }

    Magnitude G(std::int32_t j) const { return magnitudes_[static_cast<std::size_t>(j - firstKept_)]; }

    // Takes G_j for j < b into least_ and rise_, and lets them go: every later
    // question is about a larger b.
    void TakeIn(std::int32_t b) {
        for (; seen_ < b; ++seen_) {
            const Magnitude g = G(seen_);
            least_ = std::min(least_, g);
            rise_ = std::max(rise_, g.Over(least_));
        }
        for (; firstKept_ < b; ++firstKept_) magnitudes_.pop_front();
    }

    void Pass(std::int32_t a) {
        if (a == b_) sums_.upToPrevious = sums_.upToLast;
    }

    bool Add(std::int32_t a, long double ratio) {
        Pass(a);
        sums_.upToLast = ratio + sums_.upToLast;
        return std::isfinite(sums_.upToLast);
    }

    std::int32_t b_, c_, N_;
    double p_;
    LongWork& work_;
    RatioFactors factors_;
    std::deque<Magnitude> magnitudes_{Magnitude{}};  // G_j for j >= firstKept_; G_0 = 1 = 0.5 * 2^1
    std::int32_t firstKept_ = 0;
    Magnitude least_;  // the least G_j for j < seen_
    Magnitude rise_;   // the largest G_l / G_j for j <= l < seen_
    std::int32_t seen_ = 1;
    RatioSums sums_;
    std::optional<FloatError> fault_;
};

Checked<RatioSums> SumRatios(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p, LongWork& work,
                             std::int32_t storable = RatioFactors::kStoredFactors) {
    if (b < a0) return {RatioSums{}, std::nullopt};
    return RatioSummation(storable, b, c, N, p, work).Run(a0);
}

Checked<long double> WholeSum(const Checked<RatioSums>& sums) {
    if (sums.error) return Fault<long double>(*sums.error);
    return {sums.value.upToLast, std::nullopt};
}

using Rule = CumulativeRule;

long double RuleValue(Rule rule) { return rule == Rule::Certain ? 1.0L : 0.0L; }

// P(X = 0) * (ratio sum + 1), the sum plus one formed first.
Checked<long double> Combine(long double probZero, long double ratioSum) {
    const long double factor = ratioSum + 1;
    return CheckedFinite(probZero * factor);
}

// What both page values need from the computed rule: P(X = 0) and the ratio
// sums up to `last` and `last` - 1, in the order the plain formula meets them.
struct ComputedParts {
    long double probZero = 0;
    RatioSums sums;
};

Checked<ComputedParts> ComputeParts(std::int32_t N, std::int32_t n, std::int32_t last, double p, LongWork& work) {
    const auto sums = SumRatios(1, last, n, N, p, work);
    if (sums.error) return Fault<ComputedParts>(*sums.error);
    const auto probZero = HypProbZero(1, n, n, N, p, work);
    if (probZero.error) return Fault<ComputedParts>(*probZero.error);
    return {{probZero.value, sums.value}, std::nullopt};
}

}  // namespace

// A later rule that applies replaces an earlier one; for p in [0, 1] the third
// applies exactly when neither of the others does.
CumulativeRule ChooseCumulativeRule(std::int32_t N, std::int32_t n, std::int32_t m, double p) {
    const long double share = static_cast<long double>(m) / N;
    const long double rest = static_cast<long double>(std::int64_t{n} - m - 1) / N;
    if (1 - rest <= p && p <= 1) return Rule::Impossible;
    if (p >= 0 && share >= p) return Rule::Certain;
    return Rule::Computed;
}

Checked<long double> HypProbZero(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p,
                                 LongWork work) {
    if (b < a0) return {1.0L, std::nullopt};
    long double r = 1;
    FallingQuotient q(c - a0, N);
    for (std::int64_t a = a0; a <= b;) {
        const std::int64_t end = std::min<std::int64_t>(a + kProbZeroBlock, std::int64_t{b} + 1);
        // The factor with c - a = 0, the last of all if any, has q = 0 exactly.
        r = end <= c ? FallingFactors(r, end - a, q, p) : DividedFactors(r, a, end, c, N, p);
        work.Done(end - a);
        a = end;
        if (r == 0) {
            // Nothing can change but the sign: the zero passes through the rest.
            const bool flips = NegativeFactors(a, b, c, N, p) % 2 != 0;
            return {flips ? -r : r, std::nullopt};
        }
        if (!std::isfinite(r)) return Fault<long double>(FloatError::Overflow);
    }
    return {r, std::nullopt};
}

Checked<long double> HypRatio(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p,
                              LongWork work) {
    // The b = 1 quotient (c * p) / ((1 - p) - (c - 1) / N) is the factor at distance 0.
    if (b == 1) return RatioFactor(0, c, N, p);
    if (b < a0) return {1.0L, std::nullopt};
    long double r = 1;
    for (std::int32_t a = a0; a <= b; ++a) {
        work.Done(1);
        const auto factor = RatioFactor(b - a, c, N, p);
        if (factor.error) return factor;
        r = r * factor.value;
        if (!std::isfinite(r)) return Fault<long double>(FloatError::Overflow);
    }
    return {r, std::nullopt};
}

Checked<long double> HypRatioSum(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p,
                                 LongWork work) {
    return WholeSum(SumRatios(a0, b, c, N, p, work));
}

Checked<long double> HypRatioSumKeeping(std::int32_t storedFactors, std::int32_t a0, std::int32_t b, std::int32_t c,
                                        std::int32_t N, double p) {
    LongWork work;
    return WholeSum(SumRatios(a0, b, c, N, p, work, storedFactors));
}

Checked<long double> HypCumulative(std::int32_t N, std::int32_t n, std::int32_t m, double p, LongWork work) {
    const Rule rule = ChooseCumulativeRule(N, n, m, p);
    if (rule != Rule::Computed) return {RuleValue(rule), std::nullopt};
    const auto parts = ComputeParts(N, n, m, p, work);
    if (parts.error) return Fault<long double>(*parts.error);
    return Combine(parts.value.probZero, parts.value.sums.upToLast);
}

PageOutcome HypergeometricPrescribed(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m, LongWork work) {
    const double p = MarkedShare(N, M);
    const PageRules rules(m, [&](std::int32_t count) { return ChooseCumulativeRule(N, n, count, p); });
    const Rule rule = rules.cumulative;
    const bool hasPrevious = rules.previous.has_value();
    const Rule previousRule = rules.previous.value_or(Rule::Impossible);

    // Only the first computed rule builds anything new; the second reuses its parts.
    ComputedParts parts;
    if (const auto last = rules.LastComputed()) {
        const auto built = ComputeParts(N, n, *last, p, work);
        if (built.error) return {built.error, {}};
        parts = built.value;
    }

    long double cumulativeExtended = RuleValue(rule);
    if (rule == Rule::Computed) {
        const auto combined = Combine(parts.probZero, parts.sums.upToLast);
        if (combined.error) return {combined.error, {}};
        cumulativeExtended = combined.value;
    }
    const double cumulative = static_cast<double>(cumulativeExtended);
    if (!std::isfinite(cumulative)) return {FloatError::Overflow, {}};
    if (!hasPrevious) return {std::nullopt, {cumulative, cumulative}};

    long double previous = RuleValue(previousRule);
    if (previousRule == Rule::Computed) {
        const long double sum = rule == Rule::Computed ? parts.sums.upToPrevious : parts.sums.upToLast;
        const auto combined = Combine(parts.probZero, sum);
        if (combined.error) return {combined.error, {}};
        previous = combined.value;
    }
    const auto single = CheckedFinite(cumulative - previous);
    if (single.error) return {single.error, {}};
    return {std::nullopt, {single.value, cumulative}};
}
