// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/PlanInput.h"

#include <QLocale>
#include <optional>

#include "calc/CalcTexts.h"
#include "calc/TextConversion.h"
#include "plan/Quality.h"
#include "ui/plan/PlanTexts.h"

namespace texts = plan_texts;

namespace {

template <class Value>
using Read = std::variant<Value, FieldFault>;

FieldFault Message(const char* text, PlanField field) { return {BoxKind::Message, QString::fromUtf8(text), field}; }

// The field's name as its caption reads, without the accelerator mark and the colon.
QString FieldName(const char* caption) {
    QString name = QString::fromUtf8(caption).remove('&');
    if (name.endsWith(':')) name.chop(1);
    return name.trimmed();
}

// What was typed, cut short where it would fill the box.
QString Shortened(const QString& text) {
    if (text.size() <= texts::kShownInput) return text;
    return text.left(texts::kShownInput) + QString::fromUtf8("…");
}

// The calculator's reading of a whole number, as every field of the window reads it.
Read<std::int64_t> ReadCount(const QString& text, const char* emptyText, const char* caption, PlanField field) {
    if (text.isEmpty()) return Message(emptyText, field);
    const auto value = IntegerFromText(text.toStdString());
    if (value) return std::int64_t{*value};
    const std::int64_t lowest = field == PlanField::Acceptance ? 0 : 1;
    const QLocale german(QLocale::German, QLocale::Germany);
    return FieldFault{
        BoxKind::Error,
        QString::fromUtf8(texts::kNotACount)
            .arg(FieldName(caption), german.toString(lowest), german.toString(kMaxPlanCount), Shortened(text)),
        field};
}

// A real number, rounded once from its digits to the nearest double (percent fields: of the
// typed value / 100), so that p N is the exact product of the typed decimal.
Read<double> ReadReal(const QString& text, const QLocale& locale, const char* emptyText, const char* caption,
                      PlanField field) {
    if (text.isEmpty()) return Message(emptyText, field);
    const bool percent = field == PlanField::Aql || field == PlanField::Lq;
    const auto value = DecimalFromText(text.toStdString(), locale.decimalPoint().toStdString(), percent ? -2 : 0);
    if (value) return *value;
    return FieldFault{BoxKind::Error,
                      QString::fromUtf8(texts::kNotAReal)
                          .arg(FieldName(caption),
                               QString::fromUtf8(percent ? texts::kPercentRange : texts::kRiskRange), Shortened(text)),
                      field};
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

// AQL, α, LQ and β in the window's order, then their checks.
std::optional<FieldFault> ReadQualities(const PlanFieldTexts& t, const QLocale& locale, PlanInput& input) {
    std::optional<FieldFault> fault;
    if (Failed(ReadReal(t.aql, locale, texts::kAqlEmpty, texts::kAqlCaption, PlanField::Aql), input.aql, fault) ||
        Failed(ReadReal(t.alpha, locale, texts::kAlphaEmpty, texts::kAlphaCaption, PlanField::Alpha), input.alpha,
               fault) ||
        Failed(ReadReal(t.lq, locale, texts::kLqEmpty, texts::kLqCaption, PlanField::Lq), input.lq, fault) ||
        Failed(ReadReal(t.beta, locale, texts::kBetaEmpty, texts::kBetaCaption, PlanField::Beta), input.beta, fault))
        return fault;
    return QualityFaultMessage(CheckQualities(input.aql, input.alpha, input.lq, input.beta));
}

}  // namespace

// A typed lot that the model does not need is used for AOQ and ATI where it can be (N >= n);
// the characteristic never waits for it.
std::variant<PlanInput, FieldFault> CheckPlanFields(const PlanFieldTexts& t, const QLocale& locale) {
    PlanInput input{{t.model, 0, 0, 0}, false, 0, 0, 0, 0};
    std::optional<FieldFault> fault;
    input.hasLot = !t.lot.isEmpty() || ModelNeedsLot(t.model);
    if (input.hasLot &&
        Failed(ReadCount(t.lot, texts::kLotEmpty, texts::kLotCaption, PlanField::Lot), input.plan.lot, fault))
        return *fault;
    if (Failed(ReadCount(t.n, texts::kSampleEmpty, texts::kSampleCaption, PlanField::Sample), input.plan.n, fault))
        return *fault;
    if (Failed(ReadCount(t.c, texts::kAcceptanceEmpty, texts::kAcceptanceCaption, PlanField::Acceptance), input.plan.c,
               fault))
        return *fault;
    if (auto planFault = PlanFaultMessage(CheckPlan(input.plan, ModelNeedsLot(t.model)))) return *planFault;
    if (auto qualityFault = ReadQualities(t, locale, input)) return *qualityFault;
    return input;
}

// Only what the search uses: the qualities, the risks, and in the hypergeometric model N.
std::variant<PlanInput, FieldFault> CheckSearchFields(const PlanFieldTexts& t, const QLocale& locale) {
    PlanInput input{{t.model, 0, 0, 0}, false, 0, 0, 0, 0};
    std::optional<FieldFault> fault;
    input.hasLot = ModelNeedsLot(t.model);
    if (input.hasLot &&
        Failed(ReadCount(t.lot, texts::kLotEmpty, texts::kLotCaption, PlanField::Lot), input.plan.lot, fault))
        return *fault;
    if (auto qualityFault = ReadQualities(t, locale, input)) return *qualityFault;
    if (auto searchFault = QualityFaultMessage(
            CheckSearchInput(input.plan.model, input.plan.lot, input.aql, input.alpha, input.lq, input.beta)))
        return *searchFault;
    return input;
}
