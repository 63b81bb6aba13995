// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Supplies a German message asking for the sample size first; `inline` gives all including files
// one shared object.
inline constexpr std::string_view kChooseSampleSizeFirst = "Bitte erst den Stichprobenumfang auswählen!";
