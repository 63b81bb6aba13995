// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The program's name, version, rights notice and contact lines, as the windows show them.

// The main window's caption and the title line of the splash and of the info page.
inline constexpr char kProgramCaption[] = "Simulationsprogramm zum Bollenspind";
inline constexpr char kVersionText[] = "Version 1.3";

inline constexpr char kRightsNotice[] = "Copyright © 2026";
inline constexpr char kAuthorName[] = "Bollenspind";

inline constexpr char kWebLine[] = "Internet: www.bollenspind.example";
inline constexpr char kMailLine[] = "E-Mail: post@bollenspind.example";

// The caption of every message box and the program's name in the task bar and on the terminal.
inline constexpr char kApplicationTitle[] = "Bollenspind";

// What the program answers on the terminal, without opening a window.
inline constexpr char kHelpText[] =
    "Aufruf: bollenspind [--help | --version]\n"
    "\n"
    "Bollenspind zeigt, wie Annahmestichproben funktionieren: Stichproben aus einer Urne\n"
    "mit und ohne Zurücklegen, Binomial- und hypergeometrische Wahrscheinlichkeiten, und im\n"
    "Fenster „Prüfplan“ Annahmekennlinien, Prüfpläne und ihre Risiken.\n"
    "\n"
    "  --help     zeigt diese Hilfe und endet\n"
    "  --version  zeigt die Version und endet\n"
    "\n"
    "Ohne diese Optionen öffnet sich das Programmfenster; dafür braucht es eine grafische\n"
    "Oberfläche. Optionen von Qt (etwa -platform) gehen an Qt.\n";
inline constexpr char kLicenceLine[] = "Lizenz: GNU GPL, Version 3 oder später (GPL-3.0-or-later)";

// The caption of every page's button that asks whether to end the program.
inline constexpr char kQuitText[] = "&Beenden";

// The splash window's one-line forms.
inline QString RightsWithAuthor() { return QString::fromUtf8(kRightsNotice) + ' ' + QString::fromUtf8(kAuthorName); }
inline QString ContactLine() { return QString::fromUtf8(kWebLine) + "   " + QString::fromUtf8(kMailLine); }
