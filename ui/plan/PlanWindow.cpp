// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/PlanWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

#include "ui/common/Accessibility.h"
#include "ui/common/BackgroundJob.h"
#include "ui/common/Controls.h"
#include "ui/common/Export.h"
#include "ui/common/Fonts.h"
#include "ui/common/MessageBoxes.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/PlanTabs.h"
#include "ui/plan/PlanTexts.h"
#include "ui/plan/PlanViews.h"
#include "ui/plan/SideTabs.h"

namespace texts = plan_texts;

namespace {

// What a desktop's frame takes around the window, at most.
constexpr QSize kFrameAllowance(16, 48);
// The table of values shows at least this many rows; on a low screen the window scrolls for them.
constexpr int kTableRows = 8;
constexpr int kCellPadding = 8;
constexpr int kHeaderPadding = 12;
constexpr int kTableFrames = 6;
constexpr int kFieldWidth = 110;
constexpr int kOwnViews = 2;  // the characteristic, then AOQ and ATI
// The steps the table offers after the curve's own points, in percent.
constexpr double kTableSteps[] = {0.1, 0.5, 1, 2, 5};
const QColor kFaultColour(0xa0, 0x10, 0x10);

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The window opens as large as its content and buttons ask where the screen has room, else at
// the room there is; what does not fit then scrolls, so that it fits 800×600, netbooks'
// 1024×600 and 200 % on 1920×1080. Taken from the content, as fonts differ between systems.
QSize OpeningSize(const QBoxLayout& layout, const QScrollArea& scroll, const QWidget& buttons, const QScreen* screen) {
    const QWidget& content = *scroll.widget();
    const QMargins margins = layout.contentsMargins();
    const QSize whole(
        std::max(content.sizeHint().width(), buttons.sizeHint().width()) + margins.left() + margins.right(),
        content.sizeHint().height() + layout.spacing() + buttons.sizeHint().height() + margins.top() +
            margins.bottom());
    return screen != nullptr ? whole.boundedTo(screen->availableGeometry().size() - kFrameAllowance) : whole;
}

QLineEdit* InputField(const char* name, const char* caption, QWidget* parent) {
    QLineEdit* field = Field(name, "", parent);
    field->setAccessibleName(CaptionName(caption));
    field->setMinimumWidth(kFieldWidth);
    return field;
}

QLabel* Note(const char* name, QWidget* parent) {
    auto* label = Named(new QLabel(parent), name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setVisible(false);
    return label;
}

QLineEdit* ResultField(const char* name, const char* caption, QWidget* parent) {
    QLineEdit* field = InputField(name, caption, parent);
    field->setReadOnly(true);
    field->setAccessibleName(Utf8(caption).remove('=').trimmed());
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    field->setPalette(palette);
    return field;
}

// Enter on the focused button presses it, as in a dialog.
QPushButton* DefaultButton(const char* name, const char* text, QWidget* parent) {
    QPushButton* button = Button(name, text, parent);
    button->setAutoDefault(true);
    return button;
}

QString WithSeparator(const char* text, const QLocale& locale) {
    return Utf8(text).replace(',', locale.decimalPoint());
}

// A note takes no room while it has nothing to say.
void SetNote(QLabel* note, const QString& text) {
    note->setText(text);
    note->setVisible(!text.isEmpty());
}

// What the job beside the window brings for one input: each part only where it was due and shown.
struct ShownResults {
    std::optional<QString> poissonNote;
    std::optional<ChartData> oc;
    std::optional<RectifyingViewData> rectifying;
    std::optional<ChartData> ati;
};

bool SameQuestion(const PlanInput& a, const PlanInput& b) {
    return a.plan.model == b.plan.model && a.plan.lot == b.plan.lot && a.aql == b.aql && a.alpha == b.alpha &&
           a.lq == b.lq && a.beta == b.beta;
}

}  // namespace

FormPruefplan::FormPruefplan(const QLocale& locale, QWidget* owner)
    : QWidget(owner, Qt::Window), locale_(locale), search_(new BackgroundJob(this)),
      tableJob_(new BackgroundJob(this)), shownJob_(new BackgroundJob(this)) {
    setObjectName("FormPruefplan");
    setWindowTitle(Utf8(texts::kWindowTitle));
    // Closing the main window still ends the program while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(Sans(13));

    auto* columns = new QSplitter(Qt::Horizontal);
    columns->addWidget(BuildPlanColumn());
    columns->addWidget(BuildViews());
    columns->setStretchFactor(1, 1);
    columns->setChildrenCollapsible(false);
    auto* scroll = Named(new QScrollArea(this), "Plan_Rollbereich");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAccessibleName(Utf8(texts::kScrollName));
    scroll->setWidget(columns);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    QWidget* buttons = BuildButtons();
    layout->addWidget(buttons);

    AddKeys();
    AddTabs();
    const QScreen* shownOn = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    resize(OpeningSize(*layout, *scroll, *buttons, shownOn));
    Recalculate();
}

FormPruefplan::~FormPruefplan() {}

QWidget* FormPruefplan::BuildPlanColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* planBox = new QGroupBox(Utf8(texts::kPlanGroup), column);
    auto* planLayout = new QVBoxLayout(planBox);
    auto* form = new QFormLayout;
    planLayout->addLayout(form);
    Plan_Modell = Named(new QComboBox(planBox), "Plan_Modell");
    Plan_Modell->addItems(
        {ModelName(PlanModel::Binomial), ModelName(PlanModel::Hypergeometric), ModelName(PlanModel::Poisson)});
    Plan_Modell->setAccessibleName(CaptionName(texts::kModelCaption));
    Plan_N = InputField("Plan_N", texts::kLotCaption, planBox);
    Plan_n = InputField("Plan_n", texts::kSampleCaption, planBox);
    Plan_c = InputField("Plan_c", texts::kAcceptanceCaption, planBox);
    form->addRow(Caption(texts::kModelCaption, Plan_Modell, planBox), Plan_Modell);
    form->addRow(Caption(texts::kLotCaption, Plan_N, planBox), Plan_N);
    form->addRow(Caption(texts::kSampleCaption, Plan_n, planBox), Plan_n);
    form->addRow(Caption(texts::kAcceptanceCaption, Plan_c, planBox), Plan_c);
    Plan_Suchen = DefaultButton("Plan_Suchen", texts::kSearchText, planBox);
    Plan_SucheAbbrechen = DefaultButton("Plan_SucheAbbrechen", texts::kCancelSearchText, planBox);
    Plan_SucheAbbrechen->setVisible(false);  // shown while a search runs
    Plan_Suchergebnis = Note("Plan_Suchergebnis", planBox);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Plan_Suchen);
    searchRow->addWidget(Plan_SucheAbbrechen);
    planLayout->addLayout(searchRow);
    Plan_Suchhinweis = Note("Plan_Suchhinweis", planBox);
    SetNote(Plan_Suchhinweis, Utf8(texts::kSearchExplained));
    planLayout->addWidget(Plan_Suchhinweis);
    planLayout->addWidget(Plan_Suchergebnis);
    layout->addWidget(planBox);

    auto* riskBox = new QGroupBox(Utf8(texts::kQualitiesGroup), column);
    auto* grid = new QGridLayout(riskBox);
    Plan_AQL = InputField("Plan_AQL", texts::kAqlCaption, riskBox);
    Plan_alpha = InputField("Plan_alpha", texts::kAlphaCaption, riskBox);
    Plan_LQ = InputField("Plan_LQ", texts::kLqCaption, riskBox);
    Plan_beta = InputField("Plan_beta", texts::kBetaCaption, riskBox);
    Plan_AQL_M = Note("Plan_AQL_M", riskBox);
    Plan_LQ_M = Note("Plan_LQ_M", riskBox);
    grid->addWidget(Caption(texts::kAqlCaption, Plan_AQL, riskBox), 0, 0);
    grid->addWidget(Plan_AQL, 0, 1);
    grid->addWidget(Caption(texts::kAlphaCaption, Plan_alpha, riskBox), 1, 0);
    grid->addWidget(Plan_alpha, 1, 1);
    grid->addWidget(Plan_AQL_M, 2, 0, 1, 2);
    grid->addWidget(Caption(texts::kLqCaption, Plan_LQ, riskBox), 3, 0);
    grid->addWidget(Plan_LQ, 3, 1);
    grid->addWidget(Caption(texts::kBetaCaption, Plan_beta, riskBox), 4, 0);
    grid->addWidget(Plan_beta, 4, 1);
    grid->addWidget(Plan_LQ_M, 5, 0, 1, 2);
    Plan_Markiert = Note("Plan_Markiert", riskBox);
    grid->addWidget(Plan_Markiert, 6, 0, 1, 2);
    Plan_L_AQL = ResultField("Plan_L_AQL", texts::kLAqlCaption, riskBox);
    Plan_alpha_ist = Note("Plan_alpha_ist", riskBox);
    Plan_L_LQ = ResultField("Plan_L_LQ", texts::kLLqCaption, riskBox);
    Plan_beta_ist = Note("Plan_beta_ist", riskBox);
    Plan_Bewertung = Note("Plan_Bewertung", riskBox);
    grid->addWidget(new QLabel(Utf8(texts::kLAqlCaption), riskBox), 7, 0);
    grid->addWidget(Plan_L_AQL, 7, 1);
    grid->addWidget(Plan_alpha_ist, 8, 0, 1, 2);
    grid->addWidget(new QLabel(Utf8(texts::kLLqCaption), riskBox), 9, 0);
    grid->addWidget(Plan_L_LQ, 9, 1);
    grid->addWidget(Plan_beta_ist, 10, 0, 1, 2);
    grid->addWidget(Plan_Bewertung, 11, 0, 1, 2);
    Plan_PoissonHinweis = Note("Plan_PoissonHinweis", riskBox);
    grid->addWidget(Plan_PoissonHinweis, 12, 0, 1, 2);
    layout->addWidget(riskBox);

    Plan_Meldung = Note("Plan_Meldung", column);
    QPalette palette = Plan_Meldung->palette();
    palette.setColor(QPalette::WindowText, kFaultColour);
    Plan_Meldung->setPalette(palette);
    layout->addWidget(Plan_Meldung);
    layout->addStretch(1);

    Plan_AQL->setText(WithSeparator(texts::kDefaultAql, locale_));
    Plan_alpha->setText(WithSeparator(texts::kDefaultAlpha, locale_));
    Plan_LQ->setText(WithSeparator(texts::kDefaultLq, locale_));
    Plan_beta->setText(WithSeparator(texts::kDefaultBeta, locale_));
    // A closed list's new entry goes with the results it changes, in one announcement.
    connect(Plan_Modell, &QComboBox::currentIndexChanged, this, [this] { Edited(UnheardChoice(*Plan_Modell)); });
    for (QLineEdit* field : {Plan_N, Plan_n, Plan_c, Plan_AQL, Plan_alpha, Plan_LQ, Plan_beta}) {
        connect(field, &QLineEdit::textChanged, this, [this] { Edited({}); });
        connect(field, &QLineEdit::returnPressed, this, &FormPruefplan::RequireInput);
    }
    connect(Plan_Suchen, &QPushButton::clicked, this, &FormPruefplan::Search);
    connect(Plan_SucheAbbrechen, &QPushButton::clicked, this, &FormPruefplan::CancelSearch);
    return column;
}

