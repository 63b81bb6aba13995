// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "plan/SamplingPlan.h"
#include "ui/common/Table.h"
#include "ui/plan/PlanInput.h"
#include "ui/plan/PlanTab.h"

class CurveChart;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTableView;
class BackgroundJob;

// The window "Prüfplan": a sampling plan's operating characteristic, its two risks, the search
// for a plan, the rectifying inspection's curves and a table of values. Every change of a field
// redraws at once; a field that does not pass its check leaves its text as typed, says why in
// the window, and in the message box when the user presses Enter or a button that needs it.
class FormPruefplan : public QWidget {
    Q_OBJECT

public:
    FormPruefplan(const QLocale& locale, QWidget* owner);
    ~FormPruefplan() override;

    // What a calculator panel hands over. Without a lot, the lot field keeps its text.
    struct Filling {
        PlanModel model;
        std::optional<std::int64_t> lot;
        std::int64_t n, c;
        double marked;  // the quality to mark on the curve, a fraction
    };
    void Fill(const Filling& filling);

    // What the buttons do after their dialogs; empty on success, else the message shown.
    QString SavePictureTo(const QString& path);
    QString SaveTableTo(const QString& path);
    void PrintTo(QPrinter& printer);
    // Nothing is at work beside the window for what it shows: its views and the table of values
    // stand for the latest input.
    bool Settled() const;

    QComboBox* Plan_Modell = nullptr;
    QLineEdit* Plan_N = nullptr;
    QLineEdit* Plan_n = nullptr;
    QLineEdit* Plan_c = nullptr;
    QPushButton* Plan_Suchen = nullptr;
    QPushButton* Plan_SucheAbbrechen = nullptr;
    QLabel* Plan_Suchergebnis = nullptr;
    QLabel* Plan_Suchhinweis = nullptr;
    QLineEdit* Plan_AQL = nullptr;
    QLineEdit* Plan_alpha = nullptr;
    QLineEdit* Plan_LQ = nullptr;
    QLineEdit* Plan_beta = nullptr;
    QLabel* Plan_AQL_M = nullptr;
    QLabel* Plan_LQ_M = nullptr;
    QLabel* Plan_Markiert = nullptr;
    QLineEdit* Plan_L_AQL = nullptr;
    QLineEdit* Plan_L_LQ = nullptr;
    QLabel* Plan_alpha_ist = nullptr;
    QLabel* Plan_beta_ist = nullptr;
    QLabel* Plan_Bewertung = nullptr;
    QLabel* Plan_PoissonHinweis = nullptr;
    QLabel* Plan_Meldung = nullptr;
    QTabWidget* Plan_Ansichten = nullptr;
    QCheckBox* Plan_Vergleich = nullptr;
    CurveChart* Plan_Kennlinie = nullptr;
    CurveChart* Plan_Durchschlupf = nullptr;
    QLineEdit* Plan_AOQL = nullptr;
    QLabel* Plan_AOQ_Formeln = nullptr;
    CurveChart* Plan_Pruefaufwand = nullptr;
    QLabel* Plan_Ablesung = nullptr;
    QComboBox* Plan_Punkte = nullptr;
    QTableView* Plan_Tabelle = nullptr;
    QPushButton* Plan_BildKopieren = nullptr;
    QPushButton* Plan_TabelleKopieren = nullptr;
    QPushButton* Plan_BildSpeichern = nullptr;
    QPushButton* Plan_TabelleSpeichern = nullptr;
    QPushButton* Plan_Drucken = nullptr;

signals:
    // A plan search has ended and its result is shown.
    void searchFinished();
    // The table of values shows the plan's rows.
    void tableReady();
    // The view in front and the column's notes show what was worked out beside the window.
    void viewsReady();

private:
    QWidget* BuildPlanColumn();
    QWidget* BuildViews();
    QWidget* BuildButtons();
    // A field or the model changed by the user; `choice` is what a screen reader does not hear
    // of the model list by itself (UnheardChoice).
    void Edited(const QString& choice);
    void Recalculate();
    void ShowFault(const FieldFault& fault);
    void ShowRisks(const PlanInput& input);
    void ShowViews();
    // Works out beside the window what is due and shown: the column's notes and the view in front.
    void WorkOutShown();
    void ShowTable();
    // The fields' fault in the message box, focus on its field; the input when there is none.
    std::optional<PlanInput> RequireInput();
    void Report(const FieldFault& fault);
    PlanFieldTexts FieldTexts() const;
    // What the search would be asked now; none while its fields have a fault.
    std::optional<PlanInput> SearchQuestion() const;
    void Search();
    void StartSearch(const PlanInput& asked);
    void CancelSearch();
    void SearchDone(const PlanInput& asked, const PlanSearchResult& result);
    void PaintPicture(QPainter& painter, const QRectF& area) const;
    void SavePicture();
    void SaveTable();
    // Asks where, then writes with save, which returns the failure's message or nothing.
    void SaveAs(const char* title, const char* filters, const char* fileName,
                QString (FormPruefplan::*save)(const QString&));
    void Print();
    QLineEdit* FieldOf(PlanField field) const;
    void AddTabs();
    void AddKeys();
    // The tab in front, or none while one of the window's own views is.
    PlanTab* ShownTab() const;
    void SetButtons();
    // What the table buttons take: the tab's table where it has one, else the table of values.
    TableContents ShownTable() const;

    QLocale locale_;
    std::vector<PlanTab*> tabs_;
    std::optional<PlanInput> input_;
    std::optional<FieldFault> fault_;
    std::optional<PlanInput> answered_;   // the question the search result shown answers
    std::optional<PlanInput> searching_;  // the question the running search answers
    std::optional<double> marked_;
    bool filling_ = false;
    TableModel* table_ = nullptr;
    BackgroundJob* search_;
    BackgroundJob* tableJob_;  // a table by steps; a newer one drops it
    BackgroundJob* shownJob_;  // the notes and the view in front; a newer input drops them
    // What the latest input still needs worked out; the views wait until they are shown.
    struct Due {
        bool notes = false, oc = false, rectifying = false;
    } due_;
};
