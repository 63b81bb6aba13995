// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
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

// Qualities as fractions (the fields hold percent), each the double nearest to the typed decimal.
// hasLot: a lot size was typed or the model needs one; without it the plan's lot is 0.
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

// Reads N, n and c and checks the plan (N only where the model needs it; a typed N below n
// leaves the plan without a lot), then reads AQL, α, LQ and β and checks them in the order AQL,
// LQ (also against AQL), α, β; the first fault is reported. Every field reads numbers the
// calculator's way; a text that is none is named with its field, the range and the text, cut short.
std::variant<PlanInput, FieldFault> CheckPlanFields(const PlanFieldTexts& texts, const QLocale& locale);

// What the plan search reads: the model, N where the model needs it, AQL, α, LQ and β, and the
// search's own checks; n and c are left 0, the fields' n and c being what the search replaces.
std::variant<PlanInput, FieldFault> CheckSearchFields(const PlanFieldTexts& texts, const QLocale& locale);