QWidget* FormPruefplan::BuildViews() {
    auto* views = new QSplitter(Qt::Vertical, this);
    auto* top = new QWidget(views);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    Plan_Ansichten = Named(new SideTabs(top), "Plan_Ansichten");
    Plan_Ansichten->setAccessibleName(Utf8(texts::kViewsName));

    auto* ocPage = new QWidget(Plan_Ansichten);
    auto* ocLayout = new QVBoxLayout(ocPage);
    Plan_Kennlinie = new CurveChart("Plan_Kennlinie", locale_, ocPage);
    Plan_Kennlinie->setAccessibleName(Utf8(texts::kOcChartName));
    Plan_Vergleich = Named(new QCheckBox(Utf8(texts::kCompareText), ocPage), "Plan_Vergleich");
    ocLayout->addWidget(Plan_Kennlinie, 1);
    ocLayout->addWidget(Plan_Vergleich);
    Plan_Ansichten->addTab(ocPage, Utf8(texts::kOcTab));

    auto* rectifyingPage = new QWidget(Plan_Ansichten);
    auto* rectifyingLayout = new QVBoxLayout(rectifyingPage);
    Plan_Durchschlupf = new CurveChart("Plan_Durchschlupf", locale_, rectifyingPage);
    Plan_Durchschlupf->setAccessibleName(Utf8(texts::kAoqChartName));
    Plan_Pruefaufwand = new CurveChart("Plan_Pruefaufwand", locale_, rectifyingPage);
    Plan_Pruefaufwand->setAccessibleName(Utf8(texts::kAtiChartName));
    rectifyingLayout->addWidget(Plan_Durchschlupf, 1);
    auto* aoqlRow = new QHBoxLayout;
    Plan_AOQL = ResultField("Plan_AOQL", texts::kAoqlCaption, rectifyingPage);
    aoqlRow->addWidget(new QLabel(Utf8(texts::kAoqlCaption), rectifyingPage));
    aoqlRow->addWidget(Plan_AOQL, 1);
    rectifyingLayout->addLayout(aoqlRow);
    Plan_AOQ_Formeln = Note("Plan_AOQ_Formeln", rectifyingPage);
    SetNote(Plan_AOQ_Formeln, Utf8(texts::kAoqFormulas));
    rectifyingLayout->addWidget(Plan_AOQ_Formeln);
    rectifyingLayout->addWidget(Plan_Pruefaufwand, 1);
    Plan_Ansichten->addTab(rectifyingPage, Utf8(texts::kRectifyingTab));
    topLayout->addWidget(Plan_Ansichten, 1);

    Plan_Ablesung = Note("Plan_Ablesung", top);
    Plan_Ablesung->setAccessibleName(Utf8(texts::kReadoutName));
    topLayout->addWidget(Plan_Ablesung);
    for (CurveChart* chart : {Plan_Kennlinie, Plan_Durchschlupf, Plan_Pruefaufwand})
        connect(chart, &CurveChart::readoutChanged, this, [this, chart](const QString& text, bool moved) {
            SetNote(Plan_Ablesung, text);
            Plan_Ablesung->setAccessibleDescription(text);
            // The read-out follows the keys; the pointer's is only seen.
            if (moved && chart->hasFocus() && !text.isEmpty()) AnnounceSettled(*this, text);
        });

    auto* tableBox = new QGroupBox(Utf8(texts::kTableGroup), views);
    auto* tableLayout = new QGridLayout(tableBox);
    Plan_Punkte = Named(new QComboBox(tableBox), "Plan_Punkte");
    Plan_Punkte->addItem(Utf8(texts::kCurvePoints), 0.0);
    for (const double step : kTableSteps) Plan_Punkte->addItem(Utf8(texts::kStepEntry).arg(Short(step, locale_)), step);
    Plan_Punkte->setAccessibleName(CaptionName(texts::kStepCaption));
    Plan_Tabelle = Named(new QTableView(tableBox), "Plan_Tabelle");
    Plan_Tabelle->setAccessibleName(Utf8(texts::kTableGroup));
    table_ = new TableModel(Plan_Tabelle);
    Plan_Tabelle->setModel(table_);
    Plan_Tabelle->setSelectionBehavior(QAbstractItemView::SelectItems);
    Plan_Tabelle->setTabKeyNavigation(false);
    Plan_Tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows and header by the font, not by what the style decides later, so that the eight rows hold.
    const int line = Plan_Tabelle->fontMetrics().height();
    Plan_Tabelle->verticalHeader()->setDefaultSectionSize(line + kCellPadding);
    Plan_Tabelle->horizontalHeader()->setFixedHeight(line + kHeaderPadding);
    Plan_Tabelle->setMinimumHeight(line + kHeaderPadding + kTableRows * (line + kCellPadding) + kTableFrames);
    tableLayout->addWidget(Caption(texts::kStepCaption, Plan_Punkte, tableBox), 0, 0);
    tableLayout->addWidget(Plan_Punkte, 0, 1);
    tableLayout->setColumnStretch(2, 1);
    tableLayout->addWidget(Plan_Tabelle, 1, 0, 1, 3);

    views->addWidget(top);
    views->addWidget(tableBox);
    views->setStretchFactor(0, 3);
    views->setStretchFactor(1, 1);
    views->setChildrenCollapsible(false);

    // The table belongs to the plan's own views; under the others it would only take their room.
    connect(Plan_Ansichten, &QTabWidget::currentChanged, tableBox,
            [tableBox](int view) { tableBox->setVisible(view < kOwnViews); });
    connect(Plan_Vergleich, &QCheckBox::toggled, this, &FormPruefplan::ShowViews);
    connect(Plan_Punkte, &QComboBox::currentIndexChanged, this, &FormPruefplan::ShowTable);
    SpeakChoices(*Plan_Punkte);
    return views;
}

