#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes tests/plan/PlanValues.h, the exact values the sampling-plan tests check.

Source: exact sums and roots in mpmath at 50 significant digits, from the definitions alone (the
binomial and hypergeometric sums are the calculator's, tests/calc/true_values.py):
  binomial       P(X <= c) = sum of C(n, x) p^x (1 - p)^(n - x), the double p exactly;
  hypergeometric P(X <= c) = sum of C(M, x) C(N - M, n - x) / C(N, n), M = p N to the nearest;
  Poisson        P(X <= c) = sum of e^-m m^x / x!, m = n p.
Each cumulative is summed over the tail on the side of c away from the mode. The plans are found by trying every n from 1 on, and for each n every c, with
no use of the library's reasoning. The AOQ peaks and the curves' ends are roots found by mpmath.

Run it from anywhere: python3 tests/plan/plan_values.py (about half a minute).
"""
import fractions
import os
import shutil
import subprocess
import sys

import mpmath

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "calc"))
import true_values  # noqa: E402  the calculator's exact sums, at 50 digits

MAX_COUNT = 2147483647


def nearest(x):
    """Halves away from zero, as the library rounds p * lot."""
    return int(x + fractions.Fraction(1, 2))


def defectives(lot, p):
    """M = p lot to the nearest, p taken as the decimal it was typed as: the shortest digits that
    read back as the double (Python's repr); whole when p lot is an integer."""
    product = fractions.Fraction(repr(p)) * lot
    M = nearest(product)
    return M, product == M


def both(cumulative):
    """(P(X <= c), P(X > c)); the cumulative comes from the far tail, so 1 - it keeps 40 digits."""
    return cumulative, 1 - cumulative


def binomial(n, c, p):
    if p in (0.0, 1.0):
        return both(mpmath.mpf(1 if p == 0 or c >= n else 0))
    return both(true_values.binomial(n, c, p)[1])


def hypergeometric_m(N, n, M, c):
    return both(true_values.hypergeometric(N, n, M, c)[1])


def hypergeometric(N, n, c, p):
    return hypergeometric_m(N, n, defectives(N, p)[0], c)


def poisson(n, c, p):
    mean = n * mpmath.mpf(p)
    if mean == 0:
        return both(mpmath.mpf(1))
    pmf = lambda x: mpmath.exp(x * mpmath.log(mean) - mean - mpmath.loggamma(x + 1))
    return both(true_values.cumulative(pmf, lambda x: mean / (x + 1), lambda x: x / mean, c, int(mpmath.floor(mean)),
                                       0, 10**30))


MODELS = {"Binomial": lambda lot, n, c, p: binomial(n, c, p),
          "Hypergeometric": hypergeometric,
          "Poisson": lambda lot, n, c, p: poisson(n, c, p)}

# (model, lot, n, c, p): textbook plans, c = 0 and c = n - 1, p near 0 and 1, samples up to the
# largest count, small lots and a p N that is no whole number.
OC_CASES = [
    ("Binomial", 0, 89, 2, 0.01),
    ("Binomial", 0, 89, 2, 0.06),
    ("Binomial", 0, 111, 3, 0.01),
    ("Binomial", 0, 50, 0, 0.1),
    ("Binomial", 0, 50, 49, 0.9),
    ("Binomial", 0, 50, 49, 1 - 2.0**-40),
    ("Binomial", 0, 1000, 0, 1e-12),
    ("Binomial", 0, 1000, 999, 0.999),
    ("Binomial", 0, 1000000, 0, 1e-6),
    ("Binomial", 0, 1000000, 10000, 0.01),
    ("Binomial", 0, 1000000, 9800, 0.01),
    ("Binomial", 0, 1000000, 999999, 0.999999),
    ("Binomial", 0, 1000000, 500000, 0.5),
    ("Binomial", 0, 1000000, 3, 2e-5),
    ("Binomial", 0, MAX_COUNT, 21474000, 0.01),
    ("Hypergeometric", 1000, 89, 2, 0.01),
    ("Hypergeometric", 1000, 89, 2, 0.06),
    ("Hypergeometric", 50, 10, 0, 0.06),
    ("Hypergeometric", 10, 5, 2, 0.35),
    ("Hypergeometric", 100, 99, 98, 0.5),
    ("Hypergeometric", 100, 100, 3, 0.03),
    ("Hypergeometric", 100, 100, 3, 0.04),
    ("Hypergeometric", 100000, 1000, 10, 0.01),
    ("Hypergeometric", 1000000, 100000, 100, 0.001),
    ("Hypergeometric", 1000000, 999999, 999998, 0.999999),
    ("Hypergeometric", MAX_COUNT, 1000000, 9900, 0.01),
    ("Poisson", 0, 89, 2, 0.01),
    ("Poisson", 0, 50, 0, 0.1),
    ("Poisson", 0, 1000000, 0, 1e-6),
    ("Poisson", 0, 1000000, 10000, 0.01),
    ("Poisson", 0, 1000000, 999999, 0.999999),
    ("Poisson", 0, 1000, 999, 1.0),
    ("Poisson", 0, MAX_COUNT, 21474000, 0.01),
]


def exact_plan(model, lot, aql, alpha, lq, beta, limit):
    """The smallest n, then the smallest c, meeting both risks; by trying every n and every c."""
    aql_counts = defectives(lot, aql)[0] if model == "Hypergeometric" else None
    lq_counts = defectives(lot, lq)[0] if model == "Hypergeometric" else None
    for n in range(1, limit + 1):
        for c in range(0, n):
            if model == "Hypergeometric":
                rejected = hypergeometric_m(lot, n, aql_counts, c)[1]
                accepted = hypergeometric_m(lot, n, lq_counts, c)[0]
            else:
                rejected = MODELS[model](lot, n, c, aql)[1]
                accepted = MODELS[model](lot, n, c, lq)[0]
            if rejected <= alpha and accepted <= beta:
                return n, c
            if rejected <= alpha:
                break  # a larger c only raises L(LQ) further
    return None


# (model, lot, aql, alpha, lq, beta): the textbook case in all three models and in lots of
# several sizes, tighter risks, and lots too small to tell the two qualities apart.
SEARCH_CASES = [
    ("Binomial", 0, 0.01, 0.05, 0.06, 0.10),
    ("Poisson", 0, 0.01, 0.05, 0.06, 0.10),
    ("Hypergeometric", 1000, 0.01, 0.05, 0.06, 0.10),
    ("Hypergeometric", 200, 0.01, 0.05, 0.06, 0.10),
    ("Hypergeometric", 50, 0.01, 0.05, 0.06, 0.10),
    ("Hypergeometric", 5000, 0.01, 0.05, 0.06, 0.10),
    ("Binomial", 0, 0.02, 0.05, 0.08, 0.05),
    ("Binomial", 0, 0.005, 0.01, 0.02, 0.01),
    ("Binomial", 0, 0.1, 0.1, 0.3, 0.1),
    ("Hypergeometric", 400, 0.025, 0.05, 0.1, 0.1),
    ("Hypergeometric", 10, 0.01, 0.05, 0.04, 0.10),
    ("Hypergeometric", 30, 0.05, 0.05, 0.06, 0.10),
]


def bisect(positive, low, high):
    """The point in [low, high] where positive(p) turns from true to false, to 2^-130."""
    low, high = mpmath.mpf(low), mpmath.mpf(high)
    for _ in range(130):
        middle = (low + high) / 2
        if positive(middle):
            low = middle
        else:
            high = middle
    return (low + high) / 2


def aoq_peak(model, n, c):
    """The AOQ's peak: the root of d/dp p L(p) = L(p) + p L'(p), where L'(p) is
    -n C(n-1, c) p^c (1-p)^(n-1-c) (binomial) or -n e^-np (np)^c / c! (Poisson)."""
    if model == "Binomial":
        accepted = lambda p: binomial(n, c, p)[0]
        falling = lambda p: n * mpmath.binomial(n - 1, c) * p**c * (1 - p)**(n - 1 - c)
    else:
        accepted = lambda p: poisson(n, c, p)[0]
        falling = lambda p: n * mpmath.exp(-n * p) * (n * p)**c / mpmath.factorial(c)
    p = bisect(lambda p: accepted(p) - p * falling(p) > 0, 0, 1)
    return p, p * accepted(p)


def curve_end(n, c):
    return bisect(lambda p: binomial(n, c, p)[0] >= mpmath.mpf("0.001"), 0, 1)


AOQ_CASES = [("Binomial", 89, 2, 1000), ("Binomial", 111, 3, 5000), ("Binomial", 50, 0, 500),
             ("Binomial", 1000, 10, 100000), ("Poisson", 89, 2, 1000), ("Poisson", 1000, 10, 100000)]
END_CASES = [(50, 0), (89, 2), (1000000, 0), (1000000, 10000), (20, 19)]


def hexd(x):
    return float(x).hex()


def main():
    lines = [
        "// SPDX-License-Identifier: GPL-3.0-or-later",
        "// Generated by tests/plan/plan_values.py; do not edit. Exact values from mpmath at 50 digits:",
        "// sums of the distributions' terms (the double p exactly), plans found by trying every n and c,",
        "// roots for the AOQ peaks and the curves' ends; each rounded to the nearest double.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        '#include "plan/SamplingPlan.h"',
        "",
        "struct AcceptanceTruth {",
        "    PlanModel model;",
        "    std::int64_t lot, n, c;",
        "    double p;",
        "    std::int64_t M;  // the lot's defectives at p (hypergeometric), else 0",
        "    bool exact;",
        "    double accepted, rejected;  // P(X <= c), P(X > c)",
        "};",
        "",
        "inline constexpr AcceptanceTruth kAcceptanceTruths[] = {",
    ]
    for model, lot, n, c, p in OC_CASES:
        M, exact = defectives(lot, p) if model == "Hypergeometric" else (0, False)
        accepted, rejected = MODELS[model](lot, n, c, p)
        lines.append("    {PlanModel::%s, %d, %d, %d, %s, %d, %s, %s, %s}," %
                     (model, lot, n, c, hexd(p), M, "true" if exact else "false", hexd(accepted), hexd(rejected)))
    lines += ["};", "",
              "struct SearchTruth {",
              "    PlanModel model;",
              "    std::int64_t lot;",
              "    double aql, alpha, lq, beta;",
              "    bool found;",
              "    std::int64_t n, c;",
              "};", "",
              "inline constexpr SearchTruth kSearchTruths[] = {"]
    for model, lot, aql, alpha, lq, beta in SEARCH_CASES:
        limit = lot if model == "Hypergeometric" else 2000
        found = exact_plan(model, lot, aql, alpha, lq, beta, limit)
        assert found or model == "Hypergeometric", "no plan below the generator's limit"
        n, c = found or (0, 0)
        lines.append("    {PlanModel::%s, %d, %r, %r, %r, %r, %s, %d, %d}," %
                     (model, lot, aql, alpha, lq, beta, "true" if found else "false", n, c))
    lines += ["};", "",
              "// The AOQ's peak: quality and AOQL for the plan in a lot.",
              "struct AoqTruth {",
              "    PlanModel model;",
              "    std::int64_t n, c, lot;",
              "    double p, aoql;",
              "};", "",
              "inline constexpr AoqTruth kAoqTruths[] = {"]
    for model, n, c, lot in AOQ_CASES:
        p, peak = aoq_peak(model, n, c)
        lines.append("    {PlanModel::%s, %d, %d, %d, %s, %s}," % (model, n, c, lot, hexd(p), hexd(peak * (lot - n) / lot)))
    lines += ["};", "",
              "// Where the binomial L(p) falls to 0.001.",
              "struct EndTruth {",
              "    std::int64_t n, c;",
              "    double p;",
              "};", "",
              "inline constexpr EndTruth kEndTruths[] = {"]
    for n, c in END_CASES:
        lines.append("    {%d, %d, %s}," % (n, c, hexd(curve_end(n, c))))
    lines += ["};", ""]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "PlanValues.h")
    with open(out, "w") as f:
        f.write("\n".join(lines))
    # Laid out as the project's code is, so that a rerun changes nothing it need not.
    if shutil.which("clang-format"):
        subprocess.run(["clang-format", "-i", out], check=True)


if __name__ == "__main__":
    main()
