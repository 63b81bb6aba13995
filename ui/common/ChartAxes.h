// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The charts' axes: grid steps a reader can add up in their head.

// The smallest of 1, 2 or 5 times a power of ten that is at least `rough` (> 0).
double NiceStep(double rough);
