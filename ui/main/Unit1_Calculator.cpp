// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "calc/CalculatorPanels.h"
#include "calc/TextConversion.h"
#include "ui/common/Accessibility.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/NumberText.h"
#include "ui/common/WindowFrame.h"
#include "ui/main/PageBuilding.h"
#include "ui/main/ProgramTexts.h"
#include "ui/main/Unit1.h"
#include "ui/plan/PlanWindow.h"

namespace {

template <class Field>
struct InputRow {
    Field field;  // the field the panel's checks name
    int y;
    Member<QLabel> caption;
    const char* captionText;
    Member<QLabel> symbol;
    const char* symbolText;
    Member<QLineEdit> edit;
};

struct ResultRow {
    int y;
    Member<QLabel> caption;
    const char* captionText;
    Member<QLineEdit> field;
};

// Both calculator panels are built alike; they differ in names, texts and rows.
template <class Field>
struct CalculatorPanel {
    Member<QGroupBox> box;
    const char* title;
    QPoint at;
    int symbolColumn;                     // the "n=" labels; the inputs stand 32 pixels further right
    std::vector<InputRow<Field>> inputs;  // top to bottom
    int buttonRow;
    Member<QPushButton> calculate;
    const char* calculateText;
    Member<QPushButton> clear;
    const char* clearText;
    Member<QPushButton> plot;  // opens the window "Prüfplan"
    const char* plotText;
    QRect plotArea;
    ResultRow single;
    ResultRow cumulative;
};

const CalculatorPanel<BinomField> kBinomialPanel{
    .box = FORM1_MEMBER(GroupBox5),
    .title = "Binomialverteilung",
    .at = {16, 24},
    .symbolColumn = 192,
    .inputs = {{BinomField::Los, 56, FORM1_MEMBER(Label30), "Stichprobenumfang:", FORM1_MEMBER(Label34),
                "n=", FORM1_MEMBER(Bin_Los_edit)},
               {BinomField::Fehl, 96, FORM1_MEMBER(Label36), "Fehlerquote:", FORM1_MEMBER(Label37),
                "p=", FORM1_MEMBER(Bin_Fehl_edit)},
               {BinomField::K, 136, FORM1_MEMBER(Label38), "Anzahl:", FORM1_MEMBER(Label39),
                "k=", FORM1_MEMBER(Bin_k_edit)}},
    .buttonRow = 200,
    .calculate = FORM1_MEMBER(Bin_Berech),
    .calculateText = "   B&erechnen",
    .clear = FORM1_MEMBER(BitBtn1),
    .clearText = "&Löschen",
    // Below the results, under Löschen.
    .plot = FORM1_MEMBER(Bin_Kennlinie),
    .plotText = "&Kennlinie",
    .plotArea = {216, 364, 121, 33},
    .single = {280, FORM1_MEMBER(Label40), "P(X=k)   =", FORM1_MEMBER(Bin_PXgleich)},
    .cumulative = {328, FORM1_MEMBER(Label46), "P(X<=k) =", FORM1_MEMBER(Bin_PXkleiner)},
};

const CalculatorPanel<HypField> kHypergeometricPanel{
    .box = FORM1_MEMBER(GroupBox6),
    .title = "Hypergeometrische Verteilung",
    .at = {408, 24},
    .symbolColumn = 200,
    .inputs = {{HypField::Los, 56, FORM1_MEMBER(Label47), "Losumfang:", FORM1_MEMBER(Label48),
                "N=", FORM1_MEMBER(Hyp_Los_edit)},
               {HypField::Stich, 96, FORM1_MEMBER(Label55), "Stichprobenumfang:", FORM1_MEMBER(Label49),
                "n=", FORM1_MEMBER(Hyp_Stich_edit)},
               {HypField::AnzLos, 136, FORM1_MEMBER(Label50), "Anzahl im Los:", FORM1_MEMBER(Label52),
                "M=", FORM1_MEMBER(Hyp_AnzLos_edit)},
               {HypField::AnzStich, 176, FORM1_MEMBER(Label51), "Anzahl in Stichprobe:", FORM1_MEMBER(Label56),
                "m=", FORM1_MEMBER(Hyp_AnzStich_edit)}},
    .buttonRow = 248,
    .calculate = FORM1_MEMBER(BitBtn5),
    .calculateText = "   Be&rechnen",
    .clear = FORM1_MEMBER(BitBtn6),
    .clearText = "Lö&schen",
    // The panel's only free room lies right of its last result.
    .plot = FORM1_MEMBER(Hyp_Kennlinie),
    .plotText = "Ke&nnlinie",
    .plotArea = {248, 356, 105, 33},
    .single = {312, FORM1_MEMBER(Label53), "P(X=m)   =", FORM1_MEMBER(Hyp_PXgleich)},
    .cumulative = {360, FORM1_MEMBER(Label54), "P(X<=m) =", FORM1_MEMBER(Hyp_PXkleiner)},
};

constexpr QSize kPanelSize(361, 409);
constexpr int kCaptionColumn = 16;
constexpr int kInputOffset = 32;
constexpr QSize kInputSize(89, 24);
constexpr int kResultColumn = 112;
constexpr QSize kResultSize(129, 24);
constexpr int kCalculateColumn = 24;
constexpr int kClearColumn = 216;
constexpr QSize kPanelButtonSize(121, 33);
constexpr QRect kQuitButton(344, 480, 97, 33);

QFont PanelFont() { return Sans(16, true); }
QFont FieldFont() { return Sans(13, true); }

QLineEdit* AddField(TForm1& form, const Member<QLineEdit>& member, QWidget* parent, const QRect& area) {
    QLineEdit* field = Create(form, member, parent);
    field->setFont(FieldFont());
    field->setGeometry(area);
    return field;
}

// Read-only, on the system's menu colour, so that results never look like inputs.
void AddResultRow(TForm1& form, const ResultRow& row, QWidget* box) {
    AddGrowingLabel(form, row.caption, box, row.captionText, {kCaptionColumn, row.y}, Sans(16, true, true));
    QLineEdit* field = AddField(form, row.field, box, QRect({kResultColumn, row.y}, kResultSize));
    field->setAccessibleName(QString::fromUtf8(row.captionText).chopped(1).trimmed());  // the caption without "="
    field->setReadOnly(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    field->setPalette(palette);
}

template <class Field>
void BuildPanel(TForm1& form, const CalculatorPanel<Field>& panel, QWidget* page) {
    QGroupBox* box = Create(form, panel.box, page);
    box->setFont(PanelFont());
    box->setTitle(panel.title);
    box->setGeometry(QRect(panel.at, kPanelSize));
    for (const InputRow<Field>& row : panel.inputs) {
        AddGrowingLabel(form, row.caption, box, row.captionText, {kCaptionColumn, row.y}, PanelFont());
        AddGrowingLabel(form, row.symbol, box, row.symbolText, {panel.symbolColumn, row.y}, PanelFont());
        QLineEdit* field = AddField(form, row.edit, box, QRect({panel.symbolColumn + kInputOffset, row.y}, kInputSize));
        // As read beside the field, not the panel's title.
        field->setAccessibleName(QString::fromUtf8(row.captionText) + ' ' + QString::fromUtf8(row.symbolText));
    }
    const QRect calculateArea({kCalculateColumn, panel.buttonRow}, kPanelButtonSize);
    const QRect clearArea({kClearColumn, panel.buttonRow}, kPanelButtonSize);
    AddButton(form, panel.calculate, box, panel.calculateText, calculateArea, PanelFont(), true);
    AddButton(form, panel.clear, box, panel.clearText, clearArea, PanelFont(), false);
    AddResultRow(form, panel.single, box);
    AddResultRow(form, panel.cumulative, box);
    AddButton(form, panel.plot, box, panel.plotText, panel.plotArea, PanelFont(), false);
}

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }
std::string Utf8(const QLineEdit* field) { return field->text().toStdString(); }

// The input that a check names; every field of the panel has its row.
template <class Field>
QLineEdit* InputField(const TForm1& form, const CalculatorPanel<Field>& panel, Field field) {
    return Get(form, std::ranges::find(panel.inputs, field, &InputRow<Field>::field)->edit);
}

BinomTexts ReadBinomial(const TForm1& form) {
    return {Utf8(form.Bin_Los_edit), Utf8(form.Bin_Fehl_edit), Utf8(form.Bin_k_edit)};
}

HypTexts ReadHypergeometric(const TForm1& form) {
    return {Utf8(form.Hyp_Los_edit), Utf8(form.Hyp_Stich_edit), Utf8(form.Hyp_AnzLos_edit),
            Utf8(form.Hyp_AnzStich_edit)};
}

void WriteBinomial(TForm1& form, const BinomTexts& texts) {
    form.Bin_Los_edit->setText(FromUtf8(texts.n));
    form.Bin_Fehl_edit->setText(FromUtf8(texts.p));
    form.Bin_k_edit->setText(FromUtf8(texts.k));
}

void WriteHypergeometric(TForm1& form, const HypTexts& texts) {
    form.Hyp_Los_edit->setText(FromUtf8(texts.N));
    form.Hyp_Stich_edit->setText(FromUtf8(texts.n));
    form.Hyp_AnzLos_edit->setText(FromUtf8(texts.M));
    form.Hyp_AnzStich_edit->setText(FromUtf8(texts.m));
}

// Results go in P(X=k) first; a report goes to its box, then its field is emptied. A
// calculation stopped because the program is ending leaves nothing to show. True when the
// results are shown. A screen reader hears the results with their names; a report it reads in
// its box.
template <class Field>
bool ShowOutcome(TForm1& form, const CalculatorPanel<Field>& panel, const PanelOutcome<Field>& outcome,
                 PanelSpeech speech) {
    if (std::holds_alternative<PanelStopped>(outcome)) return false;
    if (const auto* results = std::get_if<PanelResults>(&outcome)) {
        QLineEdit* single = Get(form, panel.single.field);
        QLineEdit* cumulative = Get(form, panel.cumulative.field);
        single->setText(FromUtf8(results->single));
        cumulative->setText(FromUtf8(results->cumulative));
        if (speech == PanelSpeech::Results)
            Announce(form, single->accessibleName() + ' ' + single->text() + ", " + cumulative->accessibleName() + ' ' +
                           cumulative->text());
        return true;
    }
    const auto& report = std::get<PanelReport<Field>>(outcome);
    if (report.box == BoxKind::Error)
        ShowErrorBox(FromUtf8(report.text));
    else
        ShowMessageBox(FromUtf8(report.text));
    if (report.fieldToEmpty) InputField(form, panel, *report.fieldToEmpty)->clear();
    return false;
}

template <class Field>
void EmptyResults(const TForm1& form, const CalculatorPanel<Field>& panel) {
    Get(form, panel.single.field)->clear();
    Get(form, panel.cumulative.field)->clear();
}

template <class Field>
void EmptyPanel(const TForm1& form, const CalculatorPanel<Field>& panel) {
    for (const InputRow<Field>& row : panel.inputs) Get(form, row.edit)->clear();
    EmptyResults(form, panel);
}

template <class Field>
QStringList InputTexts(const TForm1& form, const CalculatorPanel<Field>& panel) {
    QStringList texts;
    for (const InputRow<Field>& row : panel.inputs) texts << Get(form, row.edit)->text();
    return texts;
}

// The results are emptied first, so that none stands beside inputs it was not computed from,
// not even while the same inputs are calculated again. The keep-alive can deliver what
// changes a field meanwhile (a drop, an input method, a screen reader's set-text, Löschen
// pressed through a screen reader): that change has emptied the results and keeps its text,
// and the outcome, which belongs to the old texts, is dropped. True when the results are
// shown.
template <class Field, class Run>
bool Calculate(TForm1& form, const CalculatorPanel<Field>& panel, PanelSpeech speech, Run run) {
    EmptyResults(form, panel);
    const QStringList texts = InputTexts(form, panel);
    BusyCursor busy;
    const PanelOutcome<Field> outcome = run(busy);
    if (InputTexts(form, panel) != texts) return false;
    return ShowOutcome(form, panel, outcome, speech);
}

}  // namespace

