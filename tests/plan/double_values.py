#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes tests/plan/DoubleValues.h, the exact values the double-plan tests check.

Source: sums in mpmath at 50 significant digits from the definitions alone. A distribution's
terms are taken over the counts from its mode outwards until they fall below 10^-60 of the
mode's (the mode's term from mpmath.binomial or the Poisson formula itself, the others by the
ratio of neighbours), which leaves out less than 10^-55:
  L   = sum over the outcomes (d1, d2) that accept of their probability; in a lot d2 is the count
        in a sample of n2 from the N - n1 units left, which hold M - d1 defectives;
  ASN = n1 + n2 P(c1 < d1 < r1);
  AOQ = expected defectives left in the uninspected units of accepted lots, over N (binomial,
        Poisson: p per unit; in a lot: M - d1 or M - d1 - d2 of them);
  ATI = n1 P(accepted at once) + (n1 + n2) P(accepted after the second) + N P(rejected);
  the largest ASN: in a lot by trying every M; otherwise at the root of the derivative of
  P(c1 < d1 < r1) in p, found by halving.
M = p N to the nearest, p read as the decimal typed, as the library rounds it. Run it from anywhere (about a minute):
python3 tests/plan/double_values.py
"""
import fractions
import os
import shutil
import subprocess

import mpmath

mpmath.mp.dps = 50
CUT = mpmath.mpf(10) ** -60
MAX_COUNT = 2147483647


def nearest(x):
    return int(x + fractions.Fraction(1, 2))


def defectives(lot, p):
    """M = p lot to the nearest, p taken as the decimal it was typed as (Python's repr)."""
    return nearest(fractions.Fraction(repr(p)) * lot)


def walked(mode, low, high, first, up):
    """{k: P(X = k)} from the mode outwards; first = P(X = mode), up(k) = P(k + 1) / P(k)."""
    terms = {mode: first}
    k, t = mode, first
    while k < high:
        t = t * up(k)
        k += 1
        terms[k] = t
        if t < first * CUT:
            break
    k, t = mode, first
    while k > low:
        t = t / up(k - 1)
        k -= 1
        terms[k] = t
        if t < first * CUT:
            break
    return terms


def binomial(n, p):
    p = mpmath.mpf(p)
    if p == 0:
        return {0: mpmath.mpf(1)}
    if p == 1:
        return {n: mpmath.mpf(1)}
    q = 1 - p
    mode = min(n, int(mpmath.floor((n + 1) * p)))
    first = mpmath.binomial(n, mode) * p**mode * q**(n - mode)
    return walked(mode, 0, n, first, lambda k: (n - k) * p / ((k + 1) * q))


def poisson(mean):
    if mean == 0:
        return {0: mpmath.mpf(1)}
    mode = int(mpmath.floor(mean))
    first = mpmath.exp(mode * mpmath.log(mean) - mean - mpmath.loggamma(mode + 1))
    return walked(mode, 0, 10**12, first, lambda k: mean / (k + 1))


def hypergeometric(N, K, n):
    low, high = max(0, n - (N - K)), min(n, K)
    mode = min(high, max(low, (n + 1) * (K + 1) // (N + 2)))
    first = mpmath.binomial(K, mode) * mpmath.binomial(N - K, n - mode) / mpmath.binomial(N, n)
    return walked(mode, low, high, first, lambda k: mpmath.mpf((K - k) * (n - k)) / ((k + 1) * (N - K - n + k + 1)))


def cumulative(terms):
    """{k: P(X <= k)} over the terms' counts; below them 0, above them 1."""
    total, result = mpmath.mpf(0), {}
    for x in sorted(terms):
        total += terms[x]
        result[x] = total
    return result


def at_most(below, k):
    if k < min(below):
        return mpmath.mpf(0)
    return below.get(k, mpmath.mpf(1))


def first_sample(model, lot, n1, p):
    if model == "Binomial":
        return binomial(n1, p)
    if model == "Poisson":
        return poisson(n1 * mpmath.mpf(p))
    return hypergeometric(lot, defectives(lot, p), n1)


def second_sample(model, lot, n1, n2, p, a):
    if model == "Binomial":
        return binomial(n2, p)
    if model == "Poisson":
        return poisson(n2 * mpmath.mpf(p))
    return hypergeometric(lot - n1, defectives(lot, p) - a, n2)


def values(model, lot, n1, c1, r1, n2, c2, p):
    """L, ASN, AOQ, ATI by the definitions."""
    first = first_sample(model, lot, n1, p)
    M = defectives(lot, p) if model == "Hypergeometric" else None
    once = second_taken = after = mpmath.mpf(0)
    left_once = left_after = mpmath.mpf(0)  # expected defectives left in accepted lots (in a lot)
    fixed = cumulative(second_sample(model, lot, n1, n2, p, 0)) if model != "Hypergeometric" else None
    for a, t in first.items():
        if a <= c1:
            once += t
            if M is not None:
                left_once += t * (M - a)
        elif a < r1:
            second_taken += t
            if a > c2:
                continue
            if model != "Hypergeometric":
                after += t * at_most(fixed, c2 - a)
            else:
                for b, u in second_sample(model, lot, n1, n2, p, a).items():
                    if b <= c2 - a:
                        after += t * u
                        left_after += t * u * (M - a - b)
    accepted = once + after
    asn = n1 + n2 * second_taken
    if M is not None:  # accepted at once, the N - n1 units left hold M - d1 defectives
        aoq = (left_once + left_after) / lot
    else:
        aoq = mpmath.mpf(p) * ((lot - n1) * once + (lot - n1 - n2) * after) / lot
    ati = n1 * once + (n1 + n2) * after + lot * (1 - accepted)
    return accepted, asn, aoq, ati


def largest_asn(model, lot, n1, c1, r1, n2):
    u = r1 - 1
    between = lambda terms: sum((t for x, t in terms.items() if c1 < x <= u), mpmath.mpf(0))
    if model == "Hypergeometric":
        best = max(between(hypergeometric(lot, M, n1)) for M in range(lot + 1))
        return n1 + n2 * best
    if model == "Binomial":
        density = lambda k, p: mpmath.binomial(n1 - 1, k) * p**k * (1 - p)**(n1 - 1 - k)
    else:
        density = lambda k, p: mpmath.exp(-n1 * p) * (n1 * p)**k / mpmath.factorial(k)
    low, high = mpmath.mpf(0), mpmath.mpf(1)
    for _ in range(170):  # the derivative n1 (density(c1) - density(u)) changes sign once
        middle = (low + high) / 2
        if density(c1, middle) > density(u, middle):
            low = middle
        else:
            high = middle
    return n1 + n2 * between(binomial(n1, low) if model == "Binomial" else poisson(n1 * low))


# (model, lot, n1, c1, r1, n2, c2, p): a textbook plan at several qualities in every model, the
# first sample that never rejects, c2 below r1 - 1, a second sample that cannot hold c2 - d1,
# c2 above the lot's M, samples filling the lot, the ends p = 0 and 1, and samples of 10^5 in
# the largest lot.
CASES = [
    ("Binomial", 1000, 50, 1, 4, 50, 3, 0.02),
    ("Binomial", 1000, 50, 1, 4, 50, 3, 0.01),
    ("Binomial", 1000, 50, 1, 4, 50, 3, 0.06),
    ("Binomial", 1000, 50, 1, 4, 50, 3, 0.0),
    ("Binomial", 1000, 50, 1, 4, 50, 3, 1.0),
    ("Binomial", 500, 5, 0, 2, 5, 1, 0.3),
    ("Binomial", 500, 20, 0, 21, 40, 3, 0.05),
    ("Binomial", 500, 30, 1, 6, 30, 3, 0.05),
    ("Binomial", 100000, 70, 1, 5, 70, 4, 0.035),
    ("Binomial", 1000000, 50000, 480, 540, 50000, 1020, 0.01),
    ("Binomial", 1000000, 50000, 480, 540, 50000, 1020, 0.0105),
    ("Binomial", MAX_COUNT, 30000, 0, 30001, 70000, 99999, 0.7),
    ("Hypergeometric", 1000, 50, 1, 4, 50, 3, 0.02),
    ("Hypergeometric", 1000, 50, 1, 4, 50, 3, 0.06),
    ("Hypergeometric", 200, 40, 0, 3, 80, 3, 0.025),
    ("Hypergeometric", 120, 60, 2, 7, 60, 6, 0.05),
    ("Hypergeometric", 100, 10, 0, 3, 20, 5, 0.03),
    ("Hypergeometric", 500, 50, 1, 10, 5, 9, 0.1),
    ("Hypergeometric", 500, 50, 1, 10, 5, 9, 0.0),
    ("Hypergeometric", 500, 50, 1, 10, 5, 9, 1.0),
    ("Hypergeometric", 30, 10, 2, 9, 20, 8, 0.5),
    ("Hypergeometric", 1000000, 50000, 480, 540, 50000, 1020, 0.0103),
    ("Hypergeometric", MAX_COUNT, 50000, 480, 540, 50000, 1020, 0.01),
    ("Hypergeometric", MAX_COUNT, 50000, 480, 540, 50000, 1020, 0.0105),
    ("Poisson", 1000, 50, 1, 4, 50, 3, 0.02),
    ("Poisson", 1000, 10, 5, 11, 10, 18, 1.0),
    ("Poisson", 1000000, 50000, 480, 540, 50000, 1020, 0.0105),
]

# (model, lot, n1, c1, r1, n2)
LARGEST_CASES = [
    ("Binomial", 0, 50, 1, 4, 50),
    ("Binomial", 0, 70, 1, 5, 70),
    ("Binomial", 0, 2000, 20, 41, 4000),
    ("Poisson", 0, 50, 1, 4, 50),
    ("Poisson", 0, 2000, 20, 41, 4000),
    ("Hypergeometric", 1000, 50, 1, 4, 50),
    ("Hypergeometric", 300, 40, 0, 3, 80),
]


def hexd(x):
    return float(x).hex()


def main():
    lines = [
        "// SPDX-License-Identifier: GPL-3.0-or-later",
        "// Generated by tests/plan/double_values.py; do not edit. Exact values from mpmath at 50 digits,",
        "// summed from the definitions of L, ASN, AOQ and ATI; each rounded to the nearest double.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        '#include "plan/DoublePlan.h"',
        "",
        "struct DoubleTruth {",
        "    PlanModel model;",
        "    std::int64_t lot, n1, c1, r1, n2, c2;",
        "    double p;",
        "    double accepted, asn, aoq, ati;",
        "};",
        "",
        "inline constexpr DoubleTruth kDoubleTruths[] = {",
    ]
    for case in CASES:
        model, lot, n1, c1, r1, n2, c2, p = case
        accepted, asn, aoq, ati = values(*case)
        lines.append("    {PlanModel::%s, %d, %d, %d, %d, %d, %d, %s, %s, %s, %s, %s}," %
                     (model, lot, n1, c1, r1, n2, c2, hexd(p), hexd(accepted), hexd(asn), hexd(aoq), hexd(ati)))
    lines += ["};", "",
              "struct LargestAsnTruth {",
              "    PlanModel model;",
              "    std::int64_t lot, n1, c1, r1, n2;",
              "    double asn;",
              "};", "",
              "inline constexpr LargestAsnTruth kLargestAsnTruths[] = {"]
    for case in LARGEST_CASES:
        model, lot, n1, c1, r1, n2 = case
        lines.append("    {PlanModel::%s, %d, %d, %d, %d, %d, %s}," %
                     (model, lot, n1, c1, r1, n2, hexd(largest_asn(*case))))
    lines += ["};", ""]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "DoubleValues.h")
    with open(out, "w") as f:
        f.write("\n".join(lines))
    if shutil.which("clang-format"):
        subprocess.run(["clang-format", "-i", out], check=True)


if __name__ == "__main__":
    main()
