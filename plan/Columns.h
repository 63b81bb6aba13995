// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// A count's distribution over the counts where it matters, for the double plans and their search.
// The probabilities are walked from the mode outwards by the ratio of neighbouring terms, the mode
// standing for 1, and divided by their sum at the end; so no term needs a factorial, a power or an
// anchor from elsewhere, and the sum of the distribution is 1 to the last bits of long double.
// Every distribution here (binomial, hypergeometric, Poisson) has log-concave terms: the ratio of
// neighbours falls on the way out, so once a term t is reached whose next ratio r is below 1,
// everything beyond it is at most t r / (1 - r); the walk stops where that is below 2^-80 of the
// mode. Worked case: binomial n = 4, p = 1/2: mode 2, ratios 4/3, 3/2 to the left and 2/3, 1/4
// to the right give 1/6, 2/3, 1, 2/3, 1/6, sum 8/3, so P(X = 2) = 3/8.
namespace plan_columns {

class Column {
public:
    // A point mass at `count`.
    static Column Point(std::int64_t count);
    // The terms from `first` on, not yet divided by their sum.
    Column(std::int64_t first, std::vector<long double> terms);

    std::int64_t First() const { return first_; }
    std::int64_t Last() const { return first_ + static_cast<std::int64_t>(pmf_.size()) - 1; }
    // P(X = count); inline, as the double plans' sums read it term by term.
    long double Probability(std::int64_t count) const {
        if (count < first_ || count > Last()) return 0;
        return pmf_[static_cast<std::size_t>(count - first_)] * share_;
    }
    // P(X <= count), 1 from the last term on (the sum itself, not its rounding).
    long double AtMost(std::int64_t count) const {
        if (count < first_) return 0;
        if (count >= Last()) return 1;
        return atMost_[static_cast<std::size_t>(count - first_)] * share_;
    }
    // P(from <= X <= to), 0 for an empty range.
    long double Between(std::int64_t from, std::int64_t to) const;

private:
    std::int64_t first_;
    std::vector<long double> pmf_;
    std::vector<long double> atMost_;  // running sums of the terms
    long double share_;                // 1 / their total
};

// X ~ Binomial(n, p), 0 <= p <= 1.
Column BinomialColumn(std::int64_t n, double p);
// X ~ Poisson(mean), mean >= 0.
Column PoissonColumn(long double mean);
// X the marked units in a sample of n from a lot of N that holds K marked ones, n, K <= N.
Column HypergeometricColumn(std::int64_t N, std::int64_t K, std::int64_t n);

// P(X <= k) and P(X = k) of the hypergeometric above, by the same walk, without keeping its terms;
// and the counts [first, last] the walk reached (beyond them the terms fell below its neglect).
struct PointValues {
    long double atMost, probability;
};
struct WalkedPoint {
    PointValues values;
    std::int64_t first, last;
};
WalkedPoint HypergeometricAt(std::int64_t N, std::int64_t K, std::int64_t n, std::int64_t k);

// The same two values at (K, k) from `at`, their values at (fromK, fromk), by steps of one marked
// unit and then of one count. The points (fromK, fromk), (K, fromk) and (K, k) lie in the support
// (so every ratio on the way is finite and positive), and at.probability > 0.
PointValues HypergeometricStepped(std::int64_t N, std::int64_t n, std::int64_t fromK, std::int64_t fromk,
                                  PointValues at, std::int64_t K, std::int64_t k);
// Whether k lies in the support at K: max(0, n - (N - K)) <= k <= min(n, K).
bool HypergeometricSupports(std::int64_t N, std::int64_t K, std::int64_t n, std::int64_t k);

}  // namespace plan_columns
