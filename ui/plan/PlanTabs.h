// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "ui/plan/PlanTab.h"

// The tabs of the window "Prüfplan" after its own two views, in the tab bar's order.
const std::vector<PlanTabMaker>& PlanTabMakers();
