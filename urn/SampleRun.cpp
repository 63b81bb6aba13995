// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/SampleRun.h"

#include <algorithm>
#include <optional>

#include "urn/UrnTexts.h"

namespace {

// Only the largest sample takes long enough to want the busy cursor.
constexpr int kBusySize = std::ranges::max(kSampleLayouts, {}, &SampleLayout::size).size;

void PaintBall(DrawingSurface& surface, BallColour colour, const BallSlot& slot) {
    const PaintStyle& paint = Facts(colour).paint;
    surface.SetPenColour(paint.outline);
    surface.SetBrushColour(paint.fill.value_or(paint.outline));
    if (!paint.fill) surface.SetBrushHollow();
    surface.Ellipse(slot);
}

std::optional<BallColour> DrawAndClassify(SampleKind kind, std::int32_t t, UrnRandom& random, ColourTallies& tallies) {
    if (kind == SampleKind::WithReplacement) return ClassifyWithReplacement(DrawWithReplacement(random), tallies);
    return ClassifyWithoutReplacement(DrawWithoutReplacement(random, t), tallies);
}

}  // namespace

RunOutcome RunSample(SampleKind kind, std::string_view sizeText, DrawingSurface& surface, UrnRandom& random,
                     ColourTallies& tallies, BusyFeedback& feedback) {
    tallies = ColourTallies{};
    const SampleLayout* layout = FindLayout(sizeText);
    if (layout == nullptr) return RunMessage{kChooseSampleSizeFirst};

    surface.ClearSurface();
    std::optional<BusyScope> busy;
    if (layout->size == kBusySize) busy.emplace(feedback);
    std::int32_t t = 0;
    for (const BallSlot& slot : LayoutSlots(*layout)) {
        if (const auto colour = DrawAndClassify(kind, ++t, random, tallies)) PaintBall(surface, *colour, slot);
    }
    busy.reset();
    return RunResult{std::string(sizeText), tallies};
}
