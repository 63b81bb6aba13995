// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include "ui/main/Notebook.h"
#include "ui/plan/PlanWindow.h"
#include "urn/BallColour.h"
#include "urn/UrnRandom.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class SurfaceView;
class TForm2;

// Whether a screen reader hears a calculator panel's results: after Berechnen, but not when
// Kennlinie calculates them on its way to the plan window, whose focus it hears instead.
enum class PanelSpeech { Results, Nothing };

// The main window: a four-page notebook.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // decimalSeparator: how numbers are read and shown on the calculator page.
    explicit TForm1(const QString& decimalSeparator = QString(), QWidget* parent = nullptr);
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

private:
    void AddDesktopKeys();

public:
    // ---- page 1 and page 2: simulation ----
    // Page 1 draws with replacement, page 2 without.
    SurfaceView* Image1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* Stichauswahl_bin = nullptr;
    QPushButton* start_bin = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Stichwahl_bin = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* anzahl_weiss_bin = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* anzahl_rot_bin = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* anzahl_hblau_bin = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* anzahl_gruen_bin = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* anzahl_schwarz_bin = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* anzahl_dblau_bin = nullptr;
    QLabel* Label24 = nullptr;

    SurfaceView* Image2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label28 = nullptr;
    QComboBox* Stichauswahl_hyp = nullptr;
    QPushButton* Start_hyp = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* Stichwahl_hyp = nullptr;
    QLabel* Label31 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* anzahl_weiss_hyp = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* anzahl_rot_hyp = nullptr;
    QLabel* Label41 = nullptr;
    QLabel* anzahl_hblau_hyp = nullptr;
    QLabel* Label42 = nullptr;
    QLabel* anzahl_gruen_hyp = nullptr;
    QLabel* Label43 = nullptr;
    QLabel* anzahl_schwarz_hyp = nullptr;
    QLabel* Label44 = nullptr;
    QLabel* anzahl_dblau_hyp = nullptr;
    QLabel* Label45 = nullptr;

    void start_binClick();
    void Start_hypClick();

    // ---- page 3: calculator ----
    // Binomial panel.
    QGroupBox* GroupBox5 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label34 = nullptr;
    QLineEdit* Bin_Los_edit = nullptr;
    QLabel* Label36 = nullptr;
    QLabel* Label37 = nullptr;
    QLineEdit* Bin_Fehl_edit = nullptr;
    QLabel* Label38 = nullptr;
    QLabel* Label39 = nullptr;
    QLineEdit* Bin_k_edit = nullptr;
    QPushButton* Bin_Berech = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Bin_Kennlinie = nullptr;
    QLabel* Label40 = nullptr;
    QLineEdit* Bin_PXgleich = nullptr;
    QLabel* Label46 = nullptr;
    QLineEdit* Bin_PXkleiner = nullptr;

    // Hypergeometric panel.
    QGroupBox* GroupBox6 = nullptr;
    QLabel* Label47 = nullptr;
    QLabel* Label48 = nullptr;
    QLineEdit* Hyp_Los_edit = nullptr;
    QLabel* Label55 = nullptr;
    QLabel* Label49 = nullptr;
    QLineEdit* Hyp_Stich_edit = nullptr;
    QLabel* Label50 = nullptr;
    QLabel* Label52 = nullptr;
    QLineEdit* Hyp_AnzLos_edit = nullptr;
    QLabel* Label51 = nullptr;
    QLabel* Label56 = nullptr;
    QLineEdit* Hyp_AnzStich_edit = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* Hyp_Kennlinie = nullptr;
    QLabel* Label53 = nullptr;
    QLineEdit* Hyp_PXgleich = nullptr;
    QLabel* Label54 = nullptr;
    QLineEdit* Hyp_PXkleiner = nullptr;

    QPushButton* BitBtn2 = nullptr;

    void Bin_BerechClick();
    void BitBtn5Click();
    void BitBtn1Click();
    void BitBtn6Click();
    void Bin_Los_editChange();
    void Bin_Fehl_editChange();
    void Bin_k_editChange();
    void Hyp_Los_editChange();
    void Hyp_Stich_editChange();
    void Hyp_AnzLos_editChange();
    void Hyp_AnzStich_editChange();

    // The window "Prüfplan", filled from a panel whose checks pass; created on first use.
    FormPruefplan* Pruefplan = nullptr;
    void Bin_KennlinieClick();
    void Hyp_KennlinieClick();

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
    // The info text about the program, top to bottom.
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
    bool RunBinomial(PanelSpeech speech = PanelSpeech::Results);
    bool RunHypergeometric(PanelSpeech speech = PanelSpeech::Results);
    void OpenPruefplan(const FormPruefplan::Filling& filling);

    QString decimalSeparator_;
    // A calculation lets timers and window events run now and then; none of them may start
    // another calculation inside it.
    bool calculating_ = false;
    UrnRandom random_;
    ColourTallies tallies_;
};
