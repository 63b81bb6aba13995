// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "calc/FloatError.h"

// Every text the calculator panels show or start with, defined once.
namespace calc_texts {

// Initial field texts; p is built with the locale's separator by InitialFehlText.
inline constexpr std::string_view kInitialBinLos = "1000";
inline constexpr std::string_view kInitialBinK = "20";
inline constexpr std::string_view kInitialHypLos = "10000";
inline constexpr std::string_view kInitialHypStich = "1000";
inline constexpr std::string_view kInitialHypAnzLos = "100";
inline constexpr std::string_view kInitialHypAnzStich = "20";

// Plain messages of the binomial panel, in the order of its checks.
inline constexpr std::string_view kLosumfangEmpty = "Bitte den Losumfang erst eingeben!";
inline constexpr std::string_view kLosumfangBelowOne = "Bitte den Losumfang größer oder gleich Eins wählen!";
inline constexpr std::string_view kFehlEmpty = "Bitte einen Wert für die Fehlerquote eingeben!";
inline constexpr std::string_view kFehlOutOfRange = "Bitte p größer Null und kleiner Eins wählen!";
inline constexpr std::string_view kKEmpty = "Bitte einen Wert für k eingeben!";
inline constexpr std::string_view kKAboveLos = "Bitte k kleiner oder gleich dem Losumfang wählen!";
inline constexpr std::string_view kKNegative = "Bitte k größer Null wählen!";

// Plain messages of the hypergeometric panel that the binomial panel does not share.
inline constexpr std::string_view kStichEmpty = "Bitte den Stichprobenumfang erst eingeben!";
inline constexpr std::string_view kStichBelowOne = "Bitte den Stichprobenumfang größer oder gleich Eins wählen!";
inline constexpr std::string_view kStichNotBelowLos = "Bitte den Stichprobenumfang kleiner dem Losumfang wählen!";
inline constexpr std::string_view kAnzLosEmpty = "Bitte einen Wert für die Anzahl M im Los eingeben!";
inline constexpr std::string_view kAnzLosBelowOne = "Bitte für M einen Wert größer oder gleich Eins wählen!";
inline constexpr std::string_view kAnzLosNotBelowLos = "Bitte für M einen Wert kleiner dem Losumfang wählen!";
inline constexpr std::string_view kAnzStichEmpty = "Bitte einen Wert für die Anzahl m in der Stichprobe eingeben!";
inline constexpr std::string_view kAnzStichNegative = "Bitte für m einen Wert größer oder gleich Null wählen!";
inline constexpr std::string_view kAnzStichAboveStich =
    "Bitte für m einen Wert kleiner oder gleich dem Stichprobenumfang wählen!";

// Error box texts, each with its full stop.
inline constexpr std::string_view kOverflow = "Gleitkommaüberlauf.";
inline constexpr std::string_view kDivisionByZero = "Gleitkommadivision durch Null.";
inline constexpr std::string_view kInvalidOperation = "Ungültige Gleitkommaoperation.";

constexpr std::string_view FloatErrorText(FloatError error) {
    switch (error) {
    case FloatError::Overflow: return kOverflow;
    case FloatError::DivisionByZero: return kDivisionByZero;
    case FloatError::InvalidOperation: return kInvalidOperation;
    }
    return kInvalidOperation;
}

// Texts are put together piece by piece.
inline std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

// The conversion failures quote the field's text as typed.
inline std::string NotAnIntegerText(std::string_view fieldText) {
    return Joined({"'", fieldText, "' ist kein gültiger Integerwert."});
}
inline std::string NotARealText(std::string_view fieldText) {
    return Joined({"'", fieldText, "' ist kein gültiger Gleitkommawert."});
}

}  // namespace calc_texts
