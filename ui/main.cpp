// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "ui/main/Startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return RunProgram(app);
}
