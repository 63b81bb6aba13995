// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/CalculatorPanels.h"

#include "calc/CalcTexts.h"
#include "calc/PageValues.h"
#include "calc/TextConversion.h"

namespace texts = calc_texts;

namespace {

// Callers have to name Field, since the text gives nothing to deduce it from. The empty optional
// leaves the panel's inputs as typed.
template <class Field>
PanelReport<Field> Message(std::string_view text) {
    return {BoxKind::Message, std::string(text), std::nullopt};
}

// Field is deduced from the argument here. The report only names the field to empty; nothing is
// changed at this point.
template <class Field>
PanelReport<Field> MessageEmptying(std::string_view text, Field field) {
    return {BoxKind::Message, std::string(text), field};
}

template <class Field>
PanelReport<Field> ErrorBox(std::string text) {
    return {BoxKind::Error, std::move(text), std::nullopt};
}

// Runs the calculation inside a busy scope and turns its outcome into one of the three panel
// results: a stop, an error box or the two texts.
template <class Field, class Calculation>
PanelOutcome<Field> Calculate(BusyFeedback& busy, std::string_view decimalSeparator, Calculation calculation) {
    // Declared outside the try block so that it outlives the busy scope, which closes before any
    // text is made.
    PageOutcome outcome;
    try {
        BusyScope scope(busy);
        outcome = calculation(LongWork(busy));
    } catch (const CalculationStopped&) {
        return PanelStopped{};
    }
    // The fault is tested first, so values that come with an error are never formatted.
    if (outcome.error) return ErrorBox<Field>(std::string(texts::FloatErrorText(*outcome.error)));
    return PanelResults{ResultText(outcome.values.single, decimalSeparator),
                        ResultText(outcome.values.cumulative, decimalSeparator)};
}

}  // namespace

// The first failing check returns, so one box appears per run. n comes first because k is later
// compared with it.
PanelOutcome<BinomField> RunBinomialPanel(const BinomTexts& t, std::string_view decimalSeparator, BusyFeedback& busy) {
    using F = BinomField;
    if (t.n.empty()) return Message<F>(texts::kLosumfangEmpty);
    const auto n = IntegerFromText(t.n);
    if (!n) return ErrorBox<F>(texts::NotAnIntegerText(t.n));
    if (*n < 1) return MessageEmptying(texts::kLosumfangBelowOne, F::Los);

    if (t.p.empty()) return MessageEmptying(texts::kFehlEmpty, F::Fehl);
    const auto extended = RealFromText(t.p, decimalSeparator);
    if (!extended) return ErrorBox<F>(texts::NotARealText(t.p));
    // The range check below sees the rounded double, so a text just under 1 that rounds to 1 is
    // refused.
    const auto p = RoundToDouble(*extended);
    if (!p) return ErrorBox<F>(std::string(texts::kOverflow));
    // Written as a negated conjunction so that a NaN would be refused too.
    if (!(*p > 0 && *p < 1)) return MessageEmptying(texts::kFehlOutOfRange, F::Fehl);

    if (t.k.empty()) return Message<F>(texts::kKEmpty);
    const auto k = IntegerFromText(t.k);
    if (!k) return ErrorBox<F>(texts::NotAnIntegerText(t.k));
    // Equality passes: with n = 1000, k = 1000 goes on and 1001 is refused.
    if (*k > *n) return MessageEmptying(texts::kKAboveLos, F::K);
    if (*k < 0) return MessageEmptying(texts::kKNegative, F::K);

    return Calculate<F>(busy, decimalSeparator, [&](LongWork work) { return BinomialPageValues(*n, *k, *p, work); });
}

// N is settled first, since n and M are both compared with it.
PanelOutcome<HypField> RunHypergeometricPanel(const HypTexts& t, std::string_view decimalSeparator,
                                              BusyFeedback& busy) {
    using F = HypField;
    if (t.N.empty()) return Message<F>(texts::kLosumfangEmpty);
    const auto N = IntegerFromText(t.N);
    if (!N) return ErrorBox<F>(texts::NotAnIntegerText(t.N));
    if (*N < 1) return MessageEmptying(texts::kLosumfangBelowOne, F::Los);

    if (t.n.empty()) return Message<F>(texts::kStichEmpty);
    const auto n = IntegerFromText(t.n);
    if (!n) return ErrorBox<F>(texts::NotAnIntegerText(t.n));
    if (*n < 1) return MessageEmptying(texts::kStichBelowOne, F::Stich);
    if (*n >= *N) return MessageEmptying(texts::kStichNotBelowLos, F::Stich);

    if (t.M.empty()) return Message<F>(texts::kAnzLosEmpty);
    const auto M = IntegerFromText(t.M);
    if (!M) return ErrorBox<F>(texts::NotAnIntegerText(t.M));
    if (*M < 1) return MessageEmptying(texts::kAnzLosBelowOne, F::AnzLos);
    if (*M >= *N) return MessageEmptying(texts::kAnzLosNotBelowLos, F::AnzLos);

    if (t.m.empty()) return Message<F>(texts::kAnzStichEmpty);
    const auto m = IntegerFromText(t.m);
    if (!m) return ErrorBox<F>(texts::NotAnIntegerText(t.m));
    if (*m < 0) return MessageEmptying(texts::kAnzStichNegative, F::AnzStich);
    // m is bounded by n alone: N = 10000, n = 1000, M = 100, m = 200 passes every check and
    // reaches the calculation.
    if (*m > *n) return MessageEmptying(texts::kAnzStichAboveStich, F::AnzStich);

    return Calculate<F>(busy, decimalSeparator,
                        [&](LongWork work) { return HypergeometricPageValues(*N, *n, *M, *m, work); });
}

std::string InitialFehlText(std::string_view decimalSeparator) { return texts::Joined({"0", decimalSeparator, "01"}); }

// The initialisers follow the member order n, p, k; all are strings, so a swap would still
// compile.
BinomTexts InitialBinomTexts(std::string_view decimalSeparator) {
    return {std::string(texts::kInitialBinLos), InitialFehlText(decimalSeparator), std::string(texts::kInitialBinK)};
}

// Member order N, n, M, m. These are whole numbers, so no separator is needed.
HypTexts InitialHypTexts() {
    return {std::string(texts::kInitialHypLos), std::string(texts::kInitialHypStich),
            std::string(texts::kInitialHypAnzLos), std::string(texts::kInitialHypAnzStich)};
}
