#pragma once

#include <cstdint>

#include "calc/PageValues.h"

// How far the page's arithmetic can lie from the true probabilities by its own
// rounding, as long as every rounded result stays in the normal range and no
// factor it builds is exactly zero in exact terms. A value further off than
// that has met what rounding cannot explain (a power fallen to zero or stuck
// at a subnormal, a product of rounding residues) and is not a probability.
//
// `truth` holds the true values (within kTrueRelativeError); they weigh the
// relative bounds. Both bounds are absolute.
PageValues BinomialRoundingBound(std::int32_t n, std::int32_t k, double p, const PageValues& truth);
PageValues HypergeometricRoundingBound(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m,
                                       const PageValues& truth);

// Each shown value: the page's own where it lies within its bound (plus the
// true value's own error) of the true one, the true one where it does not.
PageValues SoundValues(const PageValues& computed, const PageValues& truth, const PageValues& bound);