QWidget* FormPruefplan::BuildButtons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    Plan_BildKopieren = DefaultButton("Plan_BildKopieren", texts::kCopyPicture, row);
    Plan_TabelleKopieren = DefaultButton("Plan_TabelleKopieren", texts::kCopyTable, row);
    Plan_BildSpeichern = DefaultButton("Plan_BildSpeichern", texts::kSavePicture, row);
    Plan_TabelleSpeichern = DefaultButton("Plan_TabelleSpeichern", texts::kSaveTable, row);
    Plan_Drucken = DefaultButton("Plan_Drucken", texts::kPrint, row);
    layout->addStretch(1);
    for (QPushButton* button :
         {Plan_BildKopieren, Plan_TabelleKopieren, Plan_BildSpeichern, Plan_TabelleSpeichern, Plan_Drucken})
        layout->addWidget(button);

    connect(Plan_BildKopieren, &QPushButton::clicked, this, [this] {
        if (!RequireInput()) return;
        QApplication::clipboard()->setImage(
            PictureImage([this](QPainter& painter, const QRectF& area) { PaintPicture(painter, area); }));
    });
    connect(Plan_TabelleKopieren, &QPushButton::clicked, this, [this] {
        if (!RequireInput()) return;
        QApplication::clipboard()->setText(DelimitedText(ShownTable(), '\t'));
    });
    connect(Plan_BildSpeichern, &QPushButton::clicked, this, &FormPruefplan::SavePicture);
    connect(Plan_TabelleSpeichern, &QPushButton::clicked, this, &FormPruefplan::SaveTable);
    connect(Plan_Drucken, &QPushButton::clicked, this, &FormPruefplan::Print);
    return row;
}

