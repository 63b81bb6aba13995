// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "ui/plan/PlanTab.h"

// The tabs of the window "Prüfplan" after its own two views, in the tab bar's order.
const std::vector<PlanTabMaker>& PlanTabMakers();

// What one tab takes from another: the comparison's double plans from the tab "Doppelplan".
// Called once the window has made them all.
void ConnectPlanTabs(const std::vector<PlanTab*>& tabs);
