// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every text of the view "Stichprobenserie", defined once: captions, messages, read-outs,
// the sentences for screen readers, the chart's labels and the export's headers.
namespace series_texts {

inline constexpr char kViewTitle[] = "Stichprobenserie";

// ---- the series' settings; the mnemonics are none the plan window's fields use ----
inline constexpr char kSettingsGroup[] = "Serie";
inline constexpr char kColourCaption[] = "Fehlerhafte &Farbe:";
inline constexpr char kKindCaption[] = "&Ziehen:";
inline constexpr char kSampleCaption[] = "Stichproben&umfang n:";
inline constexpr char kAcceptanceCaption[] = "Annahm&ezahl c:";
inline constexpr char kCountCaption[] = "Anzahl der Stichpr&oben:";
inline constexpr char kStartText[] = "Starten";
inline constexpr char kStopText[] = "Anhalten";
// The colours in the urn's band order, and the two kinds of draw.
inline constexpr const char* kColourNames[] = {"weiß", "rot", "hellblau", "grün", "schwarz", "dunkelblau"};
inline constexpr const char* kKindNames[] = {"mit Zurücklegen", "ohne Zurücklegen"};
// Before the plan window hands its plan over.
inline constexpr char kDefaultSampleSize[] = "200";
inline constexpr char kDefaultAcceptance[] = "10";
inline constexpr char kDefaultCount[] = "100000";

// ---- names for screen readers ----
inline constexpr char kColourName[] = "Farbe der fehlerhaften Kugeln";
inline constexpr char kKindName[] = "Ziehen mit oder ohne Zurücklegen";
inline constexpr char kSampleName[] = "Stichprobenumfang n";
inline constexpr char kAcceptanceName[] = "Annahmezahl c";
inline constexpr char kCountName[] = "Anzahl der Stichproben";
inline constexpr char kChartName[] = "Histogramm der Stichprobenserie";
inline constexpr char kProgressName[] = "Fortschritt der Serie";
inline constexpr char kTableName[] = "Tabelle der Stichprobenserie";

// ---- messages ----
inline constexpr char kAskSampleSize[] = "Bitte für den Stichprobenumfang n eine ganze Zahl von 1 bis %1 eingeben.";
inline constexpr char kAskAcceptanceNumber[] = "Bitte für die Annahmezahl c eine ganze Zahl von 0 bis %1 eingeben.";
inline constexpr char kAskSampleCount[] = "Bitte für die Anzahl der Stichproben eine ganze Zahl von 1 bis %1 eingeben.";
inline constexpr char kCannotWrite[] = "Die Datei „%1“ konnte nicht geschrieben werden: %2";

// ---- read-outs below the histogram ----
inline constexpr char kNothingDrawn[] = "Noch keine Serie gezogen.";
inline constexpr char kDrawnNone[] = "Gezogene Stichproben: 0";
inline constexpr char kAcceptedNone[] = "Angenommen: –";
inline constexpr char kMeanNone[] = "Mittelwert: –";
inline constexpr char kDrawn[] = "Gezogene Stichproben: %1 von %2";
inline constexpr char kAccepted[] = "Angenommen (höchstens c = %1 fehlerhafte): Anteil %2, L(p) = %3 bei p = %4 %";
inline constexpr char kMean[] = "Mittelwert %1 (n·p = %2), Streuung %3 (exakt %4)";
inline constexpr char kDescription[] = "%1 von %2 Stichproben gezogen; angenommen: Anteil %3, L(p) = %4.";

// ---- the chart ----
inline constexpr char kAxisK[] = "Anzahl k der fehlerhaften Kugeln in einer Stichprobe";
inline constexpr char kAxisShare[] = "Anteil der Stichproben mit k, exakte Wahrscheinlichkeit P(X = k)";
inline constexpr char kLegendObserved[] = "beobachteter Anteil";
inline constexpr char kLegendExact[] = "exakte Wahrscheinlichkeit";
inline constexpr char kAcceptanceLimit[] = "c = %1";

// ---- the table and the exports ----
// k, the observed count and share, the exact probability.
inline constexpr const char* kTableHeaders[] = {"k", "Anzahl", "Anteil", "P(X = k)"};
inline constexpr char kCopyText[] = "Kop&ieren";
inline constexpr char kSaveTableText[] = "Tabe&lle speichern …";
inline constexpr char kSavePictureText[] = "Bil&d speichern …";
inline constexpr char kSaveTableTitle[] = "Tabelle speichern";
inline constexpr char kSavePictureTitle[] = "Bild speichern";
inline constexpr char kTableFile[] = "Stichprobenserie.csv";
inline constexpr char kPictureFile[] = "Stichprobenserie.png";
inline constexpr char kTableFilter[] = "CSV-Dateien (*.csv)";
// One filter a picture format; the save picks the format by the file's ending.
inline constexpr const char* kPictureFilters[] = {"PNG-Bilder (*.png)", "SVG-Grafiken (*.svg)",
                                                  "PDF-Dokumente (*.pdf)"};
inline constexpr const char* kPictureSuffixes[] = {"png", "svg", "pdf"};

}  // namespace series_texts
