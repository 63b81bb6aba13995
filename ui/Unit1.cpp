#include "ui/Unit1.h"

#include <QLocale>
#include <QTabWidget>

TForm1::TForm1(QString decimalSeparator, QWidget* parent)
    : QWidget(parent),
      decimalSeparator_(decimalSeparator.isEmpty() ? QLocale::system().decimalPoint() : decimalSeparator) {
    setObjectName("Form1");
    setWindowTitle("Simulationsprogramm zum Bollenspind");
    setFixedSize(792, 561);
    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName("TabbedNotebook1");
    TabbedNotebook1->setGeometry(0, 0, 793, 561);
    QWidget* pages[4];
    const char* captions[4] = {"      Urnenmodell - Binomialverteilung         ",
                               "     Urnenmodell - Hypergeometrische Verteilung      ",
                               "  Einzel- und Summenwahrscheinlichkeiten     ", "   Info   "};
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget;
        TabbedNotebook1->addTab(pages[i], captions[i]);
    }
    BuildSimulationPages(pages[0], pages[1]);
    BuildCalculatorPage(pages[2]);
    BuildInfoPage(pages[3]);
}

TForm1::~TForm1() = default;
