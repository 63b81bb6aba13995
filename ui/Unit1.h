#pragma once

#include <QString>
#include <QWidget>

#include "ui/Notebook.h"
#include "urn/BallColour.h"
#include "urn/DrawingSurface.h"
#include "urn/UrnRandom.h"

class QFrame;
class QLabel;
class QScrollArea;
class TForm2;

// The main window: a four-page notebook.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // decimalSeparator: how numbers are read and shown on the calculator page.
    explicit TForm1(QString decimalSeparator = QString(), QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- frame ----
    // Closing the window ends the program at once. The exit confirmation is created after
    // the window, hidden until a Beenden button asks.
    Notebook* TabbedNotebook1 = nullptr;
    TForm2* Form2 = nullptr;

public slots:
    // For every Beenden button: asks in Form2, waits half a second with the windows alive,
    // then ends the program if the answer was "Ok".
    void BitBtn3Click();

public:
    // ---- page 1 and page 2: simulation ----

    // ---- page 3: calculator ----

    // ---- page 4: info ----
    QLabel* Image3 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLabel* StaticText1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label59 = nullptr;
    QLabel* Label58 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    // The description, top to bottom.
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText16 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText11 = nullptr;
    QLabel* StaticText12 = nullptr;
    QLabel* StaticText13 = nullptr;
    QLabel* StaticText14 = nullptr;
    QLabel* StaticText15 = nullptr;

private:
    void BuildSimulationPages(QWidget* page1, QWidget* page2);
    void BuildCalculatorPage(QWidget* page3);
    void BuildInfoPage(QWidget* page4);

    QString decimalSeparator_;
    UrnRandom random_;
    ColourTallies tallies_;
};
