// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "busy/BusyFeedback.h"
#include "urn/BallColour.h"
#include "urn/DrawingSurface.h"
#include "urn/SampleLayout.h"
#include "urn/UrnRandom.h"

struct RunResult {
    std::string sizeText;
    ColourTallies tallies;
};

// Nothing was drawn: the text for the shell's message box.
struct RunMessage {
    std::string_view text;
};

using RunOutcome = std::variant<RunResult, RunMessage>;

// One click on a Start button. The tallies are reset first, even when nothing is chosen.
RunOutcome RunSample(SampleKind kind, std::string_view sizeText, DrawingSurface& surface, UrnRandom& random,
                     ColourTallies& tallies, BusyFeedback& feedback);
