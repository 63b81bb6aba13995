// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "calc/CalculatorPanels.h"
#include "plan/SamplingPlan.h"

// The window's fields as typed, and what they mean once checked. The checks never change a
// field: on a fault the user's text stays as it is.

// The fields in the window's order; a fault names the one to correct.
enum class PlanField { Lot, Sample, Acceptance, Aql, Alpha, Lq, Beta };

struct PlanFieldTexts {
    PlanModel model = PlanModel::Binomial;
    QString lot, n, c, aql, alpha, lq, beta;
};

// Qualities as fractions (the fields hold percent). hasLot: a lot size was typed or the model
// needs one; without it the plan's lot is 0.
struct PlanInput {
    SamplingPlan plan;
    bool hasLot;
    double aql, alpha, lq, beta;
};

struct FieldFault {
    BoxKind box;
    QString text;
    PlanField field;
};

// Reads N, n and c and checks the plan, then reads AQL, α, LQ and β and checks them in the order
// AQL, LQ (also against AQL), α, β; the first fault is reported.
std::variant<PlanInput, FieldFault> CheckPlanFields(const PlanFieldTexts& texts, const QString& decimalSeparator);

// What the plan search asks of its input beyond the checks above, as the plan library puts
// it. Empty when the search may start.
std::optional<FieldFault> CheckSearch(const PlanInput& input);
