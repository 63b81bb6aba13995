// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/Columns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace plan_columns {

namespace {

constexpr long double kNegligible = 0x1p-80L;

// Whether the terms beyond `term` (the next one `term * ratio`) can be left out.
bool RestNegligible(long double term, long double ratio) {
    if (!(ratio < 1)) return false;
    return term * ratio <= kNegligible * (1 - ratio);
}

// The terms from the mode outwards, to the support's ends [low, high] or to where the rest is
// negligible, each handed to take(k, term) (the mode's first, then leftwards, then rightwards);
// returns the leftmost count reached. up(k) = P(k + 1) / P(k), down(k) = P(k - 1) / P(k).
template <class Up, class Down, class Take>
std::int64_t Walk(std::int64_t low, std::int64_t high, std::int64_t mode, Up up, Down down, Take take) {
    take(mode, 1.0L);
    long double term = 1;
    long double ratio = down(mode);  // each ratio once: it steps the term and then tests the rest
    std::int64_t k = mode;
    for (; k > low; --k) {
        term *= ratio;
        take(k - 1, term);
        ratio = down(k - 1);
        if (RestNegligible(term, ratio)) break;
    }
    const std::int64_t leftmost = k == low ? low : k - 1;
    term = 1;
    ratio = mode < high ? up(mode) : 0;
    for (k = mode; k < high; ++k) {
        term *= ratio;
        take(k + 1, term);
        if (k + 1 == high) break;
        ratio = up(k + 1);
        if (RestNegligible(term, ratio)) break;
    }
    return leftmost;
}

// The terms as Walk hands them (mode, leftwards, rightwards), gathered in a buffer kept from call to
// call (a curve builds hundreds of columns), its left part then turned round in place.
template <class Up, class Down>
Column Walked(std::int64_t low, std::int64_t high, std::int64_t mode, Up up, Down down) {
    thread_local std::vector<long double> gathered;
    gathered.clear();
    std::size_t leftCount = 0;
    const std::int64_t first = Walk(low, high, mode, up, down, [&](std::int64_t k, long double term) {
        gathered.push_back(term);
        if (k < mode) ++leftCount;
    });
    std::reverse(gathered.begin(), gathered.begin() + static_cast<std::ptrdiff_t>(leftCount + 1));
    return Column(first, std::vector<long double>(gathered.begin(), gathered.end()));
}

struct HypergeometricWalk {
    std::int64_t N, K, n;
    std::int64_t low() const { return std::max<std::int64_t>(0, n - (N - K)); }
    std::int64_t high() const { return std::min(n, K); }
    std::int64_t mode() const {
        const auto guess = static_cast<std::int64_t>(static_cast<long double>(n + 1) * (K + 1) / (N + 2));
        return std::clamp(guess, low(), high());
    }
    long double up(std::int64_t k) const { return F(K - k) * F(n - k) / (F(k + 1) * F(N - K - n + k + 1)); }
    long double down(std::int64_t k) const { return F(k) * F(N - K - n + k) / (F(K - k + 1) * F(n - k + 1)); }
    static long double F(std::int64_t x) { return static_cast<long double>(x); }
};

}  // namespace

Column Column::Point(std::int64_t count) { return Column(count, {1.0L}); }

// The terms' running sums in one pass; both are divided by the total as they are read, so the
// column costs one addition a term.
Column::Column(std::int64_t first, std::vector<long double> terms) : first_(first), pmf_(std::move(terms)) {
    atMost_.reserve(pmf_.size());
    long double below = 0;
    for (const long double t : pmf_) {
        below += t;
        atMost_.push_back(below);
    }
    share_ = 1 / below;
}

long double Column::Between(std::int64_t from, std::int64_t to) const {
    if (to < from) return 0;
    return AtMost(to) - AtMost(from - 1);
}

Column BinomialColumn(std::int64_t n, double p) {
    if (p == 0) return Column::Point(0);
    if (p == 1) return Column::Point(n);
    const long double odds = static_cast<long double>(p) / (1 - static_cast<long double>(p));
    const auto mode = std::min<std::int64_t>(n, static_cast<std::int64_t>((n + 1) * static_cast<long double>(p)));
    return Walked(
        0, n, mode, [&](std::int64_t k) { return static_cast<long double>(n - k) / (k + 1) * odds; },
        [&](std::int64_t k) { return static_cast<long double>(k) / (n - k + 1) / odds; });
}

