// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/CommonTexts.h"

// Every text of the window "Prüfplan", defined once: captions, messages, read-outs, the
// sentences for screen readers and the export's headers.
namespace plan_texts {

// The texts its files and dialogs share with the views inside it.
inline constexpr auto& kWindowTitle = common_texts::kPlanWindowTitle;
using common_texts::kNotWritten;
using common_texts::kPictureFilters;
using common_texts::kTableFilter;
using common_texts::kUnknownType;

// ---- the plan and the qualities ----
inline constexpr char kPlanGroup[] = "Prüfplan";
inline constexpr char kQualitiesGroup[] = "Qualitäten und Risiken";
inline constexpr char kModelCaption[] = "&Modell:";
inline constexpr char kBinomialModel[] = "Binomialverteilung";
inline constexpr char kHypergeometricModel[] = "Hypergeometrische Verteilung";
inline constexpr char kPoissonModel[] = "Poisson-Näherung";
inline constexpr char kLotCaption[] = "&Losumfang N:";
inline constexpr char kSampleCaption[] = "Stichproben&umfang n:";
inline constexpr char kAcceptanceCaption[] = "Annahme&zahl c:";
inline constexpr char kAqlCaption[] = "&AQL in %:";
inline constexpr char kAlphaCaption[] = "L&ieferantenrisiko α:";
inline constexpr char kLqCaption[] = "L&Q in %:";
inline constexpr char kBetaCaption[] = "Abnehmerrisik&o β:";
inline constexpr char kSearchText[] = "Plan &suchen";
inline constexpr char kCancelSearchText[] = "Suche abb&rechen";
inline constexpr char kCompareText[] = "Andere Modelle zum &Vergleich";

// Defaults, written with a comma; the fields show them with the user's separator.
inline constexpr char kDefaultAql[] = "1";
inline constexpr char kDefaultAlpha[] = "0,05";
inline constexpr char kDefaultLq[] = "6";
inline constexpr char kDefaultBeta[] = "0,10";

// Beside AQL and LQ in the hypergeometric model: the lot's defectives at that quality.
inline constexpr char kDefectivesExact[] = "M = %1";
inline constexpr char kDefectivesRounded[] = "p·N = %1 ist keine ganze Zahl: M = %2";
inline constexpr char kMarkedQuality[] = "Markierte Qualität: p = %1 %";

// ---- the risks ----
inline constexpr char kLAqlCaption[] = "L(AQL) =";
inline constexpr char kLLqCaption[] = "L(LQ) =";
inline constexpr char kActualAlpha[] = "tatsächliches α = 1 − L(AQL) = %1";
inline constexpr char kActualBeta[] = "tatsächliches β = L(LQ) = %1";
inline constexpr char kMeetsBoth[] = "Der Plan hält beide Risiken ein.";
inline constexpr char kAlphaTooLarge[] = "Das Lieferantenrisiko ist zu groß: α = %1 > %2.";
inline constexpr char kBetaTooLarge[] = "Das Abnehmerrisiko ist zu groß: β = %1 > %2.";
// Told a screen reader after a change: L(AQL), L(LQ) and the verdict.
inline constexpr char kResultsSpoken[] = "L(AQL) = %1, L(LQ) = %2. %3";

// ---- the plan search ----
inline constexpr char kSearching[] = "Die Suche läuft …";
inline constexpr char kFound[] = "Kleinster Plan: n = %1, c = %2 (L(AQL) = %3, L(LQ) = %4).";
inline constexpr char kNoPlanUpToLot[] = "Kein Plan bis n = N = %1 hält beide Risiken ein.";
inline constexpr char kNoPlanUpToLimit[] = "Kein Plan bis n = %1 hält beide Risiken ein.";
inline constexpr char kSearchCancelled[] = "Suche abgebrochen.";

// ---- the views ----
inline constexpr char kViewsName[] = "Ansichten";
// The part of the window that scrolls where the screen is too small for it.
inline constexpr char kScrollName[] = "Eingaben und Ansichten";
inline constexpr char kOcTab[] = "Kennlinie";
inline constexpr char kRectifyingTab[] = "Durchschlupf und Prüfaufwand";
inline constexpr char kQualityAxis[] = "Fehleranteil p in %";
inline constexpr char kAcceptanceAxis[] = "Annahmewahrscheinlichkeit L(p)";
inline constexpr char kAoqAxis[] = "Durchschlupf AOQ in %";
inline constexpr char kAtiAxis[] = "Mittlerer Prüfaufwand ATI";
inline constexpr char kOcChartName[] = "Annahmekennlinie";
inline constexpr char kAoqChartName[] = "Durchschlupf";
inline constexpr char kAtiChartName[] = "Prüfaufwand";
inline constexpr char kAlphaMark[] = "α = %1";
inline constexpr char kBetaMark[] = "β = %1";
inline constexpr char kAqlMark[] = "AQL";
inline constexpr char kLqMark[] = "LQ";
inline constexpr char kMarkedMark[] = "p = %1 %: L = %2";
inline constexpr char kAoqlMark[] = "AOQL = %1 % bei p = %2 %";
inline constexpr char kNeedsLot[] = "Durchschlupf und Prüfaufwand brauchen einen Losumfang N ≥ n.";
inline constexpr char kReadout[] = "p = %1 %   %2 = %3";
inline constexpr char kReadoutName[] = "Ablesung";
inline constexpr char kSymbolL[] = "L(p)";
inline constexpr char kSymbolAoq[] = "AOQ in %";
inline constexpr char kSymbolAti[] = "ATI";
// What several tabs show of the plans beside a single plan: its caption and text, the ASN axis and
// symbol, a single plan's legend.
inline constexpr char kSingleCaption[] = "Einfachplan:";
inline constexpr char kSinglePlan[] = "n = %1, c = %2";
inline constexpr char kAsnAxis[] = "Mittlerer Stichprobenumfang ASN";
inline constexpr char kSymbolAsn[] = "ASN";
inline constexpr char kSingleLegend[] = "Einfachplan n = %1";
// A simulation's seed of 64 bits that does not read.
inline constexpr char kAskSeed[] = "Bitte als Startwert eine ganze Zahl von 0 bis 18446744073709551615 eingeben.";
inline constexpr char kOcDescription[] =
    "Prüfplan n = %1, c = %2, %3: bei AQL %4 % ist α = %5 (verlangt höchstens %6), bei LQ %7 % ist β = %8 "
    "(verlangt höchstens %9).";
// The rectifying tab's largest AOQ with its quality, and how AOQ is worked out in each model.
inline constexpr char kAoqlCaption[] = "AOQL =";
inline constexpr char kAoqlValue[] = "%1 % bei p = %2 %";
inline constexpr char kAoqFormulas[] =
    "AOQ im hypergeometrischen Modell: Σ (M − x)·h(x) / N über x ≤ c, denn ein angenommenes Los behält die "
    "M − x fehlerhaften Einheiten, die die Stichprobe nicht enthielt; im Binomial- und Poisson-Modell "
    "p·L(p)·(N − n)/N. Zurückgewiesene Lose werden ganz sortiert.";
// Where the Poisson model is far from the binomial one it stands for.
inline constexpr char kPoissonFar[] =
    "Hinweis: Das Poisson-Modell weicht hier um bis zu %1 von der Binomialverteilung ab (bei p = %2 %); "
    "es nähert sie nur für kleine p und große n.";
// What the search does that the textbook nomogram does not.
inline constexpr char kSearchExplained[] =
    "Das Nomogramm der Lehrbücher liest einen Plan nur ungefähr ab (für AQL 1 %, α 0,05, LQ 6 %, β 0,1: "
    "n = 89, c = 2 mit α = 0,0603); die Suche rechnet jeden Plan exakt nach und findet den kleinsten, der "
    "beide Risiken einhält (dort n = 110, c = 3).";
inline constexpr char kAoqDescription[] =
    "Durchschlupf des Plans n = %1, c = %2 im Los N = %3: AOQL = %4 % bei p = %5 %.";
inline constexpr char kAtiDescription[] =
    "Mittlerer Prüfaufwand des Plans n = %1, c = %2 im Los N = %3, von %1 bis %3.";

// ---- the table ----
inline constexpr char kTableGroup[] = "Wertetabelle";
inline constexpr char kStepCaption[] = "&Werte an:";
inline constexpr char kCurvePoints[] = "Punkte der Kennlinie";
inline constexpr char kStepEntry[] = "Schritt %1 %";
inline constexpr char kQualityColumn[] = "p in %";
inline constexpr char kAcceptanceColumn[] = "L(p)";
inline constexpr char kAoqColumn[] = "AOQ in %";
inline constexpr char kAtiColumn[] = "ATI";

// ---- taking it out ----
inline constexpr char kCopyPicture[] = "&Bild kopieren";
inline constexpr char kCopyTable[] = "&Tabelle kopieren";
inline constexpr char kSavePicture[] = "Bild s&peichern …";
inline constexpr char kSaveTable[] = "Tabelle als &CSV …";
inline constexpr char kPrint[] = "&Drucken …";
inline constexpr char kSavePictureTitle[] = "Kurven speichern";
inline constexpr char kSaveTableTitle[] = "Wertetabelle speichern";
inline constexpr char kPictureFile[] = "Kennlinie.png";
inline constexpr char kTableFile[] = "Wertetabelle.csv";
inline constexpr char kPrintTitle[] = "Prüfplan drucken";

// ---- messages of the checks ----
inline constexpr char kLotEmpty[] = "Bitte den Losumfang N eingeben: das hypergeometrische Modell braucht ihn!";
inline constexpr char kLotBelowSample[] = "Bitte den Losumfang N größer oder gleich dem Stichprobenumfang n wählen!";
inline constexpr char kLotTooLarge[] = "Bitte den Losumfang N höchstens 2147483647 wählen!";
inline constexpr char kSearchLotOutOfRange[] = "Bitte für die Suche einen gültigen Losumfang N wählen!";
inline constexpr char kSampleEmpty[] = "Bitte den Stichprobenumfang n eingeben!";
inline constexpr char kSampleBelowOne[] = "Bitte den Stichprobenumfang n größer oder gleich Eins wählen!";
inline constexpr char kSampleTooLarge[] = "Bitte den Stichprobenumfang n höchstens 2147483647 wählen!";
inline constexpr char kAcceptanceEmpty[] = "Bitte die Annahmezahl c eingeben!";
inline constexpr char kAcceptanceNegative[] = "Bitte die Annahmezahl c größer oder gleich Null wählen!";
inline constexpr char kAcceptanceNotBelowSample[] =
    "Bitte die Annahmezahl c kleiner als den Stichprobenumfang n wählen!";
inline constexpr char kAqlEmpty[] = "Bitte die annehmbare Qualitätsgrenze AQL in % eingeben!";
inline constexpr char kAqlOutOfRange[] = "Bitte AQL größer Null und kleiner 100 % wählen!";
inline constexpr char kAlphaEmpty[] = "Bitte das Lieferantenrisiko α eingeben!";
inline constexpr char kAlphaOutOfRange[] = "Bitte α größer Null und kleiner Eins wählen!";
inline constexpr char kLqEmpty[] = "Bitte die rückzuweisende Qualitätsgrenze LQ in % eingeben!";
inline constexpr char kLqOutOfRange[] = "Bitte LQ größer Null und kleiner 100 % wählen!";
inline constexpr char kLqNotAboveAql[] = "Bitte LQ größer als AQL wählen!";
inline constexpr char kBetaEmpty[] = "Bitte das Abnehmerrisiko β eingeben!";
inline constexpr char kBetaOutOfRange[] = "Bitte β größer Null und kleiner Eins wählen!";
// A text that is no number: the field, what it takes, and the text, cut to kShownInput characters.
inline constexpr char kNotACount[] = "%1: Bitte eine ganze Zahl von %2 bis %3 eingeben („%4“ ist keine).";
inline constexpr char kNotAReal[] = "%1: Bitte eine Zahl %2 eingeben („%3“ ist keine).";
inline constexpr char kPercentRange[] = "größer 0 und kleiner 100";
inline constexpr char kRiskRange[] = "größer 0 und kleiner 1";
inline constexpr int kShownInput = 40;

}  // namespace plan_texts
