// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <vector>

#include "plan/DoublePlan.h"
#include "ui/plan/PlanTab.h"

class BackgroundJob;
class CurveChart;

// "n1 = …, c1 = …, r1 = …, n2 = …, c2 = …", the numbers in the locale.
QString DoublePlanName(const DoublePlan& plan, const QLocale& locale);

// The tab "Doppelplan": a double plan typed in its five fields, in the window's model and lot,
// with its L(AQL), L(LQ) and ASN at the AQL, its curves of L, ASN, AOQ and ATI beside those of
// the single plan of the window's protection, and the search for the double plan of that
// protection.
class DoubleTab : public PlanTab {
    Q_OBJECT

public:
    DoubleTab(const QLocale& locale, QWidget* parent);

    QString Title() const override;
    bool HasPicture() const override;
    void PaintPicture(QPainter& painter, const QRectF& area) const override;
    QString PrintHeading() const override;
    std::optional<TableContents> Table() const override;
    bool Searching() const;
    // The plan of the five fields in the window's model and lot; none, with the reason, while a
    // field or the window's input has a fault.
    std::optional<DoublePlan> FieldPlan(QString& fault) const;
    // A word on what became of the plan (remembered for the comparison), above the rule.
    void ShowNote(const QString& note);

    void Doppel_SuchenClick();

    QLineEdit* Doppel_n1;
    QLineEdit* Doppel_c1;
    QLineEdit* Doppel_r1;
    QLineEdit* Doppel_n2;
    QLineEdit* Doppel_c2;
    QComboBox* Doppel_Form;
    QPushButton* Doppel_Suchen;
    QPushButton* Doppel_Merken;
    QLineEdit* Doppel_L_AQL;
    QLineEdit* Doppel_L_LQ;
    QLineEdit* Doppel_ASN_AQL;
    QLineEdit* Doppel_ASN_Max;
    QLineEdit* Doppel_Einfachplan;
    QLabel* Doppel_Hinweis;
    CurveChart* Doppel_Kennlinie;
    CurveChart* Doppel_ASN;
    CurveChart* Doppel_AOQ;
    CurveChart* Doppel_ATI;

signals:
    // The search has written its plan into the fields, or said that there is none.
    void searchDone();

protected:
    void Refresh() override;

private:
    std::optional<DoublePlan> PlanFromFields(QString& fault) const;
    void Recompute();
    void ShowNothing(const QString& why);
    void ShowCurves(const DoublePlan& plan, const PlanInput& input);
    void StartSingle(const PlanInput& input);

    std::optional<DoublePlan> plan_;
    std::optional<PlanSearchResult> single_;
    std::vector<DoublePoint> curve_;
    BackgroundJob* singleJob_;
    BackgroundJob* searchJob_;
    QString spoken_;
};
