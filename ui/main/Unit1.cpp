// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/Unit1.h"

#include <QLocale>

#include "ui/common/Fonts.h"
#include "ui/common/WindowFrame.h"
#include "ui/main/Notebook.h"
#include "ui/main/Pause.h"
#include "ui/main/ProgramTexts.h"
#include "ui/main/Unit2.h"

namespace {
constexpr QSize kClientSize(792, 561);
constexpr QRect kNotebookArea(0, 0, 793, 561);
constexpr int kPauseAfterAnswerMs = 500;

// The blanks belong to the captions: they widen the tabs.
const char* const kTabCaptions[4] = {
    "      Urnenmodell - Binomialverteilung         ",
    "     Urnenmodell - Hypergeometrische Verteilung      ",
    "  Einzel- und Summenwahrscheinlichkeiten     ",
    "   Info   ",
};
}  // namespace

TForm1::TForm1(const QString& decimalSeparator, QWidget* parent)
    : QWidget(parent),
      decimalSeparator_(decimalSeparator.isEmpty() ? QLocale::system().decimalPoint() : decimalSeparator) {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(kProgramCaption));
    SetFixedDialogBorder(*this, Qt::Window, kClientSize);
    setFont(Sans(11));

    TabbedNotebook1 = new Notebook(this);
    TabbedNotebook1->setObjectName("TabbedNotebook1");
    TabbedNotebook1->setFont(Sans(13));
    TabbedNotebook1->setTabFont(Sans(11));
    TabbedNotebook1->setGeometry(kNotebookArea);
    QWidget* pages[4];
    for (int i = 0; i < 4; ++i) pages[i] = TabbedNotebook1->addPage(QString::fromUtf8(kTabCaptions[i]));
    BuildSimulationPages(pages[0], pages[1]);
    BuildCalculatorPage(pages[2]);
    BuildInfoPage(pages[3]);
    TabbedNotebook1->setCurrentIndex(0);

    CentreOnDesktop(*this);
    Form2 = new TForm2(this);
}

TForm1::~TForm1() = default;

void TForm1::BitBtn3Click() {
    const bool endProgram = Form2->ShowModal() == TForm2::Answer::Ok;
    PauseWithEvents(kPauseAfterAnswerMs);
    if (endProgram) close();
}
