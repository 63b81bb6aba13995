#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes tests/calc/TrueValues.h, the exact probabilities the true-value test checks.

Each value is the exact probability (binomial with the double p exactly as the
page holds it; hypergeometric with integer counts), summed with mpmath at 50
significant digits over the tail on the far side of the mode, then rounded to
the nearest x87 extended and written as a hex-float literal beside its inputs.

Run it from anywhere: python3 tests/calc/true_values.py. For a wider measure
of the true values' accuracy, draw more cases into a file of their own, e.g.
  python3 tests/calc/true_values.py --drawn 300 150 --seed 99 --out /tmp/TrueValues.h
and compile the test against it.
"""
import argparse
import os
import random

import mpmath

mpmath.mp.dps = 50
NEGLIGIBLE = mpmath.mpf(2) ** -100


def extended_hex(x):
    if x < mpmath.mpf(2) ** -16382:            # below the normal range: a multiple of 2^-16445, or zero
        return "0x%xp-16445L" % int(mpmath.nint(x * mpmath.mpf(2) ** 16445))
    m, e = mpmath.frexp(x)                     # x = m * 2^e, 0.5 <= m < 1
    significand = int(mpmath.nint(m * 2**64))  # 64 bits, round to nearest
    if significand == 2**64:
        significand, e = 2**63, e + 1
    return "0x%xp%+dL" % (significand, e - 64)


def tail(term, ratio, x, step, low, high):
    """term(x) + term(x + step) + ... within [low, high], until the rest is negligible."""
    total = mpmath.mpf(0)
    while low <= x <= high:
        total += term
        term *= ratio(x)
        x += step
        if term < total * NEGLIGIBLE:
            break
    return total


def cumulative(pmf, ratio_up, ratio_down, m, mode, low, high):
    """P(X <= m) from the tail on the side of m away from the mode."""
    if m < low:
        return mpmath.mpf(0)
    if m >= high:
        return mpmath.mpf(1)
    if m < mode:
        return tail(pmf(m), ratio_down, m, -1, low, high)
    return 1 - tail(pmf(m + 1), ratio_up, m + 1, +1, low, high)


def binomial(n, k, p):
    p = mpmath.mpf(p)  # the double itself, exactly
    q = 1 - p

    def pmf(x):
        return mpmath.binomial(n, x) * p**x * q**(n - x)

    single = pmf(k)
    mode = int(mpmath.floor((n + 1) * p))
    return single, cumulative(pmf, lambda x: (n - x) * p / ((x + 1) * q), lambda x: x * q / ((n - x + 1) * p),
                              k, mode, 0, n)


def hypergeometric(N, n, M, m):
    low, high = max(0, n - (N - M)), min(n, M)
    rest = N - M - n

    def pmf(x):
        if x < low or x > high:
            return mpmath.mpf(0)
        return mpmath.binomial(M, x) * mpmath.binomial(N - M, n - x) / mpmath.binomial(N, n)

    single = pmf(m)
    mode = (n + 1) * (M + 1) // (N + 2)
    return single, cumulative(pmf, lambda x: mpmath.mpf(M - x) * (n - x) / ((x + 1) * (rest + x + 1)),
                              lambda x: mpmath.mpf(x) * (rest + x) / ((M - x + 1) * (n - x + 1)), m, mode, low, high)


# Chosen inputs: the regimes of each method and the edges between them.
BINOMIAL = [
    (2000, 1000, 0.5), (5000, 300, 0.3), (1000000, 5, 1e-6), (100000, 1000, 0.01), (1000, 20, 0.01),
    (10000, 3000, 0.3), (10001, 3000, 0.3), (6000, 2400, 0.4), (16733, 4837, 0.287),
    (10000000, 100, 2.3245811462402344e-06), (2147483647, 60, 1e-9), (2147483647, 0, 1e-9),
    (2147483647, 1073700000, 0.5), (2147483647, 21470000, 0.01), (100000000, 49990000, 0.5),
    (2147483647, 2147483600, 0.99999999), (50000, 49990, 0.9999),
    (2147483647, 1070400000, 0.5), (100000000, 100, 0.3), (1000000, 999000, 0.5),
]
HYPERGEOMETRIC = [
    (10, 9, 9, 8), (10000, 1000, 100, 20), (104729, 50000, 30000, 14300), (104730, 50000, 30000, 14300),
    (100000, 50000, 30000, 14950), (100001, 50000, 30000, 14950),
    (200000, 20000, 2000, 200), (2147483647, 1000000, 1000000, 500),
    (2147483647, 1073741823, 1073741823, 536840000), (2147483647, 100000, 1073741823, 49800),
    (2147483647, 34, 2147483627, 34), (2147483647, 34, 2147483627, 33),
    (2147483647, 1073741823, 1073741823, 535300000), (1000000, 500000, 500000, 247000),
]


def drawn_cases(seed, binomial_count, lot_count):
    """Inputs drawn across the large-sample regimes, k or m within a few spreads of the mean."""
    rng = random.Random(seed)
    binomial_cases, lot_cases = [], []
    for _ in range(binomial_count):
        n = int(10 ** rng.uniform(4.05, 9.33))
        p = float(10 ** rng.uniform(-8, -0.31)) if rng.random() < 0.7 else 1 - float(10 ** rng.uniform(-8, -0.31))
        mean, spread = n * p, (n * p * (1 - p)) ** 0.5
        k = min(n, max(0, int(mean + rng.uniform(-6, 6) * spread)))
        binomial_cases.append((n, k, float.fromhex(p.hex())))
    for _ in range(lot_count):
        N = int(10 ** rng.uniform(5.05, 9.33))
        n = max(1, int(N * rng.uniform(0.0001, 0.9)))
        M = max(1, min(N - 1, int(N * rng.uniform(0.001, 0.999))))
        mean, spread = n * M / N, (n * M / N * (1 - M / N) * (N - n) / N) ** 0.5
        low, high = max(0, n - (N - M)), min(n, M)
        m = min(high, max(low, int(mean + rng.uniform(-6, 6) * spread)))
        lot_cases.append((N, n, M, m))
    return binomial_cases, lot_cases


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--drawn", nargs=2, type=int, default=[24, 16], metavar=("BINOMIAL", "LOTS"))
    parser.add_argument("--seed", type=int, default=12)
    parser.add_argument("--out", default=os.path.join(here, "TrueValues.h"))
    args = parser.parse_args()
    drawn_binomial, drawn_lots = drawn_cases(args.seed, *args.drawn)
    lines = [
        "// Generated by tests/calc/true_values.py; do not edit. Exact probabilities",
        "// summed with mpmath at 50 digits (binomial with the double p exactly),",
        "// rounded to the nearest extended.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "struct BinomialTruth {",
        "    std::int32_t n, k;",
        "    double p;",
        "    long double single, cumulative;",
        "};",
        "",
        "struct HypergeometricTruth {",
        "    std::int32_t N, n, M, m;",
        "    long double single, cumulative;",
        "};",
        "",
        "inline constexpr BinomialTruth kBinomialTruths[] = {",
    ]
    for n, k, p in BINOMIAL + drawn_binomial:
        single, total = binomial(n, k, p)
        lines.append("    {%d, %d, %s, %s, %s}," % (n, k, float.hex(p), extended_hex(single), extended_hex(total)))
    lines += ["};", "", "inline constexpr HypergeometricTruth kHypergeometricTruths[] = {"]
    for N, n, M, m in HYPERGEOMETRIC + drawn_lots:
        single, total = hypergeometric(N, n, M, m)
        lines.append("    {%d, %d, %d, %d, %s, %s}," % (N, n, M, m, extended_hex(single), extended_hex(total)))
    lines += ["};", ""]
    with open(args.out, "w") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
