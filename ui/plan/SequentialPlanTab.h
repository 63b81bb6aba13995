// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <atomic>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "plan/DoublePlan.h"
#include "plan/Sequential.h"
#include "ui/plan/PlanTab.h"

class CurveChart;
class QThread;

// The tab "Sequenzplan": Wald's sequential plan of the window's protection (AQL, α, LQ, β), its
// lines, and its operating characteristic and average sample number, exactly for the truncated
// test and by Wald's approximations, in one chart each, the ASN beside the single plan's n.
class SequentialPlanTab : public PlanTab {
    Q_OBJECT

public:
    SequentialPlanTab(const QLocale& locale, QWidget* parent);
    ~SequentialPlanTab() override;

    QString Title() const override;
    bool HasPicture() const override;
    void PaintPicture(QPainter& painter, const QRectF& area) const override;
    QString PrintHeading() const override;
    std::optional<TableContents> Table() const override;
    // Whether the exact values are still being computed.
    bool Computing() const { return !work_.empty(); }

    QLineEdit* Sequenz_h1;
    QLineEdit* Sequenz_h2;
    QLineEdit* Sequenz_s;
    QLineEdit* Sequenz_nt;
    QLineEdit* Sequenz_Einfachplan;
    QLineEdit* Sequenz_Doppelplan;
    QLineEdit* Sequenz_L_AQL;
    QLineEdit* Sequenz_L_LQ;
    QLineEdit* Sequenz_ASN_AQL;
    QLineEdit* Sequenz_ASN_LQ;
    QLabel* Sequenz_Hinweis;
    CurveChart* Sequenz_Kennlinie;
    CurveChart* Sequenz_ASN;

signals:
    // The exact values stand beside Wald's.
    void exactShown();

protected:
    void Refresh() override;

private:
    struct Exact {
        SequentialValues atAql, atLq;
        std::vector<SequentialPoint> curve;
        DoubleSearchResult twin{};           // the double plan of the same protection
        std::vector<DoublePoint> twinCurve;  // its ASN at the curve's qualities
    };

    void ShowNothing(const QString& why);
    void ShowPlan(const SequentialDesign& design, const PlanInput& input);
    void StartExact(const SequentialPlan& plan, const PlanInput& input);
    void ShowExact(const Exact& exact);
    void ShowCharts(const std::vector<SequentialPoint>& curve, const Exact* exact);

    std::optional<SequentialDesign> design_;
    std::vector<SequentialPoint> exactCurve_;  // empty until the exact values are in
    std::optional<PlanInput> input_;
    std::shared_ptr<std::atomic<int>> generation_ = std::make_shared<std::atomic<int>>(0);
    std::vector<QThread*> work_;
    // The risks the plan was last designed for. A change of n or c leaves the plan as it is,
    // and the window answers it; a change of the risks is answered by the plan.
    std::optional<std::tuple<double, double, double, double>> question_;
    bool answerDue_ = false;
};
