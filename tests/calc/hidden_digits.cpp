// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, for a table of calculator inputs, what the panels show and every bit behind it: the
// shown texts; each page value's 80 bits, marked "own" where it is the prescribed arithmetic's
// (the x87 unit's, the same on every system) or "true" where the page shows the true
// probability; and the true probabilities' bits. Their methods call expl, logl and lgammal,
// which Windows' C library computes differently from glibc, so their last bits may differ
// between systems. The output on Linux x86-64 is stored in tests/calc/HiddenDigits.txt; the
// test calc_HiddenDigits compares the texts and the own values exactly (CompareShown.cmake).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "calc/Binomial.h"
#include "calc/Hypergeometric.h"
#include "calc/PageValues.h"
#include "calc/TextConversion.h"
#include "calc/TrueProbability.h"

namespace {

// Sign and exponent, then the 64-bit significand, of an x87 extended value.
std::string Bits(long double x) {
    std::uint64_t significand = 0;
    std::uint16_t top = 0;
    std::memcpy(&significand, &x, 8);
    std::memcpy(&top, reinterpret_cast<const char*>(&x) + 8, 2);
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", top, static_cast<unsigned long long>(significand));
    return text;
}

// The page value's bits, after whose value it is.
std::string Marked(long double shown, long double own) {
    return (std::memcmp(&shown, &own, 10) == 0 ? "own:" : "true:") + Bits(shown);
}

void Print(const char* inputs, const PageOutcome& page, const PageOutcome& own, const PageValues& truth) {
    std::printf("%s", inputs);
    if (page.error) {
        std::printf(" | fault %d\n", static_cast<int>(*page.error));
        return;
    }
    std::printf(" | shown %s %s | page %s %s | true %s %s\n", ResultText(page.values.single, ",").c_str(),
                ResultText(page.values.cumulative, ",").c_str(), Marked(page.values.single, own.values.single).c_str(),
                Marked(page.values.cumulative, own.values.cumulative).c_str(), Bits(truth.single).c_str(),
                Bits(truth.cumulative).c_str());
}

void Binomial(std::int32_t n, std::int32_t k, double p) {
    char inputs[96];
    std::snprintf(inputs, sizeof inputs, "B n=%d k=%d p=%.17g", n, k, p);
    Print(inputs, BinomialPageValues(n, k, p), BinomialPrescribed(n, k, p), TrueBinomial(n, k, p));
}

void Hypergeometric(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m) {
    char inputs[96];
    std::snprintf(inputs, sizeof inputs, "H N=%d n=%d M=%d m=%d", N, n, M, m);
    Print(inputs, HypergeometricPageValues(N, n, M, m), HypergeometricPrescribed(N, n, M, m),
          TrueHypergeometric(N, n, M, m));
}

}  // namespace

int main() {
    // A grid over the sample sizes and shares a lesson meets, at the mean and in both tails,
    // and the cases where the page shows the true probability.
    const std::int32_t sizes[] = {10, 89, 200, 1000, 5000, 20000, 100000};
    const double shares[] = {0.001, 0.01, 0.06, 0.1, 0.287, 0.5, 0.9};
    for (std::int32_t n : sizes)
        for (double p : shares) {
            const auto mean = static_cast<std::int32_t>(n * p);
            for (std::int32_t k : std::set<std::int32_t>{0, mean / 2, mean, std::min(n, mean + mean / 2 + 1), n - 1})
                Binomial(n, k, p);
        }
    Binomial(5000, 300, 0.3);
    Binomial(2000, 1000, 0.5);
    Binomial(100000, 1000, 0.01);
    Binomial(10000000, 100, 2.3245811462402344e-06);
    Binomial(4000, 900, 0.485);
    Binomial(6000, 2400, 0.4);
    Binomial(16733, 4837, 0.287);
    const std::int32_t lots[] = {20, 100, 500, 2000, 10000, 200000};
    for (std::int32_t N : lots)
        for (std::int32_t n : std::set<std::int32_t>{N / 10, N / 2, N - 1})
            for (std::int32_t M : std::set<std::int32_t>{1, N / 100 + 1, N / 10, N / 2}) {
                const auto mean = static_cast<std::int32_t>(static_cast<std::int64_t>(n) * M / N);
                for (std::int32_t m : std::set<std::int32_t>{0, mean, std::min(n, M)}) Hypergeometric(N, n, M, m);
            }
    Hypergeometric(10, 9, 9, 8);
    Hypergeometric(2147483647, 34, 2147483627, 34);
    Hypergeometric(2162, 2161, 2025, 2023);
    Hypergeometric(304830, 151950, 153851, 970);
    return 0;
}
