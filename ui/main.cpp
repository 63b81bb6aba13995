// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <cstdio>

#include "ui/main/CommandLine.h"
#include "ui/main/Startup.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv, stdout)) return *answered;
    QApplication app(argc, argv);
    return RunProgram(app);
}
