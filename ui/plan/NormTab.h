// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <optional>

#include "plan/StandardPlans.h"
#include "ui/plan/PlanTab.h"

class CurveChart;

// What the tab "Normplan" has chosen, for the run of lots.
struct NormChoice {
    std::int64_t lot;
    char letter;
    int aqlIndex;
    SamplingKind kind;
    QString aqlText;  // as the list shows it
};

// The tab "Normplan": a plan looked up in the standard tables from the lot size, inspection
// level, AQL, severity and kind, its arrows followed and said in words, its stages, and its
// operating characteristic (and for double and multiple plans the average sample number beside
// the single plan's n).
class NormTab : public PlanTab {
    Q_OBJECT

public:
    NormTab(const QLocale& locale, QWidget* parent);

    QString Title() const override;
    bool HasPicture() const override;
    void PaintPicture(QPainter& painter, const QRectF& area) const override;
    QString PrintHeading() const override;
    std::optional<TableContents> Table() const override;

    std::optional<NormChoice> Choice() const;
    const std::optional<StandardPlan>& Plan() const { return plan_; }

    void Norm_UebernehmenClick();

    QLineEdit* Norm_N;
    QComboBox* Norm_Pruefniveau;
    QComboBox* Norm_AQL;
    QComboBox* Norm_Pruefschaerfe;
    QComboBox* Norm_Art;
    QLineEdit* Norm_Kennbuchstabe;
    QLabel* Norm_Pfeil;
    QTableWidget* Norm_Plan;
    QLineEdit* Norm_n;
    QLineEdit* Norm_Ac;
    QLineEdit* Norm_Re;
    QLineEdit* Norm_L_AQL;
    QLabel* Norm_Hinweis;
    QPushButton* Norm_Uebernehmen;
    CurveChart* Norm_Kennlinie;
    CurveChart* Norm_ASN;

protected:
    void Refresh() override;

private:
    void LookUp();
    void ShowNothing(const QString& why);
    void ShowPlan(char letter, std::int64_t lot);
    void FitPlanTable();
    void DrawCurves(char letter);

    std::optional<StandardPlan> plan_;
    QString announced_;
};
