// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// The exact distribution of the number X of marked items in a sample of n from a lot of N
// that holds M of them: binomial with p = M / N when each item is drawn from the full lot,
// hypergeometric when the sample is drawn without replacement.
struct CountDistribution {
    std::vector<long double> masses;  // P(X = k) for k = 0 ... n, each in [0, 1]
    long double mean = 0;             // n * M / N
    long double spread = 0;           // the exact standard deviation
};

// Inputs: 1 <= M < N, n >= 1.
CountDistribution CountsWithReplacement(std::int32_t N, std::int32_t M, std::int32_t n);

// Inputs: 1 <= M < N, 1 <= n <= N.
CountDistribution CountsWithoutReplacement(std::int32_t N, std::int32_t M, std::int32_t n);

// L = P(X <= c), in [0, 1]; 1 for c >= n, 0 for c < 0.
long double AcceptanceProbability(const CountDistribution& distribution, std::int32_t c);
