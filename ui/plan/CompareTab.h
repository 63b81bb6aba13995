// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <variant>
#include <vector>

#include "plan/DoublePlan.h"
#include "plan/SamplingPlan.h"
#include "ui/common/Table.h"
#include "ui/plan/PlanTab.h"

class CurveChart;
class DoubleTab;

// The tab "Pläne im Vergleich": up to four plans remembered from the window's fields or the tab
// "Doppelplan", each in a colour of its own, their operating characteristics in one chart with
// the AQL and LQ marked, and a table of each plan's L(AQL), α, L(LQ), β, AOQL (with a lot) and
// ASN (a double plan's at the AQL) at the window's qualities.
class CompareTab : public PlanTab {
    Q_OBJECT

public:
    static constexpr int kMaxPlans = 4;

    CompareTab(const QLocale& locale, QWidget* parent);

    QString Title() const override;
    bool HasPicture() const override;
    void PaintPicture(QPainter& painter, const QRectF& area) const override;
    QString PrintHeading() const override;
    std::optional<TableContents> Table() const override;

    // Where "Doppelplan merken" takes its plan from.
    void SetDoubleSource(const DoubleTab* source);

    void Vergleich_MerkenClick();
    void Vergleich_DoppelplanClick();
    void Vergleich_EntfernenClick();

    QPushButton* Vergleich_Merken;
    QPushButton* Vergleich_Doppelplan;
    QPushButton* Vergleich_Entfernen;
    QListWidget* Vergleich_Liste;
    QLabel* Vergleich_Hinweis;
    CurveChart* Vergleich_Kennlinie;
    QTableView* Vergleich_Tabelle;

protected:
    void Refresh() override;

private:
    struct Remembered {
        std::variant<SamplingPlan, DoublePlan> plan;
        bool hasLot;
    };

    QString NameOf(const Remembered& entry) const;
    void Remember(const Remembered& entry);
    void Say(const QString& text);
    void ShowList();

    std::vector<Remembered> plans_;
    const DoubleTab* doubleSource_ = nullptr;
    TableModel* model_;
};
