// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Modal boxes centred on the screen, captioned with the application's title (its name, set
// at start-up), with one OK button; they return when the user has pressed OK. The text is
// shown as plain text, so whatever the user typed appears exactly as typed.
void ShowMessageBox(const QString& text);  // no icon
void ShowErrorBox(const QString& text);    // error icon
