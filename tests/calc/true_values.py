#!/usr/bin/env python3
"""Prints the golden true probabilities of TrueProbabilityTest.cpp.

Each value is the exact probability (binomial with the double p exactly as the
page holds it; hypergeometric with integer counts), summed with mpmath at 60
significant digits, then rounded to the nearest x87 extended and written as a
hex-float literal.
"""
import mpmath

mpmath.mp.dps = 60


def extended_hex(x):
    if x == 0:
        return "0x0p+0L"
    m, e = mpmath.frexp(x)                   # x = m * 2^e, 0.5 <= m < 1
    significand = int(mpmath.nint(m * 2**64))  # 64 bits, round to nearest
    if significand == 2**64:
        significand, e = 2**63, e + 1
    return "0x%xp%+dL" % (significand, e - 64)


def tail(term, ratio, low, x):
    """Sums term(x), term(x - 1), ... down to low, until the rest is negligible."""
    total = term
    while x > low:
        term *= ratio(x)
        x -= 1
        total += term
        if term < total * mpmath.mpf(2)**-90:
            break
    return total


def binomial(n, k, p):
    p = mpmath.mpf(p)  # the double itself, exactly
    q = 1 - p
    single = mpmath.binomial(n, k) * p**k * q**(n - k)
    return single, tail(single, lambda x: x * q / ((n - x + 1) * p), 0, k)


def hypergeometric(N, n, M, m):
    low = max(0, n - (N - M))
    if m < low:
        return mpmath.mpf(0), mpmath.mpf(0)
    single = mpmath.binomial(M, m) * mpmath.binomial(N - M, n - m) / mpmath.binomial(N, n)
    return single, tail(single, lambda x: mpmath.mpf(x) * (N - M - n + x) / ((M - x + 1) * (n - x + 1)), low, m)


BINOMIAL = [(2000, 1000, 0.5), (5000, 300, 0.3), (1000000, 5, 1e-6), (100000, 1000, 0.01), (1000, 20, 0.01),
            (2147483647, 1073700000, 0.5), (2147483647, 21470000, 0.01), (100000000, 49990000, 0.5)]
HYPERGEOMETRIC = [(10, 9, 9, 8), (10000, 1000, 100, 20), (104729, 50000, 30000, 14300),
                  (104730, 50000, 30000, 14300), (200000, 20000, 2000, 200), (2147483647, 1000000, 1000000, 500),
                  (2147483647, 1073741823, 1073741823, 536840000), (2147483647, 100000, 1073741823, 49800)]

for n, k, p in BINOMIAL:
    single, cumulative = binomial(n, k, p)
    print("    {%d, %d, %r, %s, %s}," % (n, k, p, extended_hex(single), extended_hex(cumulative)))
for N, n, M, m in HYPERGEOMETRIC:
    single, cumulative = hypergeometric(N, n, M, m)
    print("    {%d, %d, %d, %d, %s, %s}," % (N, n, M, m, extended_hex(single), extended_hex(cumulative)))