// The desktop's keys for what the buttons do; Ctrl+C copies the table where it has the focus
// (text fields copy their own text).
void FormPruefplan::AddKeys() {
    const auto key = [this](QKeySequence keys, std::function<void()> action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, std::move(action));
    };
    key(QKeySequence(Qt::Key_Escape), [this] { close(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Plan_BildSpeichern->click(); });
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { Plan_TabelleSpeichern->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Plan_Drucken->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_C),
        [this] { (Plan_Tabelle->hasFocus() ? Plan_TabelleKopieren : Plan_BildKopieren)->click(); });
}

void FormPruefplan::Fill(const Filling& filling) {
    filling_ = true;
    Plan_Modell->setCurrentIndex(int(filling.model));
    if (filling.lot) Plan_N->setText(QString::number(*filling.lot));
    Plan_n->setText(QString::number(filling.n));
    Plan_c->setText(QString::number(filling.c));
    marked_ = filling.marked;
    filling_ = false;
    answered_.reset();
    Recalculate();
}

void FormPruefplan::AddTabs() {
    for (const PlanTabMaker make : PlanTabMakers()) {
        PlanTab* tab = make(locale_, Plan_Ansichten);
        tabs_.push_back(tab);
        Plan_Ansichten->addTab(tab, tab->Title());
        connect(tab, &PlanTab::contentsChanged, this, &FormPruefplan::SetButtons);
        connect(tab, &PlanTab::planChosen, this, [this](std::int64_t n, std::int64_t c) {
            Plan_n->setText(QString::number(n));
            Plan_c->setText(QString::number(c));
        });
    }
    ConnectPlanTabs(tabs_);
    NameTabPages(*Plan_Ansichten);
    // The pages ask for more room than the window's own two; a widget never shown does not say so itself.
    Plan_Ansichten->updateGeometry();
    connect(Plan_Ansichten, &QTabWidget::currentChanged, this, [this] {
        for (PlanTab* tab : tabs_) tab->SetShown(tab == ShownTab());
        SetButtons();
        WorkOutShown();
    });
}

