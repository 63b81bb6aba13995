// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/Unit1.h"

#include <QLocale>
#include <QShortcut>
#include <functional>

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

constexpr int kInfoPage = 3;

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
    AddDesktopKeys();
}

// From any of the program's windows: Ctrl+Q asks as Beenden does, F1 shows the info page.
void TForm1::AddDesktopKeys() {
    const auto everywhere = [this](QKeySequence keys, std::function<void()> action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    everywhere(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] {
        if (Form2->isVisible()) return;
        show();
        activateWindow();
        BitBtn3Click();
    });
    everywhere(QKeySequence(Qt::Key_F1), [this] {
        TabbedNotebook1->setCurrentIndex(kInfoPage);
        show();
        raise();
        activateWindow();
    });
}

TForm1::~TForm1() = default;

void TForm1::BitBtn3Click() {
    const bool endProgram = Form2->ShowModal() == TForm2::Answer::Ok;
    PauseWithEvents(kPauseAfterAnswerMs);
    if (endProgram) close();
}
