#include "ui/Startup.h"

#include <QApplication>

#include "ui/Fonts.h"
#include "ui/Unit1.h"

int RunProgram(QApplication& app) {
    InstallFontSubstitutes();
    TForm1 form1;
    form1.show();
    return app.exec();
}
