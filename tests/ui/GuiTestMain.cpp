// SPDX-License-Identifier: GPL-3.0-or-later
// The GUI tests' entry: one application object for the whole run, prepared as the program
// prepares its own, on the offscreen platform unless one is named.
#include <QApplication>
#include <gtest/gtest.h>

#include "ui/main/Startup.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    PrepareApplication(app);
    return RUN_ALL_TESTS();
}