PlanTab* FormPruefplan::ShownTab() const { return qobject_cast<PlanTab*>(Plan_Ansichten->currentWidget()); }

// The window's own views have their curves; a tab's picture buttons wait while it has none.
void FormPruefplan::SetButtons() {
    const PlanTab* tab = ShownTab();
    const bool picture = !tab || tab->HasPicture();
    for (QPushButton* button : {Plan_BildKopieren, Plan_BildSpeichern, Plan_Drucken}) button->setEnabled(picture);
}

TableContents FormPruefplan::ShownTable() const {
    if (const PlanTab* tab = ShownTab())
        if (std::optional<TableContents> table = tab->Table()) return std::move(*table);
    // The curve's points are quick enough to have at once while their table is still at work.
    if (input_ && tableJob_->Running() && Plan_Punkte->currentData().toDouble() <= 0)
        return CurveTable({*input_, marked_, false, locale_});
    return table_->Contents();
}

PlanFieldTexts FormPruefplan::FieldTexts() const {
    return {PlanModel(Plan_Modell->currentIndex()),
            Plan_N->text(),
            Plan_n->text(),
            Plan_c->text(),
            Plan_AQL->text(),
            Plan_alpha->text(),
            Plan_LQ->text(),
            Plan_beta->text()};
}

std::optional<PlanInput> FormPruefplan::SearchQuestion() const {
    auto checked = CheckSearchFields(FieldTexts(), locale_);
    if (std::holds_alternative<FieldFault>(checked)) return std::nullopt;
    return std::get<PlanInput>(checked);
}