void TForm1::BuildCalculatorPage(QWidget* page3) {
    BuildPanel(*this, kBinomialPanel, page3);
    BuildPanel(*this, kHypergeometricPanel, page3);
    AddButton(*this, FORM1_MEMBER(BitBtn2), page3, kQuitText, kQuitButton, Sans(13, true), false);

    WriteBinomial(*this, InitialBinomTexts(decimalSeparator_.toStdString()));
    WriteHypergeometric(*this, InitialHypTexts());

    SetFocusOrder({Bin_Los_edit, Bin_Fehl_edit, Bin_k_edit, Bin_PXgleich, Bin_PXkleiner, Bin_Berech, BitBtn1,
                   Bin_Kennlinie, BitBtn2, Hyp_Los_edit, Hyp_AnzLos_edit, Hyp_AnzStich_edit, Hyp_PXgleich,
                   Hyp_PXkleiner, Hyp_Stich_edit, BitBtn5, BitBtn6, Hyp_Kennlinie});

    connect(Bin_Berech, &QPushButton::clicked, this, &TForm1::Bin_BerechClick);
    connect(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TForm1::BitBtn6Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(Bin_Kennlinie, &QPushButton::clicked, this, &TForm1::Bin_KennlinieClick);
    connect(Hyp_Kennlinie, &QPushButton::clicked, this, &TForm1::Hyp_KennlinieClick);
    connect(Bin_Los_edit, &QLineEdit::textChanged, this, &TForm1::Bin_Los_editChange);
    connect(Bin_Fehl_edit, &QLineEdit::textChanged, this, &TForm1::Bin_Fehl_editChange);
    connect(Bin_k_edit, &QLineEdit::textChanged, this, &TForm1::Bin_k_editChange);
    connect(Hyp_Los_edit, &QLineEdit::textChanged, this, &TForm1::Hyp_Los_editChange);
    connect(Hyp_Stich_edit, &QLineEdit::textChanged, this, &TForm1::Hyp_Stich_editChange);
    connect(Hyp_AnzLos_edit, &QLineEdit::textChanged, this, &TForm1::Hyp_AnzLos_editChange);
    connect(Hyp_AnzStich_edit, &QLineEdit::textChanged, this, &TForm1::Hyp_AnzStich_editChange);
}

// A panel's action: its checks, and the calculation when they pass. True when the results
// are shown.
bool TForm1::RunBinomial(PanelSpeech speech) {
    if (calculating_) return false;
    const QScopedValueRollback guard(calculating_, true);
    return Calculate(*this, kBinomialPanel, speech, [this](BusyFeedback& busy) {
        return RunBinomialPanel(ReadBinomial(*this), decimalSeparator_.toStdString(), busy);
    });
}

bool TForm1::RunHypergeometric(PanelSpeech speech) {
    if (calculating_) return false;
    const QScopedValueRollback guard(calculating_, true);
    return Calculate(*this, kHypergeometricPanel, speech, [this](BusyFeedback& busy) {
        return RunHypergeometricPanel(ReadHypergeometric(*this), decimalSeparator_.toStdString(), busy);
    });
}

void TForm1::Bin_BerechClick() { RunBinomial(); }
void TForm1::BitBtn5Click() { RunHypergeometric(); }

// The fields have passed the panel's checks, so they read as numbers.
void TForm1::Bin_KennlinieClick() {
    if (!RunBinomial(PanelSpeech::Nothing)) return;
    const std::int32_t n = *IntegerFromText(Utf8(Bin_Los_edit));
    const std::int32_t k = *IntegerFromText(Utf8(Bin_k_edit));
    const double p = *RoundToDouble(*RealFromText(Utf8(Bin_Fehl_edit), decimalSeparator_.toStdString()));
    OpenPruefplan({PlanModel::Binomial, std::nullopt, n, k, p});
}

void TForm1::Hyp_KennlinieClick() {
    if (!RunHypergeometric(PanelSpeech::Nothing)) return;
    const std::int32_t N = *IntegerFromText(Utf8(Hyp_Los_edit));
    const std::int32_t n = *IntegerFromText(Utf8(Hyp_Stich_edit));
    const std::int32_t M = *IntegerFromText(Utf8(Hyp_AnzLos_edit));
    const std::int32_t m = *IntegerFromText(Utf8(Hyp_AnzStich_edit));
    OpenPruefplan({PlanModel::Hypergeometric, N, n, m, double(M) / double(N)});
}

// Opened, or raised when open; centred over the main window the first time, on the screen.
void TForm1::OpenPruefplan(const FormPruefplan::Filling& filling) {
    if (!Pruefplan) {
        Pruefplan = new FormPruefplan(LocaleWithSeparator(decimalSeparator_), this);
        PlaceByFrame(
            *Pruefplan,
            [this](QSize frame) { return PlaceOverWithin(frameGeometry(), frame, screen()->availableGeometry()); },
            this);
    }
    Pruefplan->Fill(filling);
    Pruefplan->show();
    Pruefplan->raise();
    Pruefplan->activateWindow();
}

void TForm1::BitBtn1Click() { EmptyPanel(*this, kBinomialPanel); }
void TForm1::BitBtn6Click() { EmptyPanel(*this, kHypergeometricPanel); }

void TForm1::Bin_Los_editChange() { EmptyResults(*this, kBinomialPanel); }
void TForm1::Bin_Fehl_editChange() { EmptyResults(*this, kBinomialPanel); }
void TForm1::Bin_k_editChange() { EmptyResults(*this, kBinomialPanel); }
void TForm1::Hyp_Los_editChange() { EmptyResults(*this, kHypergeometricPanel); }
void TForm1::Hyp_Stich_editChange() { EmptyResults(*this, kHypergeometricPanel); }
void TForm1::Hyp_AnzLos_editChange() { EmptyResults(*this, kHypergeometricPanel); }
void TForm1::Hyp_AnzStich_editChange() { EmptyResults(*this, kHypergeometricPanel); }
