#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes tests/plan/SequentialValues.h, the exact values the sequential-plan tests check.

Source: mpmath at 50 significant digits (40 for the path sums), from the definitions alone:
  lines    G = ln(p2/p1) + ln((1-p1)/(1-p2)), h1 = ln((1-alpha)/beta)/G, h2 = ln((1-beta)/alpha)/G,
           s = ln((1-p1)/(1-p2))/G, each rounded once to the nearest double;
  Wald     u solved from p = (e^(us) - 1)/(e^u - 1), L = (e^(u h2) - 1) e^(u h1)/(e^(uW) - 1),
           ASN = (h2 - W L)/(p - s) with W = h1 + h2 (at p = s their limits);
  exact    the truncated test's paths summed step by step over every state, with the decision
           numbers floor(-h1 + s n) and ceil(h2 + s n) taken in exact rationals from the double lines
           and the last step accepting at d <= floor(s n_t + (h2 - h1)/2); the binomial model with
           the double p exactly, the lot model drawing without replacement. A short truncation is
           checked against all 2^n paths one by one.
A line within 1e-9 of a whole number passes through it; no line may come between 1e-10 and 1e-8 of
one, so that the program's extended rounding of s n cannot move a decision number (the script stops
when one does).

Run it from anywhere: python3 tests/plan/sequential_values.py (about two minutes).
"""
import fractions
import itertools
import math
import os
import shutil
import subprocess

import mpmath

mpmath.mp.dps = 50

# (aql, alpha, lq, beta, truncation): the lesson's plan (single plan n = 110, truncated at 3 n),
# wide and close qualities, a short truncation that decides much at its last step, and the
# largest: a single plan of about 10^5 units.
PLANS = [
    (0.01, 0.05, 0.06, 0.10, 330),
    (0.02, 0.10, 0.08, 0.05, 200),
    (0.001, 0.05, 0.004, 0.10, 3000),
    (0.05, 0.10, 0.15, 0.10, 20),
    (0.0001, 0.05, 0.0003, 0.10, 300000),
]

# Qualities per plan besides 0, p1, s, p2 and 1, as multiples of p1.
SCALES = [0.5, 2.0, 10.0]
# The largest plan's path sums are slow in mpmath: only these qualities there.
LARGEST_QUALITIES = ["p1", "s", "p2"]

# (plan index, lot, defectives): the urn of 10000 and its colours, and a small lot cut off by its size.
LOT_CASES = [
    (0, 10000, 800),
    (0, 10000, 200),
    (0, 10000, 50),
    (1, 10000, 400),
    (3, 20, 3),
]

BRUTE_TRUNCATION = 14

# A line this near a whole number passes through it (the fourth plan's rejection line meets d = 2
# at n = 2 exactly: with alpha = beta, h2 + 2 s = 2).
TOLERANCE = fractions.Fraction(1, 10**9)


def lines(aql, alpha, lq, beta):
    p1, a, p2, b = mpmath.mpf(aql), mpmath.mpf(alpha), mpmath.mpf(lq), mpmath.mpf(beta)
    g2 = mpmath.log((1 - p1) / (1 - p2))
    g = mpmath.log(p2 / p1) + g2
    return (float(mpmath.log((1 - a) / b) / g), float(mpmath.log((1 - b) / a) / g), float(g2 / g))


def limits(h1, h2, s, truncation):
    """(accept, reject) for n = 0 ... truncation, exactly from the doubles; a line within TOLERANCE of
    a whole number passes through it."""
    h1, h2, s = fractions.Fraction(h1), fractions.Fraction(h2), fractions.Fraction(s)
    table = []
    for n in range(truncation):
        low, high = s * n - h1, s * n + h2
        check(low)
        check(high)
        table.append((math.floor(low + TOLERANCE), math.ceil(high - TOLERANCE)))
    last = s * truncation + (h2 - h1) / 2
    check(last)
    table.append((math.floor(last + TOLERANCE), math.floor(last + TOLERANCE) + 1))
    return table


def check(x):
    """Stops where the program's extended rounding could decide otherwise than exact arithmetic."""
    distance = abs(x - round(x))
    assert not TOLERANCE / 10 < distance < TOLERANCE * 10, "a line passes too near the tolerance"


def path_sum(table, defective):
    """(L, ASN) by carrying every undecided state; defective(n, d) is the chance for unit n + 1."""
    states = {0: mpmath.mpf(1)}
    accepted = mpmath.mpf(0)
    asn = mpmath.mpf(0)
    for n in range(len(table) - 1):
        asn += sum(states.values())
        moved = {}
        for d, m in states.items():
            q = defective(n, d)
            moved[d + 1] = moved.get(d + 1, 0) + m * q
            moved[d] = moved.get(d, 0) + m * (1 - q)
        accept, reject = table[n + 1]
        states = {}
        for d, m in moved.items():
            if d <= accept:
                accepted += m
            elif d < reject:
                states[d] = m
        if not states:
            break
    return accepted, asn


def brute_force(table, p):
    """(L, ASN) over all 2^n_t sequences of units, each followed until its decision."""
    p = mpmath.mpf(p)
    accepted = mpmath.mpf(0)
    asn = mpmath.mpf(0)
    truncation = len(table) - 1
    for units in itertools.product((0, 1), repeat=truncation):
        weight = mpmath.mpf(1)
        for x in units:
            weight *= p if x else 1 - p
        d = 0
        for n, x in enumerate(units, start=1):
            d += x
            accept, reject = table[n]
            if d <= accept or d >= reject:
                accepted += weight if d <= accept else 0
                asn += weight * n
                break
    return accepted, asn


