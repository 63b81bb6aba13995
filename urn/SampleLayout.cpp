// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/SampleLayout.h"

const SampleLayout* FindLayout(std::string_view sizeText) {
    for (const SampleLayout& layout : kSampleLayouts)
        if (layout.sizeText == sizeText) return &layout;
    return nullptr;
}

std::vector<BallSlot> LayoutSlots(const SampleLayout& l) {
    std::vector<BallSlot> slots;
    slots.reserve(static_cast<std::size_t>(l.size));
    for (int i = 1; i <= l.rows; ++i)
        for (int j = 1; j <= l.rows; ++j)
            slots.push_back({l.pitch * j + l.left, l.pitch * i + l.top, l.pitch * j + l.right, l.pitch * i + l.bottom});
    for (int j = 1; j <= l.extraBalls; ++j)
        slots.push_back({l.pitch * j + l.left, l.extraTop, l.pitch * j + l.right, l.extraBottom});
    return slots;
}
