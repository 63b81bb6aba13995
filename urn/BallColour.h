// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The six colours of the urn, in band order: balls are numbered from 1 upwards in
// this order, so a number's colour is read off from the band it falls into.
enum class BallColour { weiss, rot, hblau, gruen, schwarz, dblau };

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// How a ball is painted: a 1-pixel outline and, unless hollow, a fill of the same colour.
struct PaintStyle {
    Rgb outline;
    std::optional<Rgb> fill;
};

struct ColourFacts {
    BallColour colour;
    std::string_view word;  // as on the pages, UTF-8, trailing blanks included
    std::int32_t balls;     // in the urn
    PaintStyle paint;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

inline constexpr std::array<ColourFacts, 6> kColours{{
    {BallColour::weiss, "weiße ", 8450, {kBlack, std::nullopt}},
    {BallColour::rot, "rote", 800, {{255, 0, 0}, Rgb{255, 0, 0}}},
    {BallColour::hblau, "hellblaue", 400, {{0, 255, 255}, Rgb{0, 255, 255}}},
    {BallColour::gruen, "grüne ", 200, {{0, 128, 0}, Rgb{0, 128, 0}}},
    {BallColour::schwarz, "schwarze", 100, {kBlack, kBlack}},
    {BallColour::dblau, "dunkelblaue", 50, {{0, 0, 128}, Rgb{0, 0, 128}}},
}};

inline constexpr std::int32_t kUrnBalls = 10000;

constexpr const ColourFacts& Facts(BallColour c) { return kColours[static_cast<std::size_t>(c)]; }

// One set of counters for the whole program, shared by both simulation pages.
struct ColourTallies {
    std::int32_t anz_weiss = 0;
    std::int32_t anz_rot = 0;
    std::int32_t anz_hblau = 0;
    std::int32_t anz_gruen = 0;
    std::int32_t anz_schwarz = 0;
    std::int32_t anz_dblau = 0;

    std::int32_t& operator[](BallColour c);
    std::int32_t operator[](BallColour c) const;
    std::int32_t Total() const;
    friend bool operator==(const ColourTallies&, const ColourTallies&) = default;
};

// Fixed bands: the drawn number is compared strictly against exclusive limits.
BallColour ClassifyWithReplacement(std::int32_t number, ColourTallies& tallies);

// Shrinking bands: each band's upper limit moves down by the balls already drawn of its
// colour and of every colour before it. No colour when the number lies beyond all bands.
std::optional<BallColour> ClassifyWithoutReplacement(std::int32_t number, ColourTallies& tallies);
