// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Waits at least ms milliseconds on the monotonic clock and handles every window event that
// arrives meanwhile, so that the windows stay alive. Between events it sleeps instead of
// polling: the same behaviour as a polling loop, without keeping a processor busy.
void PauseWithEvents(int ms);
