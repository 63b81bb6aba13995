#pragma once

#include <cstdint>

#include "calc/PageValues.h"

// The probabilities themselves, not the page's arithmetic: single = P(X = k),
// cumulative = P(X <= k), each within kTrueRelativeError of its own size
// (far better than 1e-13 absolute). The library's distributions serve where
// they are that accurate (binomial up to 10000 trials, hypergeometric up to a
// lot of 100000); beyond, the binomial probability comes from its saddle-point
// form, the hypergeometric from binomial ones, and cumulative values from the
// tail on the far side of the mode.
inline constexpr long double kTrueRelativeError = 0x1p-50L;

// Binomial with n trials and the success probability p as given.
PageValues TrueBinomial(std::int32_t n, std::int32_t k, double p);

// Hypergeometric: a sample of n from a lot of N that holds M marked items.
PageValues TrueHypergeometric(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m);

// The same, built from binomial probabilities for lots of any size; used
// beyond the sizes the library's own hypergeometric computes exactly.
PageValues HypergeometricFromBinomials(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m);
