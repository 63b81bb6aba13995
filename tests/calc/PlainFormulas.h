// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The calculator's arithmetic written out step by step, every power, coefficient
// and ratio rebuilt from scratch: the reference the fast version must match bit
// for bit. Faults are left to the FPU itself: with the overflow, division-by-zero
// and invalid-operation traps unmasked, the first faulting operation ends the
// calculation, as a fault ends it on the page. Shared by the
// tests and the benchmarks. Keep these functions free of objects with
// destructors: a fault leaves them by a long jump.

#include <cfenv>
#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <optional>

#include "calc/Checked.h"
#include "calc/PageValues.h"

namespace plain {

inline double PowerOf(double x, std::int32_t k) {
    double r = 1;
    if (k > 0) {
        for (std::int32_t i = 0; i < k; ++i) r = static_cast<double>(static_cast<long double>(r) * x);
    }
    return r;
}

// The same walk from any start: r after k steps r <- double(r * x).
inline double PowerWalk(double r, double x, std::int64_t k) {
    for (std::int64_t i = 0; i < k; ++i) r = static_cast<double>(static_cast<long double>(r) * x);
    return r;
}

inline long double BinomCoefficient(std::int32_t a0, std::int32_t b, std::int32_t n) {
    if (b == 1) return n;
    if (b < a0) return 1;
    long double r = 1;
    for (std::int32_t a = a0; a <= b; ++a) {
        const long double q = static_cast<long double>(n - a + 1) / a;
        r = r * q;
    }
    return r;
}

inline long double BinomPartialSum(std::int32_t a0, std::int32_t b, std::int32_t n, double p) {
    long double s = 0;
    if (b < a0) return 0;
    for (std::int32_t a = a0; a <= b; ++a) {
        const long double c = BinomCoefficient(1, a, n);
        const double q = static_cast<double>(1.0L - p);
        const double u = PowerOf(q, n - a);
        const double v = PowerOf(p, a);
        s = s + ((static_cast<long double>(v) * u) * c);
    }
    return s;
}

inline long double BinomCumulative(std::int32_t n, std::int32_t k, double p) {
    const double head = PowerOf(static_cast<double>(1.0L - p), n);
    return head + BinomPartialSum(1, k, n, p);
}

inline PageValues BinomialPageValues(std::int32_t n, std::int32_t k, double p) {
    const double cumulative = static_cast<double>(BinomCumulative(n, k, p));
    if (k <= 0) return {cumulative, cumulative};
    return {cumulative - BinomCumulative(n, k - 1, p), cumulative};
}

inline long double HypProbZero(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p) {
    if (b < a0) return 1;
    long double r = 1;
    for (std::int32_t a = a0; a <= b; ++a) {
        const long double q = static_cast<long double>(c - a) / N;
        const long double w = 1 - q;
        const long double z = p / w;
        const long double f = 1 - z;
        r = r * f;
    }
    return r;
}

inline long double HypRatio(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p) {
    if (b == 1) {
        const long double cp = static_cast<long double>(c) * p;
        const long double complement = 1 - static_cast<long double>(p);
        const long double share = static_cast<long double>(c - 1) / N;
        return cp / (complement - share);
    }
    if (b < a0) return 1;
    long double r = 1;
    for (std::int32_t a = a0; a <= b; ++a) {
        const long double t = (p - static_cast<long double>(b - a) / N) * static_cast<long double>(c - b + a);
        const long double u = ((1 - static_cast<long double>(p)) - static_cast<long double>(c - b + a - 1) / N) *
                              static_cast<long double>(b - a + 1);
        r = r * (t / u);
    }
    return r;
}

inline long double HypRatioSum(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p) {
    long double s = 0;
    if (b < a0) return 0;
    for (std::int32_t a = a0; a <= b; ++a) s = HypRatio(1, a, c, N, p) + s;
    return s;
}

inline long double HypCumulative(std::int32_t N, std::int32_t n, std::int32_t m, double p) {
    const long double share = static_cast<long double>(m) / N;
    const long double rest = static_cast<long double>(n - m - 1) / N;
    long double result = 0;
    if (p >= 0 && share >= p) result = 1;
    if (1 - rest <= p && p <= 1) result = 0;
    if (1 - rest > p && share < p) {
        const long double sumPlusOne = HypRatioSum(1, m, n, N, p) + 1;
        result = HypProbZero(1, n, n, N, p) * sumPlusOne;
    }
    return result;
}

inline PageValues HypergeometricPageValues(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m) {
    const double p = static_cast<double>(static_cast<long double>(M) / N);
    const double cumulative = static_cast<double>(HypCumulative(N, n, m, p));
    if (m <= 0) return {cumulative, cumulative};
    return {cumulative - HypCumulative(N, n, m - 1, p), cumulative};
}

// ---- running a calculation with the traps unmasked ----

inline sigjmp_buf trapExit;
inline volatile std::sig_atomic_t trapCode = 0;

extern "C" inline void LeaveOnTrap(int, siginfo_t* info, void*) {
    trapCode = info->si_code;
    siglongjmp(trapExit, 1);
}

inline std::optional<FloatError> ErrorOfTrap(int code) {
    switch (code) {
    case FPE_FLTOVF: return FloatError::Overflow;
    case FPE_FLTDIV: return FloatError::DivisionByZero;
    case FPE_FLTINV: return FloatError::InvalidOperation;
    default: return std::nullopt;
    }
}

// Kept out of line, so that nothing of the calculation lives in the frame the
// long jump returns to.
template <class T, class F>
[[gnu::noinline]] T RunOutOfLine(F& compute) {
    return compute();
}

// Runs compute() with the three traps unmasked. A trap lands in a fresh FPU
// state (the kernel's, for the handler); the caller's state is restored either way.
template <class T, class F>
Checked<T> Trapped(F compute) {
    std::fenv_t saved;
    std::fegetenv(&saved);
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_sigaction = LeaveOnTrap;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, &previous);

    Checked<T> outcome;
    if (sigsetjmp(trapExit, 1) == 0) {
        std::feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
        const T value = RunOutOfLine<T>(compute);
        asm volatile("fwait");  // a fault of the last x87 operation is raised here
        outcome.value = value;
    } else {
        // An unknown code would be a fault the calculator does not know; let it show.
        outcome.error = ErrorOfTrap(trapCode).value_or(FloatError::InvalidOperation);
    }
    std::fesetenv(&saved);
    std::feclearexcept(FE_ALL_EXCEPT);
    sigaction(SIGFPE, &previous, nullptr);
    return outcome;
}

inline PageOutcome BinomialOutcome(std::int32_t n, std::int32_t k, double p) {
    const auto outcome = Trapped<PageValues>([&] { return BinomialPageValues(n, k, p); });
    return {outcome.error, outcome.value};
}

inline PageOutcome HypergeometricOutcome(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m) {
    const auto outcome = Trapped<PageValues>([&] { return HypergeometricPageValues(N, n, M, m); });
    return {outcome.error, outcome.value};
}

}  // namespace plain
