// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/Random64.h"

namespace {

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

using State = std::array<std::uint64_t, 4>;

// A linear map of the 256-bit state, by the images of its 256 unit vectors.
struct BitMatrix {
    std::array<State, 256> columns;
};

State Apply(const BitMatrix& matrix, const State& vector) {
    State image{};
    for (int bit = 0; bit < 256; ++bit) {
        if (((vector[bit / 64] >> (bit % 64)) & 1u) == 0) continue;
        for (int word = 0; word < 4; ++word) image[word] ^= matrix.columns[bit][word];
    }
    return image;
}

// first after second: each column of `second` mapped by `first`.
BitMatrix Compose(const BitMatrix& first, const BitMatrix& second) {
    BitMatrix product;
    for (int bit = 0; bit < 256; ++bit) product.columns[bit] = Apply(first, second.columns[bit]);
    return product;
}

BitMatrix StepMatrix() {
    BitMatrix step;
    for (int bit = 0; bit < 256; ++bit) {
        State unit{};
        unit[bit / 64] = std::uint64_t{1} << (bit % 64);
        Xoshiro256StarStar(unit);
        step.columns[bit] = unit;
    }
    return step;
}

}  // namespace

// z = state += 0x9E3779B97F4A7C15, then two xor-shift-multiply rounds and a final xor-shift,
// all mod 2^64 in unsigned arithmetic (wrapping is the point, not an accident). Worked case:
// from state 0 the first output is 0xE220A8397B1DCDAF.
std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// Output rotl(s1 * 5, 7) * 9, taken from s1 before the linear step moves the state; the step's
// xors must run in this order, each reading words the previous one already changed. Its period
// is 2^256 - 1 (every state but all zeros). Worked case: state {1, 2, 3, 4} gives first
// rotl(10, 7) * 9 = 11520.
std::uint64_t Xoshiro256StarStar(std::array<std::uint64_t, 4>& s) {
    const std::uint64_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
}

// SplitMix64's outputs are never all four zero, the one state xoshiro cannot leave.
Random64::Random64(std::uint64_t seed) : seed_(seed) {
    std::uint64_t mix = seed;
    for (auto& word : state_) word = SplitMix64(mix);
}

std::uint64_t Random64::next() { return Xoshiro256StarStar(state_); }

std::uint64_t Random64::below(std::uint64_t bound) {
    return LemireBelow<std::uint64_t, unsigned __int128>(bound, [this] { return next(); });
}

void Random64::Advance(std::uint64_t outputs) {
    BitMatrix power = StepMatrix();
    for (; outputs != 0; outputs >>= 1) {
        if (outputs & 1u) state_ = Apply(power, state_);
        if (outputs > 1) power = Compose(power, power);
    }
}

// The top 53 bits, scaled exactly by 2^-53.
double Random64::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