// What the user changed is answered once the typing settles: the risks and the verdict, or
// the fields' message.
void FormPruefplan::Edited(const QString& choice) {
    LogMoment("edit", *this);
    Recalculate();
    if (filling_) return;
    QString results = fault_ ? fault_->text
                             : Utf8(texts::kResultsSpoken)
                                   .arg(Plan_L_AQL->text(), Plan_L_LQ->text(), Plan_Bewertung->text());
    AnnounceSettled(*this, choice.isEmpty() ? results : choice + ": " + results);
}

void FormPruefplan::Recalculate() {
    if (filling_) return;
    auto checked = CheckPlanFields(FieldTexts(), locale_);
    input_.reset();
    fault_.reset();
    if (auto* fault = std::get_if<FieldFault>(&checked)) {
        fault_ = *fault;
        ShowFault(*fault);
    } else {
        input_ = std::get<PlanInput>(checked);
        SetNote(Plan_Meldung, {});
        ShowRisks(*input_);
    }
    // A search's answer stays only beside the question it answers; a running search follows
    // its question, or stops where the fields no longer ask one.
    const std::optional<PlanInput> question = SearchQuestion();
    if (answered_ && (!question || !SameQuestion(*question, *answered_))) answered_.reset();
    if (!answered_ && !search_->Running()) SetNote(Plan_Suchergebnis, {});
    if (searching_ && !question) CancelSearch();
    if (searching_ && question && !SameQuestion(*question, *searching_)) StartSearch(*question);
    ShowViews();
    for (PlanTab* tab : tabs_) tab->SetInput(input_);
}

// The results only ever stand beside the inputs they were computed from.
void FormPruefplan::ShowFault(const FieldFault& fault) {
    SetNote(Plan_Meldung, fault.text);
    for (QLineEdit* result : {Plan_L_AQL, Plan_L_LQ, Plan_AOQL}) result->clear();
    for (QLabel* note : {Plan_AQL_M, Plan_LQ_M, Plan_alpha_ist, Plan_beta_ist, Plan_Bewertung, Plan_PoissonHinweis})
        SetNote(note, {});
}

void FormPruefplan::ShowRisks(const PlanInput& input) {
    const PlanRisks risks = RisksOf(input.plan, input.aql, input.alpha, input.lq, input.beta);
    Plan_L_AQL->setText(ValueText(risks.lAql, locale_));
    Plan_L_LQ->setText(ValueText(risks.lLq, locale_));
    SetNote(Plan_alpha_ist, Utf8(texts::kActualAlpha).arg(ValueText(risks.alpha, locale_)));
    SetNote(Plan_beta_ist, Utf8(texts::kActualBeta).arg(ValueText(risks.beta, locale_)));
    SetNote(Plan_Bewertung, RiskVerdict(risks, input, locale_));
    SetNote(Plan_AQL_M, DefectivesText(input, input.aql, locale_));
    SetNote(Plan_LQ_M, DefectivesText(input, input.lq, locale_));
    Plan_Kennlinie->setAccessibleDescription(OcDescription(risks, input, locale_));
    Plan_Pruefaufwand->setAccessibleDescription(AtiDescription(input));
}

void FormPruefplan::ShowViews() {
    SetNote(Plan_Markiert, marked_ ? Utf8(texts::kMarkedQuality).arg(Short(*marked_ * 100, locale_)) : QString());
    due_ = {};
    shownJob_->Cancel();
    if (!input_) {
        ChartData empty;
        empty.emptyText = Plan_Meldung->text();
        for (CurveChart* chart : {Plan_Kennlinie, Plan_Durchschlupf, Plan_Pruefaufwand}) chart->SetData(empty);
        ShowTable();
        return;
    }
    const ViewInput view{*input_, marked_, Plan_Vergleich->isChecked(), locale_};
    Plan_Kennlinie->SetSource([view] { return OcChartData(view); });
    Plan_Durchschlupf->SetSource([view] { return RectifyingView(view).aoq; });
    Plan_Pruefaufwand->SetSource([view] { return AtiChartData(view); });
    due_ = {true, true, true};
    WorkOutShown();
    ShowTable();
}

