// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "plan/RectifyingPlan.h"
#include "ui/plan/PlanTab.h"

class BackgroundJob;
class CurveChart;

// The tab "Geringster Prüfaufwand": for the window's lot, model, LQ and β, and a process average
// p̄, the single plan with the least average total inspection at p̄ that keeps the lot tolerance
// L(LQ) <= β or an AOQL limit, with its ATI and AOQL and its curves of AOQ and ATI.
class RectifyingTab : public PlanTab {
    Q_OBJECT

public:
    RectifyingTab(const QLocale& locale, QWidget* parent);

    QString Title() const override;
    bool HasPicture() const override;
    void PaintPicture(QPainter& painter, const QRectF& area) const override;
    QString PrintHeading() const override;
    bool Searching() const;

    void Aussort_FindenClick();

    QLineEdit* Aussort_p;
    QComboBox* Aussort_Ziel;
    QLineEdit* Aussort_Grenze;
    QPushButton* Aussort_Finden;
    QLineEdit* Aussort_n;
    QLineEdit* Aussort_c;
    QLineEdit* Aussort_ATI;
    QLineEdit* Aussort_AOQL;
    QLabel* Aussort_Hinweis;
    CurveChart* Aussort_AOQ;
    CurveChart* Aussort_ATI_Kurve;

signals:
    void searchDone();

protected:
    void Refresh() override;

private:
    std::optional<RectifyingInput> InputFromFields(QString& fault) const;
    void Say(const QString& text);
    void ShowFound(const RectifyingResult& result);

    std::optional<RectifyingResult> found_;
    BackgroundJob* job_;
};
