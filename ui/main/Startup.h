// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

// Step 1 of the start-up: the application title, the widget style the windows are laid out
// for, the fonts and the window icon. Tools and tests that build the windows without
// starting the program call it too.
void PrepareApplication(QApplication& app);

// The whole start-up: splash for two seconds, then the main window (with its hidden exit
// dialog) and the event loop until the main window closes. Returns the exit code.
int RunProgram(QApplication& app);