// A key costs the GUI thread no curves: they are worked out beside the window, the charts show
// their last ones until the new ones come, and keys faster than that drop the older work. The
// view out of sight waits until it is shown.
void FormPruefplan::WorkOutShown() {
    const int view = Plan_Ansichten->currentIndex();
    const Due asked{due_.notes, due_.oc && view == 0, due_.rectifying && view == 1};
    if (!input_ || !(asked.notes || asked.oc || asked.rectifying)) return;
    const ViewInput input{*input_, marked_, Plan_Vergleich->isChecked(), locale_};
    shownJob_->Start<ShownResults>(
        [input, asked](const BackgroundJob::Cancelled&) {
            ShownResults shown;
            if (asked.notes) shown.poissonNote = PoissonFarText(input.input, input.locale);
            if (asked.oc) shown.oc = OcChartData(input);
            if (asked.rectifying) {
                shown.rectifying = RectifyingView(input);
                shown.ati = AtiChartData(input);
            }
            return shown;
        },
        [this](ShownResults shown) {
            if (shown.poissonNote) {
                SetNote(Plan_PoissonHinweis, *shown.poissonNote);
                due_.notes = false;
            }
            if (shown.oc) {
                Plan_Kennlinie->SetData(std::move(*shown.oc));
                due_.oc = false;
            }
            if (shown.rectifying) {
                Plan_Durchschlupf->SetData(std::move(shown.rectifying->aoq));
                Plan_Durchschlupf->setAccessibleDescription(shown.rectifying->aoqDescription);
                Plan_AOQL->setText(shown.rectifying->aoql);
                Plan_Pruefaufwand->SetData(std::move(*shown.ati));
                due_.rectifying = false;
            }
            // Painted at once, rather than a frame after the key's own repaint.
            for (CurveChart* chart : {Plan_Kennlinie, Plan_Durchschlupf, Plan_Pruefaufwand}) chart->repaint();
            emit viewsReady();
        });
}

bool FormPruefplan::Settled() const { return !shownJob_->Running() && !tableJob_->Running(); }

// The table is worked out beside the window, so that a key costs the GUI thread no more than
// its curves; a newer table drops an older one still at work.
void FormPruefplan::ShowTable() {
    tableJob_->Cancel();
    table_->SetContents({});
    if (!input_) return;
    const ViewInput view{*input_, marked_, false, locale_};
    const double step = Plan_Punkte->currentData().toDouble();
    tableJob_->Start<std::optional<TableContents>>(
        [view, step](const BackgroundJob::Cancelled& cancelled) {
            return step > 0 ? StepTable(view, step, cancelled) : std::optional(CurveTable(view));
        },
        [this](std::optional<TableContents> table) {
            if (!table) return;
            table_->SetContents(std::move(*table));
            emit tableReady();
        });
}

std::optional<PlanInput> FormPruefplan::RequireInput() {
    if (input_) return input_;
    if (fault_) Report(*fault_);
    return std::nullopt;
}

QLineEdit* FormPruefplan::FieldOf(PlanField field) const {
    switch (field) {
    case PlanField::Lot: return Plan_N;
    case PlanField::Sample: return Plan_n;
    case PlanField::Acceptance: return Plan_c;
    case PlanField::Aql: return Plan_AQL;
    case PlanField::Alpha: return Plan_alpha;
    case PlanField::Lq: return Plan_LQ;
    case PlanField::Beta: return Plan_beta;
    }
    return Plan_n;
}

void FormPruefplan::Report(const FieldFault& fault) {
    if (fault.box == BoxKind::Error)
        ShowErrorBox(fault.text);
    else
        ShowMessageBox(fault.text);
    FieldOf(fault.field)->setFocus();
}

// The search runs beside the window, which stays responsive; a change of its question starts
// it anew (Recalculate). It asks only what it uses: n, c, and N outside the hypergeometric
// model, may be anything.
void FormPruefplan::Search() {
    if (search_->Running()) return;
    auto checked = CheckSearchFields(FieldTexts(), locale_);
    if (const auto* fault = std::get_if<FieldFault>(&checked)) return Report(*fault);
    StartSearch(std::get<PlanInput>(checked));
}

// A newer search drops the older one's answer. The button keeps the focus while it searches;
// pressed again, it waits for the answer.
void FormPruefplan::StartSearch(const PlanInput& asked) {
    searching_ = asked;
    Plan_SucheAbbrechen->setVisible(true);
    SetNote(Plan_Suchergebnis, Utf8(texts::kSearching));
    AnnounceSettled(*this, Plan_Suchergebnis->text());
    search_->Start<PlanSearchResult>(
        [asked](const BackgroundJob::Cancelled& cancelled) {
            JobFeedback feedback(cancelled);
            try {
                return FindPlan(asked.plan.model, asked.plan.lot, asked.aql, asked.alpha, asked.lq, asked.beta,
                                LongWork(feedback));
            } catch (const CalculationStopped&) {
                return PlanSearchResult{};  // the window is closing; nobody waits for the answer
            }
        },
        [this, asked](PlanSearchResult result) { SearchDone(asked, result); });
}

