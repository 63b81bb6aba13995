// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/CommonTexts.h"
#include "ui/plan/PlanTexts.h"

// Every text of the tabs "Sequenzplan" and "Sequenzprüfung", defined once.
namespace sequential_texts {

// ---- "Sequenzplan" ----
inline constexpr char kPlanTitle[] = "Sequenzplan";
inline constexpr char kH1Caption[] = "h1:";
inline constexpr char kH2Caption[] = "h2:";
inline constexpr char kSCaption[] = "s:";
inline constexpr char kTruncationCaption[] = "Abbruch nach n_t:";
using plan_texts::kSingleCaption;
inline constexpr char kLAqlCaption[] = "L(AQL) exakt:";
inline constexpr char kLLqCaption[] = "L(LQ) exakt:";
inline constexpr char kAsnAqlCaption[] = "ASN(AQL):";
inline constexpr char kAsnLqCaption[] = "ASN(LQ):";
using plan_texts::kSinglePlan;
inline constexpr char kDoubleCaption[] = "Doppelplan:";
inline constexpr char kNoDouble[] = "keiner bis n1 + n2 = %1";
inline constexpr char kDoubleLegend[] = "Doppelplan (n2 = n1)";
inline constexpr char kAsnPair[] = "%1 / %2";
inline constexpr char kRule[] =
    "Nach n Einheiten mit d fehlerhaften: annehmen bei d ≤ −h1 + s·n, zurückweisen bei d ≥ h2 + s·n, sonst "
    "weiterprüfen. Abbruch nach n_t = 3 · n des Einfachplans gleichen Schutzes: dann annehmen bei "
    "d ≤ s·n_t + (h2 − h1)/2, sonst zurückweisen. Exakt: Summe über alle Pfade des abgebrochenen Tests; "
    "Wald: seine Näherungen ohne Abbruch und Überschießen. ASN: exakt / Wald.";
inline constexpr char kComputing[] = "wird berechnet …";
inline constexpr char kNoPlan[] = "Ohne gültige Eingaben kein Sequenzplan.";
inline constexpr char kRisksTooLarge[] = "Für einen Sequenzplan müssen α + β kleiner als 1 sein.";
inline constexpr char kSingleTooLarge[] =
    "Der Einfachplan gleichen Schutzes bräuchte mehr als %1 Einheiten; so lange Sequenzpläne rechnet das "
    "Programm nicht.";
// The table's columns after p: L and the ASN, exact and by Wald.
inline constexpr const char* kTableColumns[] = {"L(p) exakt", "L(p) Wald", "ASN exakt", "ASN Wald"};
using plan_texts::kAsnAxis;
using plan_texts::kSymbolAsn;
inline constexpr char kExactLegend[] = "exakt";
inline constexpr char kWaldLegend[] = "Wald";
using plan_texts::kSingleLegend;
inline constexpr char kOcChartName[] = "Annahmekennlinie des Sequenzplans, exakt und nach Wald";
inline constexpr char kAsnChartName[] = "Mittlerer Stichprobenumfang des Sequenzplans, exakt und nach Wald";
inline constexpr char kPlanDescription[] =
    "Sequenzplan h1 = %1, h2 = %2, s = %3, Abbruch nach %4; bei AQL L = %5 und ASN %6, bei LQ L = %7 und ASN %8; "
    "der Einfachplan prüft %9 Einheiten.";
// Told a screen reader once the exact values have come: the lines, then L and the ASN at AQL
// and at LQ, exact and by Wald.
inline constexpr char kPlanSpoken[] =
    "Sequenzplan h1 = %1, h2 = %2, s = %3. Bei AQL: L = %4 exakt, %5 nach Wald; ASN %6 exakt, %7 nach Wald. "
    "Bei LQ: L = %8 exakt, %9 nach Wald; ASN %10 exakt, %11 nach Wald.";

// ---- "Sequenzprüfung" ----
inline constexpr char kUrnTitle[] = "Sequenzprüfung";
inline constexpr char kColourCaption[] = "Fehlerhafte Farbe:";
inline constexpr char kKindCaption[] = "Ziehen:";
using common_texts::kSeedCaption;
inline constexpr char kTestsCaption[] = "Anzahl der Prüfungen:";
// Mnemonics: letters the window's fields leave free, or the series' own, which is never shown at once.
inline constexpr char kBallText[] = "Nächste &Kugel";
inline constexpr char kRunText[] = "Ablau&f";
inline constexpr char kHaltText[] = "Ablau&f anhalten";
inline constexpr char kNewText[] = "Neu&e Prüfung";
inline constexpr char kSeriesText[] = "Se&rie";
inline constexpr char kDefaultSeed[] = "1";
inline constexpr char kDefaultTests[] = "10000";
inline constexpr char kDecisionCaption[] = "Entscheidung:";
inline constexpr char kShareCaption[] = "Anteil angenommen / L(p) exakt:";
inline constexpr char kMeanCaption[] = "Mittlere Kugelzahl / ASN exakt:";
inline constexpr char kOpen[] = "Noch offen nach %1 Kugeln, %2 fehlerhafte.";
inline constexpr char kNotStarted[] = "Noch keine Kugel gezogen.";
inline constexpr char kAccepted[] = "Angenommen nach %1 Kugeln, %2 fehlerhafte.";
inline constexpr char kRejected[] = "Zurückgewiesen nach %1 Kugeln, %2 fehlerhafte.";
// After a ball drawn by hand: its number, its colour, then the decision so far.
inline constexpr char kBall[] = "Kugel %1: %2. %3";
inline constexpr char kSeriesDone[] =
    "Serie von %1 Prüfungen: Anteil angenommen %2 (L(p) = %3), mittlere Kugelzahl %4 "
    "(ASN %5).";
inline constexpr char kPair[] = "%1 / %2";
using plan_texts::kAskSeed;
inline constexpr char kAskTests[] = "Bitte für die Anzahl der Prüfungen eine ganze Zahl von 1 bis %1 eingeben.";
inline constexpr char kPathAxis[] = "Gezogene Kugeln n";
inline constexpr char kDefectivesAxis[] = "Fehlerhafte d";
inline constexpr char kAcceptLine[] = "Annahmegerade";
inline constexpr char kRejectLine[] = "Rückweisungsgerade";
inline constexpr char kPathName[] = "Pfad der Sequenzprüfung";
// The table of the test ball by ball: the lines' heights at each n, the decision after it.
inline constexpr const char* kPathColumns[] = {"Kugel n",       "fehlerhaft",         "Fehlerhafte d",
                                               "Annahmegerade", "Rückweisungsgerade", "Entscheidung"};
inline constexpr char kDefectiveBall[] = "ja";
inline constexpr char kGoodBall[] = "nein";
inline constexpr char kGoOn[] = "weiterprüfen";
inline constexpr char kAcceptStep[] = "annehmen";
inline constexpr char kRejectStep[] = "zurückweisen";
// The table after a series: each quantity as the series found it and exactly.
inline constexpr const char* kSeriesColumns[] = {"Größe", "Serie", "exakt"};
inline constexpr char kTestsRow[] = "Prüfungen";
inline constexpr char kAcceptedRow[] = "angenommen";
inline constexpr char kShareRow[] = "Anteil angenommen / L(p)";
inline constexpr char kMeanRow[] = "Mittlere Kugelzahl / ASN";
inline constexpr char kSpreadRow[] = "Standardabweichung der Kugelzahl";

}  // namespace sequential_texts
