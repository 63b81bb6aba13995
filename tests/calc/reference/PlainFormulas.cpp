// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/calc/reference/PlainFormulas.h"

// Compiled on their own, with -frounding-math, so that what the tests and the
// benchmarks compare with does not depend on how each of them is optimised.

namespace plain {

double PowerOf(double x, std::int32_t k) {
    double r = 1;
    if (k > 0) {
        for (std::int32_t i = 0; i < k; ++i) r = static_cast<double>(Extended(r) * Extended(x));
    }
    return r;
}

// The same walk from any start: r after k steps r <- double(r * x).
double PowerWalk(double r, double x, std::int64_t k) {
    for (std::int64_t i = 0; i < k; ++i) r = static_cast<double>(Extended(r) * Extended(x));
    return r;
}

Extended BinomCoefficient(std::int32_t a0, std::int32_t b, std::int32_t n) {
    if (b == 1) return n;
    if (b < a0) return 1;
    Extended r = 1;
    for (std::int32_t a = a0; a <= b; ++a) {
        const Extended q = static_cast<Extended>(n - a + 1) / a;
        r = r * q;
    }
    return r;
}

Extended BinomPartialSum(std::int32_t a0, std::int32_t b, std::int32_t n, double p) {
    Extended s = 0;
    if (b < a0) return 0;
    for (std::int32_t a = a0; a <= b; ++a) {
        const Extended c = BinomCoefficient(1, a, n);
        const double q = static_cast<double>(Extended(1) - Extended(p));
        const double u = PowerOf(q, n - a);
        const double v = PowerOf(p, a);
        s = s + ((Extended(v) * Extended(u)) * c);
    }
    return s;
}

Extended BinomCumulative(std::int32_t n, std::int32_t k, double p) {
    const double head = PowerOf(static_cast<double>(Extended(1) - Extended(p)), n);
    return Extended(head) + BinomPartialSum(1, k, n, p);
}

PageValues BinomialPageValues(std::int32_t n, std::int32_t k, double p) {
    const double cumulative = static_cast<double>(BinomCumulative(n, k, p));
    if (k <= 0) return {cumulative, cumulative};
    return {ToLongDouble(Extended(cumulative) - BinomCumulative(n, k - 1, p)), cumulative};
}

Extended HypProbZero(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p) {
    if (b < a0) return 1;
    Extended r = 1;
    for (std::int32_t a = a0; a <= b; ++a) {
        const Extended q = static_cast<Extended>(c - a) / N;
        const Extended w = 1 - q;
        const Extended z = p / w;
        const Extended f = 1 - z;
        r = r * f;
    }
    return r;
}

Extended HypRatio(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p) {
    if (b == 1) {
        const Extended cp = static_cast<Extended>(c) * p;
        const Extended complement = 1 - static_cast<Extended>(p);
        const Extended share = static_cast<Extended>(c - 1) / N;
        return cp / (complement - share);
    }
    if (b < a0) return 1;
    Extended r = 1;
    for (std::int32_t a = a0; a <= b; ++a) {
        const Extended t = (p - static_cast<Extended>(b - a) / N) * static_cast<Extended>(c - b + a);
        const Extended u = ((1 - static_cast<Extended>(p)) - static_cast<Extended>(c - b + a - 1) / N) *
                           static_cast<Extended>(b - a + 1);
        r = r * (t / u);
    }
    return r;
}

Extended HypRatioSum(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p) {
    Extended s = 0;
    if (b < a0) return 0;
    for (std::int32_t a = a0; a <= b; ++a) s = HypRatio(1, a, c, N, p) + s;
    return s;
}

Extended HypCumulative(std::int32_t N, std::int32_t n, std::int32_t m, double p) {
    const Extended share = static_cast<Extended>(m) / N;
    const Extended rest = static_cast<Extended>(n - m - 1) / N;
    Extended result = 0;
    if (p >= 0 && share >= p) result = 1;
    if (1 - rest <= p && p <= 1) result = 0;
    if (1 - rest > p && share < p) {
        const Extended sumPlusOne = HypRatioSum(1, m, n, N, p) + 1;
        result = HypProbZero(1, n, n, N, p) * sumPlusOne;
    }
    return result;
}

PageValues HypergeometricPageValues(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m) {
    const double p = static_cast<double>(Extended(M) / Extended(N));
    const double cumulative = static_cast<double>(HypCumulative(N, n, m, p));
    if (m <= 0) return {cumulative, cumulative};
    return {ToLongDouble(Extended(cumulative) - HypCumulative(N, n, m - 1, p)), cumulative};
}

PageOutcome BinomialOutcome(std::int32_t n, std::int32_t k, double p) {
    const auto outcome = Trapped<PageValues>([&] { return BinomialPageValues(n, k, p); });
    return {outcome.error, outcome.value};
}

PageOutcome HypergeometricOutcome(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m) {
    const auto outcome = Trapped<PageValues>([&] { return HypergeometricPageValues(N, n, M, m); });
    return {outcome.error, outcome.value};
}

}  // namespace plain
