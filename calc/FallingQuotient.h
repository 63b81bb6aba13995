// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "calc/Extended.h"

namespace hypergeometric {

// q = u / N rounded to extended, for u = c - a >= 1 falling by one per factor
// of P(X = 0): the quotient the x87 division gives, from integers alone, so
// that such a factor costs one division instead of two. Kept as
// u 2^k = S N + R with 0 <= R < N and S in [2^63, 2^64), so that S is the
// 64-bit significand of u / N cut short and q = (S + [2R > N]) 2^-k. With
// 2^k = D N + E, u -> u - 1 takes S -> S - D and R -> R - E, borrowing N when
// R < E; S then falls by at most half (u - 1 >= u / 2), and if it falls below
// 2^63, k grows by one and S, R, D, E double. No comparison with N meets a
// tie 2R = N or 2E = N: u / N would then need 64 or more significant bits,
// while a quotient whose binary expansion ends has a numerator below 2^31,
// and 2^k / N, k > 32, is a whole even number or has an endless expansion.
// Worked case: N = 3, u = 2: k = 64, S = 0xaaaaaaaaaaaaaaaa, R = 2; 2R > N,
// so q = 0xaaaaaaaaaaaaaaab 2^-64, which is what the extended division 2 / 3 gives.
struct FallingQuotient {
    std::uint64_t N, S = 0, R = 0, D = 0, E = 0;
    Extended scale = 1;  // 2^-k

    FallingQuotient(std::int32_t u, std::int32_t lot) : N(static_cast<std::uint64_t>(lot)) {
        if (u <= 0) return;
        const auto numerator = static_cast<std::uint64_t>(u);
        int k = 63 + std::bit_width(N) - std::bit_width(numerator);
        for (;; ++k) {
            const unsigned __int128 scaled = static_cast<unsigned __int128>(numerator) << k;
            S = static_cast<std::uint64_t>(scaled / N);
            R = static_cast<std::uint64_t>(scaled % N);
            if (S >> 63 != 0) break;
        }
        const unsigned __int128 unit = static_cast<unsigned __int128>(1) << k;
        D = static_cast<std::uint64_t>(unit / N);
        E = static_cast<std::uint64_t>(unit % N);
        scale = Ldexp(Extended(1), -k);
    }

    // The significand read as a signed integer is 2^64 less; one rounded up past
    // 2^64 - 1 wraps to 0 and so gives 2^64. Both steps are exact.
    Extended Value() const {
        const std::uint64_t rounded = S + (2 * R > N ? 1 : 0);
        return (Extended(static_cast<std::int64_t>(rounded)) + Extended(0x1p64)) * scale;
    }

    // Without a branch on the borrow, which goes either way.
    void Fall() {
        const std::uint64_t borrow = R < E ? ~std::uint64_t{0} : 0;
        S = S - D + borrow;
        R = R - E + (N & borrow);
        if (S >> 63 != 0) return;
        S = 2 * S + (2 * R >= N ? 1 : 0);
        R = 2 * R >= N ? 2 * R - N : 2 * R;
        D = 2 * D + (2 * E >= N ? 1 : 0);
        E = 2 * E >= N ? 2 * E - N : 2 * E;
        scale = scale / 2;
    }
};

}  // namespace hypergeometric
