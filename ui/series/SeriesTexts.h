// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/CommonTexts.h"

// Every text of the view "Stichprobenserie", defined once: captions, messages, read-outs,
// the sentences for screen readers, the chart's labels and the export's headers.
namespace series_texts {

inline constexpr char kViewTitle[] = "Stichprobenserie";

// ---- the series' settings; their mnemonics are letters the plan window leaves free ----
inline constexpr char kSettingsGroup[] = "Serie";
inline constexpr char kColourCaption[] = "Fehlerhafte &Farbe:";
inline constexpr char kKindCaption[] = "Zi&ehen:";
inline constexpr char kSampleCaption[] = "Stichprobenumfan&g n:";
inline constexpr char kAcceptanceCaption[] = "Anna&hmezahl c:";
inline constexpr char kCountCaption[] = "Anzahl de&r Stichproben:";
// No letter of "Startwert" is left for a mnemonic; its field is the next Tab stop after the count.
using common_texts::kSeedCaption;
inline constexpr char kStartText[] = "Starten";
inline constexpr char kStopText[] = "A&nhalten";
// The colours in the urn's band order, and the two kinds of draw.
using common_texts::kColourNames;
using common_texts::kKindNames;
// The urn the samples come from: its size, then each colour's balls and share, the
// defective colour's share being p.
inline constexpr char kUrnLine[] = "Urne mit %1 Kugeln: %2";
inline constexpr char kUrnEntry[] = "%1 %2 (%3 %)";
inline constexpr char kUrnDefectiveEntry[] = "<b>%1 %2 (p = %3 %)</b>";
inline constexpr char kUrnSeparator[] = ", ";
// Before the plan window hands its plan over.
inline constexpr char kDefaultSampleSize[] = "200";
inline constexpr char kDefaultAcceptance[] = "10";
inline constexpr char kDefaultCount[] = "100000";
// The first seed; after each series the field moves on to the next, so that the next series is
// another, and typing a seed again repeats its series.
inline constexpr char kDefaultSeed[] = "1";

// ---- names for screen readers ----
inline constexpr char kColourName[] = "Farbe der fehlerhaften Kugeln";
inline constexpr char kKindName[] = "Ziehen mit oder ohne Zurücklegen";
inline constexpr char kSampleName[] = "Stichprobenumfang n";
inline constexpr char kAcceptanceName[] = "Annahmezahl c";
inline constexpr char kCountName[] = "Anzahl der Stichproben";
inline constexpr char kSeedName[] = "Startwert der Zufallszahlen";
inline constexpr char kUrnName[] = "Inhalt der Urne";
inline constexpr char kChartName[] = "Histogramm der Stichprobenserie";
inline constexpr char kProgressName[] = "Fortschritt der Serie";
inline constexpr char kTableName[] = "Tabelle der Stichprobenserie";

// ---- messages ----
inline constexpr char kAskSampleSize[] = "Bitte für den Stichprobenumfang n eine ganze Zahl von 1 bis %1 eingeben.";
inline constexpr char kAskAcceptanceNumber[] = "Bitte für die Annahmezahl c eine ganze Zahl von 0 bis %1 eingeben.";
inline constexpr char kAskSampleCount[] = "Bitte für die Anzahl der Stichproben eine ganze Zahl von 1 bis %1 eingeben.";
inline constexpr char kAskSeed[] = "Bitte für den Startwert eine ganze Zahl von 0 bis %1 eingeben.";

// ---- read-outs below the histogram ----
inline constexpr char kNothingDrawn[] = "Noch keine Serie gezogen.";
inline constexpr char kDrawnNone[] = "Gezogene Stichproben: 0";
inline constexpr char kAcceptedNone[] = "Angenommen: –";
inline constexpr char kMeanNone[] = "Mittelwert: –";
inline constexpr char kDrawn[] = "Gezogene Stichproben: %1 von %2 (Startwert %3)";
// After a series: Pearson's test of the counts against the exact distribution, and the share's
// sampling error, so that "close to L(p)" has a yardstick.
inline constexpr char kFitNone[] = "Anpassungstest: nach dem Ende der Serie";
inline constexpr char kFitTooFew[] = "Anpassungstest: zu wenige Stichproben für den χ²-Test";
inline constexpr char kFit[] =
    "χ²-Anpassungstest: χ² = %1 bei %2 Freiheitsgraden, p-Wert %3 (%4). Standardfehler des Anteils: %5";
inline constexpr char kFitFits[] = "die Zählungen passen zur exakten Verteilung";
inline constexpr char kFitDoesNotFit[] = "auffällige Abweichung von der exakten Verteilung";
inline constexpr char kAccepted[] = "Angenommen (höchstens c = %1 fehlerhafte): Anteil %2, L(p) = %3 bei p = %4 %";
inline constexpr char kMean[] = "Mittelwert %1 (n·p = %2), Streuung %3 (exakt %4)";
inline constexpr char kDescription[] = "%1 von %2 Stichproben gezogen; angenommen: Anteil %3, L(p) = %4.";
// Told a screen reader when a series ends or is stopped: the three result lines.
inline constexpr char kEnded[] = "Serie beendet. %1";
inline constexpr char kStopped[] = "Serie angehalten. %1";
inline constexpr char kSpokenSeparator[] = ". ";

// ---- the chart ----
inline constexpr char kAxisK[] = "k fehlerhafte Kugeln in einer Stichprobe";
inline constexpr char kAxisShare[] = "Anteil der Stichproben mit k";
inline constexpr char kLegendObserved[] = "beobachtet";
inline constexpr char kLegendExact[] = "exakt P(X = k)";
inline constexpr char kAxisShareBinned[] = "Anteil der Stichproben je %1 Werte von k";
inline constexpr char kAcceptanceLimit[] = "c = %1";
inline constexpr char kAcceptanceLimitLeft[] = "← c = %1 (links außerhalb)";
inline constexpr char kAcceptanceLimitRight[] = "c = %1 (rechts außerhalb) →";

// ---- the table and the exports; the window's own export buttons hold the letters left ----
// k, the observed count and share, the exact probability.
inline constexpr const char* kTableHeaders[] = {"k", "Anzahl", "Anteil", "P(X = k)"};
inline constexpr char kCopyText[] = "Kopieren";
inline constexpr char kSaveTableText[] = "Tabelle speichern …";
inline constexpr char kSavePictureText[] = "Bild speichern …";
inline constexpr char kSaveTableTitle[] = "Tabelle speichern";
inline constexpr char kSavePictureTitle[] = "Bild speichern";
inline constexpr char kTableFile[] = "Stichprobenserie.csv";
inline constexpr char kPictureFile[] = "Stichprobenserie.png";

}  // namespace series_texts
