// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts that the plan window and the views inside it share: the files' title, the save
// dialogs' filters, the messages of a write that failed and the urns' balls and draws.
// Defined once, used by name.
namespace common_texts {

inline constexpr char kPlanWindowTitle[] = "Prüfplan";
inline constexpr char kPictureFilters[] = "PNG-Bild (*.png);;SVG-Grafik (*.svg);;PDF-Dokument (*.pdf)";
inline constexpr char kTableFilter[] = "CSV-Tabelle (*.csv)";
inline constexpr char kNotWritten[] =
    "Die Datei „%1“ konnte nicht geschrieben werden. Eine vorhandene Datei dieses Namens bleibt unverändert.";
inline constexpr char kUnknownType[] = "Bitte als Dateityp .png, .svg oder .pdf wählen.";

// The seed's caption beside its field, in every simulation.
inline constexpr char kSeedCaption[] = "Startwert:";

// The colours the defective balls may have, in the order of the urn's colours, and the two ways to draw.
inline constexpr const char* kColourNames[] = {"weiß", "rot", "hellblau", "grün", "schwarz", "dunkelblau"};
inline constexpr const char* kKindNames[] = {"mit Zurücklegen", "ohne Zurücklegen"};

}  // namespace common_texts
