// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <optional>

// --help and --version are answered on the terminal before any window system is asked for, so
// they work without a desktop. The exit code when the command line was answered; nothing when
// the program should start its windows (every other argument is Qt's).
std::optional<int> AnswerCommandLine(int argc, const char* const argv[], std::FILE* out);
