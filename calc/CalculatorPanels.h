// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "busy/BusyFeedback.h"

// The two calculator panels as procedures over their field texts: the checks in their fixed
// order, the calculation and the two result texts. The window shows what comes back.

// Bin_Los_edit (n), Bin_Fehl_edit (p), Bin_k_edit (k)
enum class BinomField { Los, Fehl, K };
// Hyp_Los_edit (N), Hyp_Stich_edit (n), Hyp_AnzLos_edit (M), Hyp_AnzStich_edit (m)
enum class HypField { Los, Stich, AnzLos, AnzStich };

// UTF-8 texts of a panel's input fields.
struct BinomTexts {
    std::string n, p, k;
};
struct HypTexts {
    std::string N, n, M, m;
};

// Message: plain box without icon. Error: the error box with its icon.
enum class BoxKind { Message, Error };

// The box that ends the action, and the field the check empties, if any.
template <class Field>
struct PanelReport {
    BoxKind box;
    std::string text;
    std::optional<Field> fieldToEmpty;
};

// The two result texts: P(X=k) or P(X=m) first, then P(X<=k) or P(X<=m).
struct PanelResults {
    std::string single;
    std::string cumulative;
};

// The calculation stopped because the program is ending: nothing to show.
struct PanelStopped {};

template <class Field>
using PanelOutcome = std::variant<PanelResults, PanelReport<Field>, PanelStopped>;

// Bin_BerechClick after its results were emptied: checks n, p, k in order, then computes.
// BeginBusy comes right before the calculation, EndBusy always after it, also after a
// floating-point error. Meanwhile the calculation calls KeepAlive now and then; once that
// answers false it stops.
PanelOutcome<BinomField> RunBinomialPanel(const BinomTexts& texts, std::string_view decimalSeparator,
                                          BusyFeedback& busy);

// BitBtn5Click after its results were emptied: checks N, n, M, m in order, then computes.
PanelOutcome<HypField> RunHypergeometricPanel(const HypTexts& texts, std::string_view decimalSeparator,
                                              BusyFeedback& busy);

// The initial p text "0,01", written with the locale's separator so that it reads back.
std::string InitialFehlText(std::string_view decimalSeparator);

// Every field's initial text. Löschen (BitBtn1Click, BitBtn6Click) empties every field of its
// panel, results included; the window does that itself.
BinomTexts InitialBinomTexts(std::string_view decimalSeparator);
HypTexts InitialHypTexts();
