// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/PlanInput.h"

#include <optional>

#include "calc/CalcTexts.h"
#include "calc/TextConversion.h"
#include "ui/plan/PlanTexts.h"

namespace texts = plan_texts;

namespace {

template <class Value>
using Read = std::variant<Value, FieldFault>;

FieldFault Message(const char* text, PlanField field) { return {BoxKind::Message, QString::fromUtf8(text), field}; }

Read<std::int64_t> ReadCount(const QString& text, const char* emptyText, PlanField field) {
    if (text.isEmpty()) return Message(emptyText, field);
    const std::string utf8 = text.toStdString();
    const auto value = IntegerFromText(utf8);
    if (!value) return FieldFault{BoxKind::Error, QString::fromStdString(calc_texts::NotAnIntegerText(utf8)), field};
    return std::int64_t{*value};
}

// The calculator's reading of a real number, then scaled: percent fields by 1/100.
Read<double> ReadReal(const QString& text, const QString& separator, const char* emptyText, PlanField field,
                      double scale) {
    if (text.isEmpty()) return Message(emptyText, field);
    const std::string utf8 = text.toStdString();
    const auto extended = RealFromText(utf8, separator.toStdString());
    if (!extended) return FieldFault{BoxKind::Error, QString::fromStdString(calc_texts::NotARealText(utf8)), field};
    const auto value = RoundToDouble(*extended);
    if (!value) return FieldFault{BoxKind::Error, QString::fromUtf8(calc_texts::kOverflow.data()), field};
    return *value / scale;
}

std::optional<FieldFault> PlanFaultMessage(PlanFault fault) {
    using F = PlanFault;
    switch (fault) {
    case F::None: return std::nullopt;
    case F::SampleBelowOne: return Message(texts::kSampleBelowOne, PlanField::Sample);
    case F::SampleTooLarge: return Message(texts::kSampleTooLarge, PlanField::Sample);
    case F::AcceptanceNegative: return Message(texts::kAcceptanceNegative, PlanField::Acceptance);
    case F::AcceptanceNotBelowSample: return Message(texts::kAcceptanceNotBelowSample, PlanField::Acceptance);
    case F::LotBelowSample: return Message(texts::kLotBelowSample, PlanField::Lot);
    case F::LotTooLarge: return Message(texts::kLotTooLarge, PlanField::Lot);
    }
    return std::nullopt;
}

std::optional<FieldFault> QualityFaultMessage(SearchFault fault) {
    using F = SearchFault;
    switch (fault) {
    case F::None: return std::nullopt;
    case F::LotOutOfRange: return Message(texts::kSearchLotOutOfRange, PlanField::Lot);
    case F::AqlOutOfRange: return Message(texts::kAqlOutOfRange, PlanField::Aql);
    case F::LqOutOfRange: return Message(texts::kLqOutOfRange, PlanField::Lq);
    case F::LqNotAboveAql: return Message(texts::kLqNotAboveAql, PlanField::Lq);
    case F::AlphaOutOfRange: return Message(texts::kAlphaOutOfRange, PlanField::Alpha);
    case F::BetaOutOfRange: return Message(texts::kBetaOutOfRange, PlanField::Beta);
    }
    return std::nullopt;
}

// The first fault of a chain of reads; each read stores its value on success.
template <class Value>
bool Failed(Read<Value> read, Value& value, std::optional<FieldFault>& fault) {
    if (auto* f = std::get_if<FieldFault>(&read)) {
        fault = *f;
        return true;
    }
    value = std::get<Value>(read);
    return false;
}

}  // namespace

std::variant<PlanInput, FieldFault> CheckPlanFields(const PlanFieldTexts& t, const QString& separator) {
    PlanInput input{{t.model, 0, 0, 0}, false, 0, 0, 0, 0};
    std::optional<FieldFault> fault;
    input.hasLot = !t.lot.isEmpty() || ModelNeedsLot(t.model);
    if (input.hasLot && Failed(ReadCount(t.lot, texts::kLotEmpty, PlanField::Lot), input.plan.lot, fault))
        return *fault;
    if (Failed(ReadCount(t.n, texts::kSampleEmpty, PlanField::Sample), input.plan.n, fault)) return *fault;
    if (Failed(ReadCount(t.c, texts::kAcceptanceEmpty, PlanField::Acceptance), input.plan.c, fault)) return *fault;
    if (auto planFault = PlanFaultMessage(CheckPlan(input.plan, input.hasLot))) return *planFault;

    if (Failed(ReadReal(t.aql, separator, texts::kAqlEmpty, PlanField::Aql, 100), input.aql, fault) ||
        Failed(ReadReal(t.alpha, separator, texts::kAlphaEmpty, PlanField::Alpha, 1), input.alpha, fault) ||
        Failed(ReadReal(t.lq, separator, texts::kLqEmpty, PlanField::Lq, 100), input.lq, fault) ||
        Failed(ReadReal(t.beta, separator, texts::kBetaEmpty, PlanField::Beta, 1), input.beta, fault))
        return *fault;
    // The lot's own check is the plan's; a binomial model never asks for more.
    const auto qualities = CheckQualities(input.aql, input.alpha, input.lq, input.beta);
    if (auto qualityFault = QualityFaultMessage(qualities)) return *qualityFault;
    return input;
}

std::optional<FieldFault> CheckSearch(const PlanInput& input) {
    return QualityFaultMessage(
        CheckSearchInput(input.plan.model, input.plan.lot, input.aql, input.alpha, input.lq, input.beta));
}
