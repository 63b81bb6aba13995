#pragma once

#include <QString>
#include <QWidget>

#include "urn/BallColour.h"
#include "urn/DrawingSurface.h"
#include "urn/UrnRandom.h"

class QTabWidget;
class TForm2;

// The main window: a four-page notebook.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // decimalSeparator: how numbers are read and shown on the calculator page.
    explicit TForm1(QString decimalSeparator = QString(), QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- frame ----
    QTabWidget* TabbedNotebook1 = nullptr;

    // ---- page 1 and page 2: simulation ----

    // ---- page 3: calculator ----

    // ---- page 4: info ----

private:
    void BuildSimulationPages(QWidget* page1, QWidget* page2);
    void BuildCalculatorPage(QWidget* page3);
    void BuildInfoPage(QWidget* page4);

    QString decimalSeparator_;
    UrnRandom random_;
    ColourTallies tallies_;
};
