// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/plan/PlanTexts.h"

// The texts of the tabs "Pläne im Vergleich" and "Doppelplan", in UTF-8.
namespace double_texts {

// ---- Pläne im Vergleich ----
inline constexpr char kCompareTitle[] = "Pläne im Vergleich";
inline constexpr char kRemember[] = "Plan mer&ken";
inline constexpr char kRemove[] = "Entfer&nen";
inline constexpr char kListName[] = "Gemerkte Pläne";
inline constexpr char kPlanName[] = "n = %1, c = %2";
inline constexpr char kDoublePlanName[] = "n1 = %1, c1 = %2, r1 = %3, n2 = %4, c2 = %5";
// Takes the plan the tab "Doppelplan" shows.
inline constexpr char kRememberDouble[] = "Dopp&elplan merken";
inline constexpr char kCompareChartName[] = "Annahmekennlinien der gemerkten Pläne";
inline constexpr char kCompareEmpty[] =
    "Noch kein Plan gemerkt: „Plan merken“ nimmt den Plan der Felder auf, „Doppelplan merken“ den des Tabs "
    "„Doppelplan“.";
inline constexpr char kCompareNoQualities[] = "Die Felder des Plans enthalten einen Fehler.";
inline constexpr char kListFull[] = "Es sind schon vier Pläne gemerkt; entfernen Sie erst einen.";
inline constexpr char kAlreadyListed[] = "Der Plan %1 ist schon gemerkt.";
inline constexpr char kRemembered[] = "Plan %1 gemerkt; %2 Pläne im Vergleich.";
inline constexpr char kRemoved[] = "Plan %1 entfernt; %2 Pläne im Vergleich.";
// A double plan's ASN is the one at the AQL.
inline constexpr char kCompareHeader[][16] = {"Plan", "L(AQL)", "α", "L(LQ)", "β", "AOQL in %", "ASN"};
inline constexpr char kNoLot[] = "–";
inline constexpr char kTableName[] = "Kennzahlen der gemerkten Pläne";

// ---- Doppelplan ----
inline constexpr char kDoubleTitle[] = "Doppelplan";
inline constexpr char kN1Caption[] = "n1:";
inline constexpr char kC1Caption[] = "c1:";
inline constexpr char kR1Caption[] = "r1:";
inline constexpr char kN2Caption[] = "n2:";
inline constexpr char kC2Caption[] = "c2:";
inline constexpr char kDefaultN1[] = "57";
inline constexpr char kDefaultC1[] = "0";
inline constexpr char kDefaultR1[] = "4";
inline constexpr char kDefaultN2[] = "57";
inline constexpr char kDefaultC2[] = "3";
inline constexpr char kShapeCaption[] = "Suche mit:";
inline constexpr char kSameSize[] = "n2 = n1";
inline constexpr char kTwiceSize[] = "n2 = 2·n1";
inline constexpr char kSearch[] = "Doppelplan suc&hen";
using plan_texts::kLAqlCaption;
using plan_texts::kLLqCaption;
inline constexpr char kAsnAqlCaption[] = "ASN(AQL) =";
inline constexpr char kLargestAsnCaption[] = "größter ASN =";
using plan_texts::kSingleCaption;
using plan_texts::kSinglePlan;
inline constexpr char kNoSingle[] = "keiner bis n = %1";
inline constexpr char kRule[] =
    "Annahme bei d1 ≤ c1, Ablehnung bei d1 ≥ r1, sonst zweite Stichprobe und Annahme bei d1 + d2 ≤ c2. "
    "„Doppelplan suchen“ wählt unter den Plänen mit n2 = n1 (oder n2 = 2·n1), r1 = c2 + 1, "
    "0 ≤ c1 < c2 ≤ n1 und n1 + n2 ≤ %1 (und ≤ N), die 1 − L(AQL) ≤ α und L(LQ) ≤ β einhalten, den mit dem "
    "kleinsten größten ASN; bei Gleichstand (auf 10⁻⁹) den mit kleinerem n1, dann kleinerem c2.";
inline constexpr char kFaults[][120] = {
    "",
    "n1 muss mindestens 1 sein.",
    "n2 muss mindestens 1 sein.",
    "n1 + n2 darf höchstens %1 sein.",
    "c1 darf nicht negativ sein.",
    "r1 muss größer als c1 sein.",
    "r1 darf höchstens n1 + 1 sein.",
    "c2 darf nicht kleiner als c1 sein.",
    "c2 muss kleiner als n1 + n2 sein.",
    "Der Losumfang N muss mindestens n1 + n2 sein.",
    "Der Losumfang N ist zu groß.",
};
inline constexpr char kNotWhole[] = "%1 ist keine ganze Zahl: %2";
inline constexpr char kSearching[] = "Die Suche nach dem Doppelplan läuft …";
inline constexpr char kFound[] =
    "Doppelplan gefunden: n1 = %1, c1 = %2, r1 = %3, n2 = %4, c2 = %5; größter ASN %6 (Einfachplan n = %7).";
inline constexpr char kNotFound[] = "Kein Doppelplan bis n1 + n2 = %1 hält beide Risiken ein.";
inline constexpr char kSearchNeedsInput[] = "Für die Suche brauchen die Felder des Plans gültige Werte.";
inline constexpr char kValuesSpoken[] = "Doppelplan: L(AQL) = %1, L(LQ) = %2, ASN(AQL) = %3.";
// The four charts share the tab, so their upright axis titles get the height of a quarter.
inline constexpr char kShortAcceptanceAxis[] = "Annahme L(p)";
inline constexpr char kShortAsnAxis[] = "Stichprobenumfang ASN";
using plan_texts::kSymbolAsn;
using plan_texts::kSymbolAti;
inline constexpr char kDoubleLegend[] = "Doppelplan";
inline constexpr char kSingleLegend[] = "Einfachplan n = %1, c = %2";
inline constexpr char kAsnChartName[] = "Mittlerer Stichprobenumfang";
inline constexpr char kDoubleHeader[][16] = {"p in %", "L(p)", "ASN", "AOQ in %", "ATI"};

// ---- Geringster Prüfaufwand ----
inline constexpr char kRectifyingTitle[] = "Geringster Prüfaufwand";
inline constexpr char kAverageCaption[] = "Prozessdurchschnitt p̄ in %:";
inline constexpr char kDefaultAverage[] = "1";
inline constexpr char kGoalCaption[] = "Einzuhalten:";
inline constexpr char kGoalTolerance[] = "Rückweisegrenze: L(LQ) ≤ β";
inline constexpr char kGoalOutgoing[] = "Durchschlupfgrenze: AOQL ≤ Grenze";
inline constexpr char kLimitCaption[] = "AOQL-Grenze in %:";
inline constexpr char kDefaultLimit[] = "2";
inline constexpr char kFind[] = "Plan &finden";
inline constexpr char kRectifyingNCaption[] = "n =";
inline constexpr char kRectifyingCCaption[] = "c =";
inline constexpr char kRectifyingAtiCaption[] = "ATI(p̄) =";
inline constexpr char kRectifyingAoqlCaption[] = "AOQL in % =";
inline constexpr char kRectifyingRule[] =
    "Gesucht wird unter allen Plänen 0 ≤ c < n ≤ N mit n ≤ %1, die die gewählte Grenze einhalten, der mit dem "
    "kleinsten mittleren Prüfaufwand ATI beim Prozessdurchschnitt p̄ (bei Gleichstand der mit kleinerem n). "
    "Die klassischen Tabellen nennen einen Plan je Spalte von Losumfängen und Prozessdurchschnitten "
    "(etwa N von 801 bis 1000, p̄ von 0,51 bis 1,00 %); für ein N oder p̄ im Innern einer Spalte kann der "
    "genaue Plan daher ein Nachbar des Tabellenplans sein.";
inline constexpr char kRectifyingNeedsLot[] = "Die Suche braucht einen Losumfang N.";
inline constexpr char kRectifyingFaults[][100] = {
    "",
    "Der Losumfang N liegt außerhalb des Bereichs.",
    "Der Prozessdurchschnitt muss mindestens 0 und kleiner als 100 % sein.",
    "LQ muss zwischen 0 und 100 % liegen.",
    "β muss zwischen 0 und 1 liegen.",
    "Die AOQL-Grenze muss zwischen 0 und 100 % liegen.",
    "Der Prozessdurchschnitt muss kleiner als die gewählte Grenze sein.",
};
inline constexpr char kNotANumber[] = "%1 ist keine Zahl: „%2“";
inline constexpr auto& kRectifyingSearching = plan_texts::kSearching;
inline constexpr char kRectifyingFound[] = "Geringster Prüfaufwand: n = %1, c = %2, ATI = %3, AOQL = %4 %.";
inline constexpr char kRectifyingNone[] = "Kein Plan bis n = %1 hält die Grenze ein.";

}  // namespace double_texts
