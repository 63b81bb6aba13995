// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/Startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include "ui/common/Accessibility.h"
#include "ui/common/Assets.h"
#include "ui/common/Fonts.h"
#include "ui/main/Pause.h"
#include "ui/main/ProgramTexts.h"
#include "ui/main/Unit1.h"
#include "ui/main/Unit3.h"

namespace {
constexpr int kSplashMs = 2000;

// Qt's own texts (an input field's context menu, for one) speak the program's language.
// Without the installed translation they stay English; nothing else depends on it.
void InstallQtTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}
}  // namespace

void PrepareApplication(QApplication& app) {
    // The name, not the display name: Qt would append a display name to every caption.
    QApplication::setApplicationName(kApplicationTitle);
    QGuiApplication::setDesktopFileName(BOLLENSPIND_APP_ID);
    // Controls are placed in exact pixels; the desktop's own style could need more room.
    app.setStyle(QStyleFactory::create("Fusion"));
    InstallBuiltInFonts();
    InstallAccessibility();
    InstallQtTranslation(app);
    QApplication::setWindowIcon(AppIcon());
}

int RunProgram(QApplication& app) {
    PrepareApplication(app);
    TIntroWin introWin;
    introWin.show();
    PauseWithEvents(kSplashMs);
    introWin.repaint();
    introWin.hide();
    TForm1 form1;  // creates the exit dialog, hidden
    form1.show();
    return app.exec();
}
