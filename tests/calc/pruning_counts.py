#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# How many ratios of a hypergeometric ratio sum the pruning leaves out, from the
# ratios computed with mpmath at 60 digits: ratio b is negligible when
# 2^margin |ratio b| < |sum so far| 2^-66, asked once for a block of six ratios
# that starts with a ratio that is not, and for every ratio elsewhere. Prints
# the counts for margins 2 (the program's) and 0, and how close (in powers of
# two) the nearest ratio comes to the bound, which must be far above rounding.
# Usage: python3 tests/calc/pruning_counts.py N n M m
import sys
from fractions import Fraction

from mpmath import mp, mpf

mp.dps = 60


def left_out(N, n, M, m, margin):
    share = Fraction(float(Fraction(M, N)))  # p = double(M / N), exactly
    p = mpf(share.numerator) / share.denominator
    ratios = [None]
    r = mpf(1)
    for i in range(m):
        t = (p - mpf(i) / N) * (n - i)
        u = ((1 - p) - mpf(n - i - 1) / N) * (i + 1)
        r *= t / u
        ratios.append(r)
    total = ratios[1]
    left = 0
    closest = mpf(100)

    def negligible(b):
        nonlocal closest
        if total == 0:
            return False
        q = abs(ratios[b]) * 2**margin / (abs(total) * mpf(2) ** -66)
        closest = min(closest, abs(mp.log(q, 2)))
        return q < 1

    a = 2
    while a <= m:
        width = min(6, m - a + 1)
        if width == 6 and not negligible(a):
            total += sum(ratios[a : a + 6])
        else:
            for b in range(a, a + width):
                if negligible(b):
                    left += 1
                else:
                    total += ratios[b]
        a += width
    return left, float(closest)


N, n, M, m = (int(x) for x in sys.argv[1:5])
for margin in (2, 0):
    print("margin", margin, "left out %d, nearest %.2f powers of two from the bound" % left_out(N, n, M, m, margin))
