// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/LongWork.h"

// What the hypergeometric plan search proves before its walk: whole blocks of sample sizes that
// hold no plan, each from two tails (SearchBlocks.cpp).
namespace plan_kernels {

// P(X <= c) (upper = false) or P(X > c) (upper = true) for a sample of n from a lot of N holding M
// defectives, 0 <= M <= N, 1 <= n <= N, summed in double: within 1e-11 of its size (and 1e-15
// absolutely, the complement's rounding), or below it where it is under 1e-280.
double QuickLotTail(std::int64_t N, std::int64_t n, std::int64_t M, std::int64_t c, bool upper, LongWork& work);

// The lot and the required risks, by the defectives each quality gives the lot.
struct BlockSearch {
    std::int64_t lot;
    std::int64_t producersDefectives, consumersDefectives;
    double alpha, beta;
    double walkNsPerSample;  // what the walk costs per unit of n, to stop where it is cheaper
};

// The first sample size from firstSize on not proven to hold no plan; no size below firstSize may
// hold one. Sizes hold the same plans when the defectives and the good items swap roles (X' = n - X,
// c' = n - c - 1, the producer's quality and risk the consumer's): with the larger shares of
// defectives the caller asks about the good items, where the blocks are longer.
std::int64_t ProveNoPlanBelow(const BlockSearch& search, std::int64_t firstSize, LongWork& work);

}  // namespace plan_kernels
