// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class FormPruefplan;

// Adds the view "Stichprobenserie" to the plan window as a tab of its own. The view's n and c
// follow the plan fields whenever they hold a valid plan; its numbers are written with the
// window's decimal separator.
void AddSeriesView(FormPruefplan& window, const QString& decimalSeparator);
