// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "calc/Checked.h"

// The factors of the ratios P(X = b) / P(X = 0) and the running products built
// from them. Ratio b is the product over a = 1 ... b of t / u with
//   t = (p - i / N) (c - i),  u = ((1 - p) - (c - i - 1) / N) (i + 1),  i = b - a,
// each difference, product and the quotient rounded to extended in this order.
// A factor depends on the distance i alone, so each is formed once and shared;
// the products are not: ratio b multiplies from factor b - 1 down to factor 0,
// and every rounding of that chain is its own. Worked case: N = 20, n = 10,
// p = 0.35: factor 0 is (0.35 * 10) / (0.65 - 9 / 20), near 17.5, which is ratio 1,
// P(X = 1) / P(X = 0) = 7 * 10 / (1 * 4).

namespace hypergeometric {

// The factor of HypRatio at distance i = b - a: t / u.
inline Checked<Extended> RatioFactor(std::int32_t i, std::int32_t c, std::int32_t N, double p) {
    const Extended t = (p - static_cast<Extended>(i) / N) * static_cast<Extended>(c - i);
    const Extended u = ((1 - static_cast<Extended>(p)) - static_cast<Extended>(c - i - 1) / N) *
                       static_cast<Extended>(std::int64_t{i} + 1);
    if (const auto fault = DivisionFault(t, u)) return Fault<Extended>(*fault);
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

    void Keep(Extended factor) {
        if (Stored() < storable_) stored_.push_back(factor);
    }

    Extended operator[](std::int32_t i) const {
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
    std::vector<Extended> stored_;
};

// HypRatio(1, top + 1, ...) from its factors: the product from factor top down to 0.
Extended RatioFromFactors(const RatioFactors& factors, std::int32_t top);

constexpr std::int32_t kSideBySide = 6;  // running products; with the factor, seven of the eight x87 registers
using RatioBlock = std::array<Extended, kSideBySide>;

// The ratios b = first + 1 ... first + kSideBySide together. Ratio first + 1 + j
// takes its own j top factors first; from factor first down to 0 all of them
// multiply the same factor, each in its own running product.
RatioBlock RatiosSideBySide(const RatioFactors& factors, std::int32_t first);

}  // namespace hypergeometric
