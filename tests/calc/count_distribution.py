#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes tests/calc/CountDistributionValues.h, the exact masses, acceptance probabilities,
means and standard deviations the count-distribution test checks.

Every value is exact rational arithmetic (mpmath's binomial coefficients at 60 significant
digits) for the urn of 10000 balls: binomial with p = M / 10000, hypergeometric with the
integer counts. Written with 30 significant digits. Run: python3 tests/calc/count_distribution.py
"""
import os

import mpmath

mpmath.mp.dps = 60
N = 10000

# (with replacement?, M, n, k, c)
CASES = [
    (True, 800, 200, 16, 10),
    (True, 800, 200, 0, 25),
    (True, 800, 200, 45, 16),
    (True, 50, 6400, 32, 30),
    (True, 8450, 100000, 84500, 84400),
    (True, 50, 1, 1, 0),
    (False, 800, 200, 16, 10),
    (False, 800, 200, 45, 16),
    (False, 50, 6400, 32, 30),
    (False, 8450, 9999, 8449, 8449),
    (False, 100, 9950, 50, 99),
    (False, 800, 10000, 800, 799),
]


def mass(replace, M, n, k):
    if replace:
        p = mpmath.mpf(M) / N
        return mpmath.binomial(n, k) * p**k * (1 - p) ** (n - k)
    if k < max(0, n - (N - M)) or k > min(n, M):
        return mpmath.mpf(0)
    return mpmath.binomial(M, k) * mpmath.binomial(N - M, n - k) / mpmath.binomial(N, n)


def accepted(replace, M, n, c):
    # The shorter side of the sum, for the longest binomial case.
    if c >= n:
        return mpmath.mpf(1)
    if 2 * c > n:
        return 1 - mpmath.fsum(mass(replace, M, n, k) for k in range(c + 1, n + 1))
    return mpmath.fsum(mass(replace, M, n, k) for k in range(c + 1))


def spread(replace, M, n):
    p = mpmath.mpf(M) / N
    variance = n * p * (1 - p)
    if not replace:
        variance *= mpmath.mpf(N - n) / (N - 1)
    return mpmath.sqrt(variance)


def literal(x):
    return mpmath.nstr(x, 30, min_fixed=-5, max_fixed=5, strip_zeros=False) + "L"


def main():
    lines = [
        "// SPDX-License-Identifier: GPL-3.0-or-later",
        "// Written by tests/calc/count_distribution.py (exact sums with mpmath); do not edit.",
        "#pragma once",
        "",
        "struct CountCase {",
        "    bool withReplacement;",
        "    int M, n, k, c;",
        "    long double mass, accepted, mean, spread;",
        "};",
        "",
        "// One case a line.",
        "// clang-format off",
        "inline constexpr CountCase kCountCases[] = {",
    ]
    for replace, M, n, k, c in CASES:
        values = [mass(replace, M, n, k), accepted(replace, M, n, c), mpmath.mpf(n) * M / N, spread(replace, M, n)]
        lines.append("    {%s, %d, %d, %d, %d, %s}," % ("true" if replace else "false", M, n, k, c,
                                                    ", ".join(literal(v) for v in values)))
    lines += ["};", "// clang-format on", ""]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "CountDistributionValues.h")
    with open(out, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