void FormPruefplan::CancelSearch() {
    search_->Cancel();
    searching_.reset();
    Plan_SucheAbbrechen->setVisible(false);
    SetNote(Plan_Suchergebnis, Utf8(texts::kSearchCancelled));
}

void FormPruefplan::SearchDone(const PlanInput& asked, const PlanSearchResult& result) {
    // A changed question restarted the search, so the answer arriving is to the fields' question.
    searching_.reset();
    Plan_SucheAbbrechen->setVisible(false);
    answered_ = asked;
    if (!result.found) {
        SetNote(Plan_Suchergebnis, ModelNeedsLot(asked.plan.model)
                                       ? Utf8(texts::kNoPlanUpToLot).arg(asked.plan.lot)
                                       : Utf8(texts::kNoPlanUpToLimit).arg(kPlanSearchLimit));
    } else {
        filling_ = true;
        Plan_n->setText(QString::number(result.n));
        Plan_c->setText(QString::number(result.c));
        filling_ = false;
        Recalculate();
        const SamplingPlan found{asked.plan.model, asked.plan.lot, result.n, result.c};
        const PlanRisks risks = RisksOf(found, asked.aql, asked.alpha, asked.lq, asked.beta);
        SetNote(Plan_Suchergebnis, Utf8(texts::kFound)
                                       .arg(QString::number(result.n), QString::number(result.c),
                                            ValueText(risks.lAql, locale_), ValueText(risks.lLq, locale_)));
    }
    AnnounceSettled(*this, Plan_Suchergebnis->text());
    emit searchFinished();
}

// The curves of the view shown: the characteristic, AOQ above ATI, or a tab's picture.
void FormPruefplan::PaintPicture(QPainter& painter, const QRectF& area) const {
    if (const PlanTab* tab = ShownTab()) return tab->PaintPicture(painter, area);
    if (Plan_Ansichten->currentIndex() != 1) return PaintChart(painter, area, Plan_Kennlinie->Data(), locale_);
    const QRectF upper(area.topLeft(), QSizeF(area.width(), area.height() / 2));
    PaintChart(painter, upper, Plan_Durchschlupf->Data(), locale_);
    PaintChart(painter, upper.translated(0, upper.height()), Plan_Pruefaufwand->Data(), locale_);
}

QString FormPruefplan::SavePictureTo(const QString& path) {
    return ::SavePicture(path, [this](QPainter& painter, const QRectF& area) { PaintPicture(painter, area); });
}

QString FormPruefplan::SaveTableTo(const QString& path) {
    return SaveText(path, DelimitedText(ShownTable(), CsvDelimiter(locale_)));
}

void FormPruefplan::PrintTo(QPrinter& printer) {
    const PlanTab* tab = ShownTab();
    const QString heading = !input_ ? Plan_Meldung->text()
                            : tab   ? tab->PrintHeading()
                                    : Plan_Kennlinie->accessibleDescription();
    PrintPicture(printer, heading, [this](QPainter& painter, const QRectF& area) { PaintPicture(painter, area); });
}

void FormPruefplan::SavePicture() {
    SaveAs(texts::kSavePictureTitle, texts::kPictureFilters, texts::kPictureFile, &FormPruefplan::SavePictureTo);
}

void FormPruefplan::SaveTable() {
    SaveAs(texts::kSaveTableTitle, texts::kTableFilter, texts::kTableFile, &FormPruefplan::SaveTableTo);
}

void FormPruefplan::SaveAs(const char* title, const char* filters, const char* fileName,
                           QString (FormPruefplan::*save)(const QString&)) {
    if (!RequireInput()) return;
    const QString path = AskSavePath(this, Utf8(title), Utf8(filters), Utf8(fileName));
    if (path.isEmpty()) return;
    if (const QString failure = (this->*save)(path); !failure.isEmpty()) ShowMessageBox(failure);
}

void FormPruefplan::Print() {
    if (!RequireInput()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Utf8(texts::kWindowTitle));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName("Plan_Druckvorschau");
    preview.setWindowTitle(Utf8(texts::kPrintTitle));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintTo(*printer); });
    preview.exec();
}
