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

// The caption of every page's button that asks whether to end the program.
inline constexpr char kQuitText[] = "&Beenden";

// The splash window's one-line forms.
inline QString RightsWithAuthor() { return QString::fromUtf8(kRightsNotice) + ' ' + QString::fromUtf8(kAuthorName); }
inline QString ContactLine() { return QString::fromUtf8(kWebLine) + "   " + QString::fromUtf8(kMailLine); }
