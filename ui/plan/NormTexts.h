// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/CommonTexts.h"
#include "ui/plan/PlanTexts.h"

// Every text of the tabs "Normplan" and "Losfolge", defined once.
namespace norm_texts {

// ---- "Normplan" ----
inline constexpr char kNormTitle[] = "Normplan";
inline constexpr char kLotCaption[] = "Losumfang N:";
inline constexpr char kLevelCaption[] = "Prüfniveau:";
inline constexpr char kAqlCaption[] = "AQL:";
inline constexpr char kSeverityCaption[] = "Prüfschärfe:";
inline constexpr char kKindCaption[] = "Art:";
inline constexpr const char* kLevels[] = {"S-1", "S-2", "S-3", "S-4", "I", "II", "III"};
inline constexpr int kDefaultLevel = 5;  // "II"
inline constexpr const char* kSeverities[] = {"normal", "verschärft", "reduziert"};
inline constexpr const char* kKinds[] = {"Einfach", "Doppelt", "Mehrfach"};
inline constexpr char kDefaultLot[] = "1000";
inline constexpr char kLetterCaption[] = "Kennbuchstabe:";
inline constexpr char kFirstNCaption[] = "n:";
inline constexpr char kFirstAcCaption[] = "Ac:";
inline constexpr char kFirstReCaption[] = "Re:";
inline constexpr char kLAqlCaption[] = "L(AQL):";
// Mnemonics: letters the window's own fields and buttons leave free.
inline constexpr char kTakeText[] = "Als Pla&n übernehmen";
inline constexpr char kPlanTableName[] = "Plan nach Stufen";
inline constexpr const char* kPlanHeader[] = {"Stufe", "Stichprobenumfang", "kumuliert", "Ac", "Re"};
inline constexpr char kNoAcceptance[] = "#";
inline constexpr char kArrow[] = "Pfeil: Plan des Kennbuchstabens %1 verwenden";
inline constexpr char kNoArrow[] = "Plan des eigenen Kennbuchstabens";
inline constexpr char kUseSingle[] = "Für diese Zeile keinen %1plan: den Einfachplan verwenden (*)";
inline constexpr char kUseDouble[] = "Für diese Zeile keinen Mehrfachplan: den Doppelplan verwenden (++)";
inline constexpr const char* kKindWords[] = {"Einfach", "Doppel", "Mehrfach"};
inline constexpr char kPercentNote[] = "AQL in Prozent fehlerhafter Einheiten; Kennlinie binomial.";
inline constexpr char kPer100Note[] = "AQL über 10: Fehler je 100 Einheiten; Kennlinie nach der Poisson-Verteilung.";
inline constexpr char kFullInspection[] =
    "Die Stichprobe ist nicht kleiner als das Los: jede Einheit prüfen (100-%-Prüfung).";
inline constexpr char kAskLot[] = "Bitte als Losumfang eine ganze Zahl von 2 bis 2147483647 eingeben.";
inline constexpr char kSourceNote[] = "Tabellen I, II-A bis IV-C der MIL-STD-105E (wie ANSI/ASQ Z1.4 und ISO 2859-1).";
inline constexpr char kPercentAxis[] = "Qualität p in %";
inline constexpr char kPer100Axis[] = "Fehler je 100 Einheiten";
using plan_texts::kAcceptanceAxis;
inline constexpr char kSymbolL[] = "L";
using plan_texts::kAsnAxis;
using plan_texts::kSymbolAsn;
inline constexpr char kPlanLegend[] = "Kennbuchstabe %1, AQL %2";
using plan_texts::kAqlMark;
using plan_texts::kSingleLegend;
inline constexpr char kOcChartName[] = "Annahmekennlinie des Normplans";
inline constexpr char kAsnChartName[] = "Mittlerer Stichprobenumfang des Normplans";
inline constexpr char kAsnSingleOnly[] = "Ein Einfachplan prüft immer n Einheiten.";
inline constexpr char kStageWords[] = "%1. Stichprobe %2, Ac %3, Re %4";
inline constexpr char kFound[] = "Kennbuchstabe %1. %2. %3. L(AQL) = %4.";
inline constexpr char kNoLot[] = "Ohne gültigen Losumfang kein Plan.";

// ---- "Losfolge" ----
inline constexpr char kLotsTitle[] = "Losfolge";
inline constexpr char kPCaption[] = "Prozessqualität p in %:";
inline constexpr char kChangeCaption[] = "Wechsel ab Los:";
inline constexpr char kP2Caption[] = "danach p in %:";
inline constexpr char kCountCaption[] = "Anzahl der Lose:";
using common_texts::kSeedCaption;
inline constexpr char kDefaultP[] = "1";
inline constexpr char kDefaultChange[] = "31";
inline constexpr char kDefaultP2[] = "6";
inline constexpr char kDefaultCount[] = "60";
inline constexpr char kDefaultSeed[] = "22";
inline constexpr char kPaceCaption[] = "Tempo:";
inline constexpr const char* kPaces[] = {"schnell", "ein Los pro Sekunde", "ein Los alle 3 Sekunden"};
inline constexpr char kStepText[] = "N&ächstes Los";
inline constexpr char kLotDecided[] = "Los %1, %2 geprüft: %3 Fehlerhafte in der Stichprobe, %4.";
inline constexpr char kStartText[] = "Sta&rten";
inline constexpr char kHaltText[] = "An&halten";
inline constexpr char kRules[] =
    "Umschaltregeln: normal → verschärft, wenn von 5 oder weniger aufeinanderfolgenden Losen 2 nicht "
    "angenommen werden; verschärft → normal nach 5 angenommenen Losen in Folge; normal → reduziert, wenn "
    "der Umschaltwert nach ISO 2859-1 30 erreicht (je angenommenem Los +3, bei Einfachplänen mit Ac 0 "
    "oder 1 +2, sonst zurück auf 0; also nach mindestens 10 angenommenen Losen in Folge); reduziert → "
    "normal bei einem nicht angenommenen Los oder einer Annahme zwischen Ac und Re; Prüfung eingestellt "
    "nach 5 nicht angenommenen Losen unter verschärfter Prüfung. Zurückgewiesene Lose werden vollständig "
    "sortiert.";
inline constexpr char kPlanFrom[] = "Lose von N = %1, Kennbuchstabe %2, AQL %3, %4plan (aus dem Normplan).";
inline constexpr char kTableName[] = "Lose der Folge";
inline constexpr const char* kTableHeader[] = {
    "Los", "Fehlerhafte im Los", "Prüfschärfe", "Plan", "Fehlerhafte in der Stichprobe", "Entscheidung"};
inline constexpr const char* kSeverityShort[] = {"normal", "verschärft", "reduziert"};
inline constexpr char kAccepted[] = "angenommen";
inline constexpr char kRejected[] = "zurückgewiesen";
inline constexpr char kAcceptedInGap[] = "angenommen, zurück zu normal";
inline constexpr char kPlanCell[] = "n = %1, Ac %2, Re %3";  // at the deciding stage, cumulative
inline constexpr char kSharesCaption[] = "Angenommen je Prüfschärfe:";
inline constexpr char kShares[] = "normal %1 von %2, verschärft %3 von %4, reduziert %5 von %6";
inline constexpr char kAsnCaption[] = "Mittlerer Stichprobenumfang:";
inline constexpr char kAoqCaption[] = "Mittlerer Durchschlupf:";
inline constexpr char kAoqText[] = "%1 %";
inline constexpr char kDone[] = "Losfolge nach %1 Losen: %2 angenommen, zuletzt %3 geprüft.";
inline constexpr char kDiscontinued[] =
    "Prüfung nach Los %1 eingestellt: 5 Lose unter verschärfter Prüfung nicht angenommen.";
inline constexpr char kProgress[] = "%1 von %2 Losen geprüft.";
inline constexpr char kAskP[] = "Bitte als Prozessqualität eine Zahl von 0 bis 100 eingeben.";
inline constexpr char kAskP2[] = "Bitte als Qualität nach dem Wechsel eine Zahl von 0 bis 100 eingeben.";
inline constexpr char kAskCount[] = "Bitte als Anzahl der Lose eine ganze Zahl von 1 bis %1 eingeben.";
inline constexpr char kAskChange[] =
    "Bitte als Wechsel ab Los eine ganze Zahl von 0 (kein Wechsel) bis zur Anzahl der Lose eingeben.";
using plan_texts::kAskSeed;
inline constexpr char kLotBelowSample[] =
    "Das Los ist kleiner als die größte Stichprobe der drei Prüfschärfen (%1): bitte einen größeren Losumfang "
    "im Normplan wählen.";
inline constexpr char kNoNormPlan[] = "Im Tab „Normplan“ ist noch kein gültiger Plan gewählt.";
inline constexpr char kLotAxis[] = "Los";
inline constexpr char kQualityAxis[] = "Fehleranteil im Los in %";
inline constexpr char kChartName[] = "Verlauf der Losfolge: Prüfschärfe und Fehleranteil je Los";
inline constexpr char kChartEmpty[] = "Noch keine Lose geprüft.";

}  // namespace norm_texts
