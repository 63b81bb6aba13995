// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/SampleLayout.h"

#include <gtest/gtest.h>

// Checks the geometry that LayoutSlots() derives from each sample layout: the number of slots,
// their limits, that they keep apart, and their order. A slot is a bounding box whose x2 and y2
// lie just past its last pixel. FindLayout() maps the size text to its layout and returns null for
// any other text.
TEST(SampleLayout, EverySizeHasItsBallCountInsideTheDrawing) {
    for (const SampleLayout& layout : kSampleLayouts) {
        const std::vector<BallSlot> slots = LayoutSlots(layout);
        EXPECT_EQ(static_cast<int>(slots.size()), layout.size) << layout.sizeText;
        for (const BallSlot& s : slots) {
            EXPECT_GE(s.x1, 0);
            EXPECT_GE(s.y1, 0);
            EXPECT_LE(s.x2, 498);
            EXPECT_LE(s.y2, 498);
            EXPECT_LT(s.x1, s.x2);
            EXPECT_LT(s.y1, s.y2);
        }
    }
}

TEST(SampleLayout, SlotsDoNotOverlap) {
    for (const SampleLayout& layout : kSampleLayouts) {
        const std::vector<BallSlot> slots = LayoutSlots(layout);
        for (std::size_t a = 0; a < slots.size(); ++a)
            for (std::size_t b = a + 1; b < slots.size(); ++b) {
                // Two boxes are apart if one ends before the other begins in at least one
                // direction. Touching edges are allowed, because the end coordinates are
                // exclusive.
                const bool apart = slots[a].x2 <= slots[b].x1 || slots[b].x2 <= slots[a].x1 ||
                                   slots[a].y2 <= slots[b].y1 || slots[b].y2 <= slots[a].y1;
                ASSERT_TRUE(apart) << layout.sizeText << " slots " << a + 1 << " and " << b + 1;
            }
    }
}

struct SlotCase {
    std::string_view size;
    std::size_t t;  // from 1, in draw order
    BallSlot slot;
};

// Slots fill row by row from the left, and the last row may be short. For 200 balls the pitch is
// 33 with 14 to a row: slot 196 ends row 14 at x = 21 + 13 * 33 = 450, and slots 197 to 200 start
// a new row at y = 5 + 14 * 33 = 467.
TEST(SampleLayout, SlotsInDrawOrder) {
    const SlotCase cases[] = {
        {"100", 1, {10, 10, 49, 49}},       {"100", 2, {59, 10, 98, 49}},       {"100", 11, {10, 59, 49, 98}},
        {"100", 100, {451, 451, 490, 490}}, {"200", 1, {21, 5, 49, 33}},        {"200", 196, {450, 434, 478, 462}},
        {"200", 197, {21, 467, 49, 495}},   {"200", 200, {120, 467, 148, 495}}, {"300", 289, {458, 446, 471, 459}},
        {"300", 290, {26, 473, 39, 486}},   {"300", 300, {296, 473, 309, 486}}, {"400", 1, {2, 2, 23, 23}},
        {"400", 400, {477, 477, 498, 498}}, {"6400", 1, {11, 11, 15, 15}},      {"6400", 6400, {485, 485, 489, 489}},
    };
    for (const SlotCase& c : cases) {
        const SampleLayout* layout = FindLayout(c.size);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(LayoutSlots(*layout).at(c.t - 1), c.slot) << c.size << " slot " << c.t;
    }
}

// The match is exact: spaces or a line break around a valid number are not trimmed, and the empty
// text finds nothing.
TEST(SampleLayout, OnlyTheFiveSizeTextsAreFound) {
    for (std::string_view text : {"", "0", "50", "100 ", " 100", "64000", "6400\n"})
        EXPECT_EQ(FindLayout(text), nullptr) << '"' << text << '"';
}
