// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/RatioSummation.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "calc/Hypergeometric.h"

// The sum over a = a0 ... b of the ratios P(X = a) / P(X = 0), added in this
// order to a running sum s <- ratio + s, each ratio rebuilt as the product of
// its factors from the top down (RatioFactors.h): about b^2 / 2 products,
// whose roundings are each ratio's own, so none of them can be shared. Six
// ratios run side by side to keep the multiplier busy, and a ratio proved too
// small to change the sum is left out. Worked case: N = 20, n = 10, p = 0.35,
// b = 2: ratio 1 is 17.5, ratio 2 is 17.5 * (6 * 9) / (2 * 5) = 94.5, so the
// sum is near 112.

namespace hypergeometric {
namespace {

// A magnitude fraction * 2^exponent far beyond the extended range, fraction in [1/2, 1).
struct Magnitude {
    Extended fraction = 0.5;
    std::int64_t exponent = 1;

    static Magnitude Of(Extended x) {
        int e = 0;
        const Extended f = Frexp(Abs(x), &e);
        return {f, e};
    }
    Magnitude Times(Extended x) const {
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
const Magnitude kLargest{0.5, 16384};  // 2^16383: below it no partial product overflows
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

    void Keep(Extended factor) {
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
                ++sums_.leftOut;
                continue;
            }
            if (!Add(a + j, RatioFromFactors(factors_, a + j - 1))) return false;
            work_.Done(a + j);
        }
        return true;
    }

    bool Negligible(std::int32_t b) {
        TakeIn(b);
        const Extended sum = sums_.upToLast;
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

    bool Add(std::int32_t a, Extended ratio) {
        Pass(a);
        sums_.upToLast = ratio + sums_.upToLast;
        return IsFinite(sums_.upToLast);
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

}  // namespace

Checked<RatioSums> SumRatios(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p, LongWork& work,
                             std::int32_t storable) {
    if (b < a0) return {RatioSums{}, std::nullopt};
    return RatioSummation(storable, b, c, N, p, work).Run(a0);
}

}  // namespace hypergeometric
