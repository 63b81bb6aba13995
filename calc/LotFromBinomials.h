// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/PageValues.h"

// The hypergeometric P(X = m) and P(X <= m) for a sample of n from a lot of N
// with M marked items, built from binomial probabilities; for lots of any size.
PageValues HypergeometricFromBinomials(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m);

// P(X = m) alone, at the cost of three binomial probabilities.
long double HypergeometricTerm(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m);