def wald(h1, h2, s, p):
    h1, h2, s, p = (mpmath.mpf(x) for x in (h1, h2, s, p))
    w = h1 + h2
    if p == 0:
        return mpmath.mpf(1), h1 / s
    if p == 1:
        return mpmath.mpf(0), h2 / (1 - s)
    if p == s:
        return h2 / w, h1 * h2 / (s * (1 - s))

    def quality(u):
        return mpmath.expm1(u * s) / mpmath.expm1(u)

    # p falls in u: widen a bracket from 0, then halve it.
    near, far = mpmath.mpf(0), mpmath.mpf(1 if p < s else -1)
    while (quality(far) - p) * (s - p) > 0:
        near, far = far, 2 * far
    for _ in range(400):
        middle = (near + far) / 2
        if (quality(middle) - p) * (s - p) > 0:
            near = middle
        else:
            far = middle
    u = (near + far) / 2
    acceptance = mpmath.expm1(u * h2) * mpmath.exp(u * h1) / mpmath.expm1(u * w)
    return acceptance, (h2 - w * acceptance) / (p - s)


def hexd(x):
    return float(x).hex()


def qualities(index, aql, lq, s):
    named = {"p1": aql, "s": s, "p2": lq}
    if index == len(PLANS) - 1:
        return [named[k] for k in LARGEST_QUALITIES]
    return [0.0, aql, s, lq, 1.0] + [aql * k for k in SCALES] + [math.nextafter(s, 1), s * (1 + 1e-7)]


def main():
    out_lines = [
        "// SPDX-License-Identifier: GPL-3.0-or-later",
        "// Generated by tests/plan/sequential_values.py; do not edit. Exact values from mpmath: the",
        "// lines at 50 digits rounded to doubles, Wald's approximations at 50 digits, the truncated",
        "// test's paths summed over every state at 40 digits; each rounded to the nearest double.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "struct SequentialLinesTruth {",
        "    double aql, alpha, lq, beta;",
        "    double h1, h2, s;",
        "    std::int64_t truncation;",
        "};",
        "",
        "inline constexpr SequentialLinesTruth kSequentialLines[] = {",
    ]
    plans = []
    for aql, alpha, lq, beta, truncation in PLANS:
        h1, h2, s = lines(aql, alpha, lq, beta)
        plans.append((h1, h2, s, truncation, limits(h1, h2, s, truncation)))
        out_lines.append("    {%r, %r, %r, %r, %s, %s, %s, %d}," % (aql, alpha, lq, beta, hexd(h1), hexd(h2), hexd(s),
                                                                     truncation))
    out_lines += ["};", "",
                  "// Wald's values and the exact truncated test's at p, for the plan kSequentialLines[plan].",
                  "struct SequentialTruth {",
                  "    int plan;",
                  "    double p;",
                  "    double waldAcceptance, waldAsn, acceptance, asn;",
                  "};", "",
                  "inline constexpr SequentialTruth kSequentialTruths[] = {"]
    mpmath.mp.dps = 40
    for index, (aql, alpha, lq, beta, _) in enumerate(PLANS):
        h1, h2, s, truncation, table = plans[index]
        for p in qualities(index, aql, lq, s):
            with mpmath.workdps(50):
                w = wald(h1, h2, s, p)
            mp_p = mpmath.mpf(p)
            e = path_sum(table, lambda n, d: mp_p)
            out_lines.append("    {%d, %s, %s, %s, %s, %s}," % (index, hexd(p), hexd(w[0]), hexd(w[1]), hexd(e[0]),
                                                                hexd(e[1])))
    out_lines += ["};", "",
                  "// The exact test drawing without replacement from a lot holding `defectives`.",
                  "struct SequentialLotTruth {",
                  "    int plan;",
                  "    std::int64_t lot, defectives;",
                  "    double acceptance, asn;",
                  "};", "",
                  "inline constexpr SequentialLotTruth kSequentialLotTruths[] = {"]
    for index, lot, defectives in LOT_CASES:
        table = plans[index][4]
        e = path_sum(table, lambda n, d: mpmath.mpf(defectives - d) / (lot - n))
        out_lines.append("    {%d, %d, %d, %s, %s}," % (index, lot, defectives, hexd(e[0]), hexd(e[1])))
    out_lines += ["};", ""]

    # The path sum itself against every path of a short truncation.
    h1, h2, s, _, _ = plans[0]
    short = limits(h1, h2, s, BRUTE_TRUNCATION)
    for p in (0.05, 0.3):
        summed, brute = path_sum(short, lambda n, d: mpmath.mpf(p)), brute_force(short, p)
        assert abs(summed[0] - brute[0]) < 1e-30 and abs(summed[1] - brute[1]) < 1e-28, (summed, brute)

    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "SequentialValues.h")
    with open(out, "w") as f:
        f.write("\n".join(out_lines))
    # Laid out as the project's code is, so that a rerun changes nothing it need not.
    if shutil.which("clang-format"):
        subprocess.run(["clang-format", "-i", out], check=True)


if __name__ == "__main__":
    main()
