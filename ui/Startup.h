#pragma once

class QApplication;

// Splash, main window, event loop; returns the program's exit code.
int RunProgram(QApplication& app);
