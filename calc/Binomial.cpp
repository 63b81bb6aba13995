// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/Binomial.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "calc/PowerWalk.h"

// Each term a of the sum is (v * u) * c with its own coefficient C(n, a), the
// power p^a and the power (1 - p)^(n - a), all built by rounding step by step.
// The plain formulas rebuild all three for every term (about k * n steps);
// here each is the member of one sequence that the plain formula would reach:
// the coefficients are the prefixes of one running product, the powers of p
// are walked upwards once, and the powers of 1 - p are walked once up to n,
// keeping the k + 1 members the terms need. The sums up to k - 1 and up to k
// are prefixes of one loop. Every rounded operation is the very operation of
// the plain formula, so the bits are the same.

namespace {

// The walk in pieces between keep-alive calls; a walk taken in pieces is the same walk.
double AdvancePower(double r, double x, std::int64_t steps, LongWork& work) {
    while (steps > 0) {
        const std::int64_t piece = std::min(steps, LongWork::kStepsPerKeepAlive);
        r = powerwalk::Walk(r, x, piece);
        work.Done(piece);
        steps -= piece;
    }
    return r;
}

// Counters run in 64 bits so that a bound of 2^31 - 1 ends its loop.
Extended CoefficientStep(Extended r, std::int32_t n, std::int64_t a) {
    const Extended q = Extended(n - a + 1) / Extended(a);
    return r * q;
}

// The coefficients C(n, a) for a = 1 ... b, as BinomCoefficient(1, a, n) builds
// each of them: index a - 1 holds a. The plain loop would overflow while
// building the first one that passes the extended range.
Checked<std::vector<Extended>> CoefficientPrefixes(std::int32_t b, std::int32_t n, LongWork& work) {
    std::vector<Extended> coefficients;
    Extended r = 1;
    for (std::int64_t a = 1; a <= b; ++a) {
        r = CoefficientStep(r, n, a);
        if (!IsFinite(r)) return Fault<std::vector<Extended>>(FloatError::Overflow);
        coefficients.push_back(r);
        work.Done(1);
    }
    return {std::move(coefficients), std::nullopt};
}

// PowerOf(x, j) for j = first ... last, index 0 holding first.
std::vector<double> PowerRun(double x, std::int32_t first, std::int32_t last, LongWork& work) {
    std::vector<double> powers;
    powers.reserve(static_cast<std::size_t>(last - first) + 1);
    double r = AdvancePower(1.0, x, first, work);
    powers.push_back(r);
    for (std::int64_t j = std::int64_t{first} + 1; j <= last; ++j) {
        r = powerwalk::Step(r, x);
        powers.push_back(r);
        work.Done(1);
    }
    return powers;
}

double Complement(double p) { return static_cast<double>(Extended(1) - Extended(p)); }

// What one pass over the terms gives: the a = 0 term PowerOf(double(1 - p), n)
// and BinomPartialSum(a0, b, n, p) together with the same sum stopped at b - 1.
struct TermSums {
    double zeroTerm = 1;
    Extended upToPrevious = 0;
    Extended upToLast = 0;
};

// The coefficients are checked first: no other step can overflow before them
// (powers of numbers in (0, 1) only fall, and each term is at most its
// coefficient), and when none overflows b stays below 16500, since
// C(2b, b) <= C(n, b) or C(n, n / 2) must then fit the extended range.
Checked<TermSums> SumTerms(std::int32_t a0, std::int32_t b, std::int32_t n, double p, LongWork& work) {
    const auto coefficients = CoefficientPrefixes(b, n, work);
    if (coefficients.error) return Fault<TermSums>(*coefficients.error);

    const double q = Complement(p);
    const std::vector<double> complementPowers = PowerRun(q, n - b, n, work);  // index b - a holds PowerOf(q, n - a)
    TermSums sums;
    sums.zeroTerm = complementPowers.back();
    double v = AdvancePower(1.0, p, a0 - 1, work);
    Extended s = 0;
    for (std::int32_t a = a0; a <= b; ++a) {
        v = powerwalk::Step(v, p);
        const double u = complementPowers[static_cast<std::size_t>(b - a)];
        const Extended c = coefficients.value[static_cast<std::size_t>(a - 1)];
        sums.upToPrevious = s;
        s = s + (Extended(v) * Extended(u)) * c;
        work.Done(1);
    }
    sums.upToLast = s;
    return {sums, std::nullopt};
}

}  // namespace

Checked<double> PowerOf(double x, std::int32_t k, LongWork work) {
    return CheckedFinite(AdvancePower(1.0, x, k, work));
}

Checked<Extended> BinomCoefficient(std::int32_t a0, std::int32_t b, std::int32_t n, LongWork work) {
    if (b == 1) return {Extended(n), std::nullopt};
    if (b < a0) return {Extended(1), std::nullopt};
    Extended r = 1;
    for (std::int64_t a = a0; a <= b; ++a) {
        r = CoefficientStep(r, n, a);
        if (!IsFinite(r)) return Fault<Extended>(FloatError::Overflow);
        work.Done(1);
    }
    return {r, std::nullopt};
}

Checked<Extended> BinomPartialSum(std::int32_t a0, std::int32_t b, std::int32_t n, double p, LongWork work) {
    if (b < a0) return {Extended(0), std::nullopt};
    const auto sums = SumTerms(a0, b, n, p, work);
    if (sums.error) return Fault<Extended>(*sums.error);
    return CheckedFinite(sums.value.upToLast);
}

Checked<Extended> BinomCumulative(std::int32_t n, std::int32_t k, double p, LongWork work) {
    const auto sums = SumTerms(1, k, n, p, work);
    if (sums.error) return Fault<Extended>(*sums.error);
    return CheckedFinite(Extended(sums.value.zeroTerm) + sums.value.upToLast);
}

PageOutcome BinomialPrescribed(std::int32_t n, std::int32_t k, double p, LongWork work) {
    const auto sums = SumTerms(1, k, n, p, work);
    if (sums.error) return {sums.error, {}};
    const Extended head = sums.value.zeroTerm;
    const double cumulative = static_cast<double>(head + sums.value.upToLast);
    if (!IsFinite(cumulative)) return {FloatError::Overflow, {}};
    if (k <= 0) return {std::nullopt, {cumulative, cumulative}};
    const Extended single = Extended(cumulative) - (head + sums.value.upToPrevious);
    return {std::nullopt, {ToLongDouble(single), cumulative}};
}
