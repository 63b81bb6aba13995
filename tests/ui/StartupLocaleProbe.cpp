// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program as main does and, once the main window shows, prints what the
// calculator page shows under this process's locale, one text a line: the initial p, then
// the four results after both Berechnen buttons. Then it closes the main window, which ends
// the program. StartupTest runs it under several locales.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include "tests/ui/PageTestSupport.h"
#include "ui/main/Notebook.h"
#include "ui/main/Startup.h"

namespace {

void PrintCalculatorTexts(TForm1& form) {
    QTextStream out(stdout);
    out << Find<QLineEdit>(form, "Bin_Fehl_edit")->text() << '\n';
    form.TabbedNotebook1->setCurrentIndex(2);
    for (const char* calculate : {"Bin_Berech", "BitBtn5"})
        QTest::mouseClick(Find<QPushButton>(form, calculate), Qt::LeftButton);
    for (const QString& result : kResultFields) out << form.findChild<QLineEdit*>(result)->text() << '\n';
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<TForm1*>(widget);
            if (form == nullptr || !form->isVisible()) continue;
            poll.stop();
            PrintCalculatorTexts(*form);
            form->close();
        }
    });
    poll.start(10);
    return RunProgram(app);
}