Column PoissonColumn(long double mean) {
    if (mean == 0) return Column::Point(0);
    const auto mode = static_cast<std::int64_t>(mean);
    return Walked(
        0, std::numeric_limits<std::int64_t>::max(), mode, [&](std::int64_t k) { return mean / (k + 1); },
        [&](std::int64_t k) { return k / mean; });
}

Column HypergeometricColumn(std::int64_t N, std::int64_t K, std::int64_t n) {
    const HypergeometricWalk h{N, K, n};
    if (h.low() == h.high()) return Column::Point(h.low());
    return Walked(
        h.low(), h.high(), h.mode(), [&](std::int64_t k) { return h.up(k); }, [&](std::int64_t k) { return h.down(k); });
}

WalkedPoint HypergeometricAt(std::int64_t N, std::int64_t K, std::int64_t n, std::int64_t k) {
    const HypergeometricWalk h{N, K, n};
    if (h.low() == h.high()) return {{k >= h.low() ? 1.0L : 0.0L, k == h.low() ? 1.0L : 0.0L}, h.low(), h.low()};
    long double total = 0;
    long double below = 0;
    long double at = 0;
    std::int64_t last = h.mode();
    const std::int64_t first = Walk(
        h.low(), h.high(), h.mode(), [&](std::int64_t x) { return h.up(x); }, [&](std::int64_t x) { return h.down(x); },
        [&](std::int64_t x, long double term) {
            total += term;
            if (x <= k) below += term;
            if (x == k) at = term;
            last = std::max(last, x);
        });
    return {{std::min(1.0L, below / total), at / total}, first, last};
}

bool HypergeometricSupports(std::int64_t N, std::int64_t K, std::int64_t n, std::int64_t k) {
    const HypergeometricWalk h{N, K, n};
    return h.low() <= k && k <= h.high();
}

// One marked unit more turns a sample's count up by one exactly when that unit falls into it, so
//   F_{K-1}(k) = F_K(k) + h_{K-1}(k) (n - k) / (N - K + 1),
//   h_{K-1}(k) = h_K(k) (K - k) (N - K + 1) / (K (N - K + 1 - n + k)),
// and in the count F(k + 1) = F(k) + h(k + 1), F(k - 1) = F(k) - h(k) with the walk's ratios.
// Each step adds a term of its own sign to F, so F's error grows by about one rounding a step.
// Worked case: N = 10, n = 4, K = 3: h(1) = 0.5, F(1) = 2/3; to K = 2: h = 0.5 * 2 * 8 / (3 * 5)
// = 8/15, F = 2/3 + 8/15 * 3/8 = 13/15.
PointValues HypergeometricStepped(std::int64_t N, std::int64_t n, std::int64_t fromK, std::int64_t fromk,
                                  PointValues at, std::int64_t K, std::int64_t k) {
    long double atMost = at.atMost;
    long double term = at.probability;
    const long double x = static_cast<long double>(fromk);
    const long double sampled = static_cast<long double>(n) - x;
    for (std::int64_t marked = fromK; marked > K; --marked) {
        const long double good = static_cast<long double>(N - marked + 1);  // good units at marked - 1
        term *= (marked - x) * good / (marked * (good - sampled));
        atMost += term * sampled / good;
    }
    for (std::int64_t marked = fromK; marked < K; ++marked) {
        const long double good = static_cast<long double>(N - marked);  // good units at marked
        atMost -= term * sampled / good;
        term *= (marked + 1) * (good - sampled) / ((marked + 1 - x) * good);
    }
    const HypergeometricWalk h{N, K, n};
    for (std::int64_t count = fromk; count < k; ++count) {
        term *= h.up(count);
        atMost += term;
    }
    for (std::int64_t count = fromk; count > k; --count) {
        atMost -= term;
        term *= h.down(count);
    }
    return {std::clamp(atMost, 0.0L, 1.0L), term};
}

}  // namespace plan_columns
