// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>
#include <vector>

enum class SampleKind { WithReplacement, WithoutReplacement };

// A ball's bounding rectangle in drawing pixels; right and bottom are exclusive.
struct BallSlot {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend constexpr bool operator==(BallSlot, BallSlot) = default;
};

// One sample size: a square grid whose slot in row i, column j (from 1) is
// (pitch*j + left, pitch*i + top, pitch*j + right, pitch*i + bottom), and for two
// sizes a partial row under the grid with the grid's columns.
struct SampleLayout {
    std::string_view sizeText;
    int size;
    int rows;  // = columns
    int pitch;
    int left, top, right, bottom;
    int extraBalls;
    int extraTop, extraBottom;
};

inline constexpr int kDrawingSize = 500;

inline constexpr std::array<SampleLayout, 5> kSampleLayouts{{
    {"100", 100, 10, 49, -39, -39, 0, 0, 0, 0, 0},
    {"200", 200, 14, 33, -12, -28, 16, 0, 4, 467, 495},
    {"300", 300, 17, 27, -1, -13, 12, 0, 11, 473, 486},
    {"400", 400, 20, 25, -23, -23, -2, -2, 0, 0, 0},
    {"6400", 6400, 80, 6, 5, 5, 9, 9, 0, 0, 0},
}};

// The layout whose size text is exactly sizeText, or null.
const SampleLayout* FindLayout(std::string_view sizeText);

// Every slot in draw order: the grid row by row from the top, each row left to right,
// then the extra row left to right.
std::vector<BallSlot> LayoutSlots(const SampleLayout& layout);
