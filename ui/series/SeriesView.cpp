// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/series/SeriesView.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include "calc/GoodnessOfFit.h"
#include "calc/TextConversion.h"
#include "ui/common/Accessibility.h"
#include "ui/common/CommonTexts.h"
#include "ui/common/Controls.h"
#include "ui/common/Export.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/NumberText.h"
#include "ui/common/Table.h"
#include "ui/series/SeriesChart.h"
#include "ui/series/SeriesTable.h"
#include "ui/series/SeriesTexts.h"

namespace {

using namespace series_texts;

// Below this p-value the counts are called a striking departure: one series in a thousand
// from a sound source.
constexpr double kFitLevel = 0.001;
// The seed is a whole number the plan window's reading takes.
constexpr qint64 kSeriesLargestSeed = 2147483647;

// A slice draws for this long before the windows get their events again; the display
// follows at most every kDisplayMs.
constexpr qint64 kSliceMs = 20;
constexpr qint64 kDisplayMs = 50;
// Draws between looks at the clock: a few hundred microseconds of work.
constexpr std::int64_t kDrawsBetweenLooks = 20000;
// The progress bar's steps: each is a value change a screen reader is sent.
constexpr int kProgressSteps = 100;
// While a series runs, a screen reader hears how far it has come at most this often.
constexpr qint64 kSpokenProgressMs = 5000;

QString Text(const char* text) { return QString::fromUtf8(text); }

// The plan window's reading of a whole number (the calculator's), then the field's range.
std::optional<qint64> ReadWhole(const QLineEdit& field, qint64 lowest, qint64 highest) {
    const auto value = IntegerFromText(field.text().toStdString());
    if (!value || *value < lowest || *value > highest) return std::nullopt;
    return *value;
}

// Says what is wanted, and leaves the typed text selected in its field for correcting.
void Reject(QLineEdit& field, const QString& message) {
    ShowMessageBox(message);
    field.setFocus();
    field.selectAll();
}

QLineEdit* NumberField(QGridLayout* grid, int row, int column, const char* name, const char* caption,
                       const char* text) {
    QLineEdit* field = PlaceField(grid, row, column, name, caption, text);
    field->setMaximumWidth(110);
    return field;
}

// A stop of the Tab order, so that a screen reader reaches it, and selectable, while its text
// stands still. A label that takes the focus or a selection sends a screen reader each new
// text, which a running series changes at every display.
void SetSelectable(QLabel& line, bool selectable) {
    line.setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    if (selectable) line.setFocusPolicy(Qt::StrongFocus);
}

// It has a name of its own, so that a new text is not sent either (TellResults).
QLabel* ResultLine(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    SetSelectable(*label, true);
    label->setWordWrap(true);
    return label;
}

bool Succeeded(const QString& failure) {
    if (failure.isEmpty()) return true;
    ShowMessageBox(failure);
    return false;
}

}  // namespace

SeriesView::SeriesView(const QLocale& locale, QWidget* parent) : QWidget(parent), locale_(locale) {
    setObjectName(kViewTitle);
    // The histogram beside its table, the user choosing how much room each gets.
    auto* body = new QSplitter(Qt::Horizontal);
    body->addWidget(BuildResults());
    body->addWidget(BuildTable());
    body->setStretchFactor(0, 3);
    body->setStretchFactor(1, 2);
    body->setChildrenCollapsible(false);
    auto* all = new QVBoxLayout(this);
    // The tab's frame is border enough; the width goes to the histogram and its table.
    const QMargins margins = all->contentsMargins();
    all->setContentsMargins(0, margins.top(), 0, margins.bottom());
    all->addWidget(BuildSettings());
    all->addWidget(body, 1);
    all->addLayout(BuildProgressAndExports());
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { DrawSlice(); });
    SetRunning(false);
    ShowNothingYet();
}

SeriesView::~SeriesView() { timer_.stop(); }

QWidget* SeriesView::BuildSettings() {
    auto* settings = new QGroupBox(Text(kSettingsGroup));
    auto* grid = new QGridLayout(settings);
    Serie_Farbe = PlaceList(grid, 0, 0, "Serie_Farbe", kColourCaption, kColourNames);
    Serie_Farbe->setCurrentIndex(static_cast<int>(BallColour::rot));
    Serie_Art = PlaceList(grid, 0, 2, "Serie_Art", kKindCaption, kKindNames);
    Serie_n = NumberField(grid, 1, 0, "Serie_n", kSampleCaption, kDefaultSampleSize);
    Serie_c = NumberField(grid, 1, 2, "Serie_c", kAcceptanceCaption, kDefaultAcceptance);
    Serie_Anzahl = NumberField(grid, 2, 0, "Serie_Anzahl", kCountCaption, kDefaultCount);
    Serie_Startwert = NumberField(grid, 2, 2, "Serie_Startwert", kSeedCaption, kDefaultSeed);
    // Names that say more than the captions.
    const std::pair<QWidget*, const char*> names[] = {{Serie_Farbe, kColourName}, {Serie_Art, kKindName},
                                                      {Serie_n, kSampleName},     {Serie_c, kAcceptanceName},
                                                      {Serie_Anzahl, kCountName}, {Serie_Startwert, kSeedName}};
    for (const auto& [control, name] : names) control->setAccessibleName(Text(name));
    Serie_Start = Button("Serie_Start", kStartText);
    Serie_Stop = Button("Serie_Stop", kStopText);
    grid->addWidget(Serie_Start, 2, 4);
    grid->addWidget(Serie_Stop, 2, 5);
    Serie_Urne = new QLabel;
    Serie_Urne->setObjectName("Serie_Urne");
    Serie_Urne->setAccessibleName(Text(kUrnName));
    Serie_Urne->setTextFormat(Qt::RichText);
    Serie_Urne->setWordWrap(true);
    grid->addWidget(Serie_Urne, 3, 0, 1, 7);
    grid->setColumnStretch(6, 1);
    ShowUrn();
    connect(Serie_Farbe, &QComboBox::currentIndexChanged, this, [this] { ShowUrn(); });
    SpeakChoices(*Serie_Farbe);
    SpeakChoices(*Serie_Art);
    // A shown series belongs to the settings it was drawn with: any change clears it.
    for (QComboBox* list : {Serie_Farbe, Serie_Art})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { ClearResults(); });
    for (QLineEdit* field : {Serie_n, Serie_c, Serie_Anzahl, Serie_Startwert})
        connect(field, &QLineEdit::textChanged, this, [this] { ClearResults(); });
    connect(Serie_Start, &QPushButton::clicked, this, [this] { Serie_StartClick(); });
    connect(Serie_Stop, &QPushButton::clicked, this, [this] { Serie_StopClick(); });
    return settings;
}

// Each colour with its balls and share, the defective one in bold; screen readers get
// the same line without the markup.
void SeriesView::ShowUrn() {
    const auto defective = static_cast<std::size_t>(Serie_Farbe->currentIndex());
    QStringList entries;
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        const double percent = 100.0 * kColours[i].balls / kUrnBalls;
        entries << Text(i == defective ? kUrnDefectiveEntry : kUrnEntry)
                       .arg(Text(kColourNames[i]), locale_.toString(kColours[i].balls),
                            locale_.toString(percent, 'f', QLocale::FloatingPointShortest));
    }
    const QString line = Text(kUrnLine).arg(locale_.toString(kUrnBalls), entries.join(Text(kUrnSeparator)));
    Serie_Urne->setText(line);
    Serie_Urne->setAccessibleDescription(QTextDocumentFragment::fromHtml(line).toPlainText());
}

QWidget* SeriesView::BuildResults() {
    auto* pane = new QWidget;
    Serie_Histogramm = new SeriesChart(locale_);
    Serie_Histogramm->setObjectName("Serie_Histogramm");
    Serie_Histogramm->setAccessibleName(Text(kChartName));
    Serie_Gezogen = ResultLine("Serie_Gezogen");
    Serie_Annahme = ResultLine("Serie_Annahme");
    Serie_Mittel = ResultLine("Serie_Mittel");
    Serie_Anpassung = ResultLine("Serie_Anpassung");
    auto* results = new QVBoxLayout(pane);
    results->setContentsMargins(0, 0, 0, 0);
    results->addWidget(Serie_Histogramm, 1);
    for (QWidget* line : ResultLines()) results->addWidget(line);
    return pane;
}

QWidget* SeriesView::BuildTable() {
    model_ = new SeriesTableModel(locale_, this);
    Serie_Tabelle = new QTableView;
    Serie_Tabelle->setObjectName("Serie_Tabelle");
    Serie_Tabelle->setAccessibleName(Text(kTableName));
    Serie_Tabelle->setModel(model_);
    // Tab leaves the table; the arrows move in it.
    Serie_Tabelle->setTabKeyNavigation(false);
    Serie_Tabelle->verticalHeader()->hide();
    Serie_Tabelle->verticalHeader()->setDefaultSectionSize(Serie_Tabelle->fontMetrics().height() + 6);
    Serie_Tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Room for k, a count, a share and a probability's twelve decimals, and no more: the
    // histogram beside it needs the rest at the window's starting size.
    Serie_Tabelle->setMinimumWidth(Serie_Tabelle->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 34);
    return Serie_Tabelle;
}

QLayout* SeriesView::BuildProgressAndExports() {
    Serie_Fortschritt = new QProgressBar;
    Serie_Fortschritt->setObjectName("Serie_Fortschritt");
    Serie_Fortschritt->setAccessibleName(Text(kProgressName));
    Serie_Fortschritt->setRange(0, kProgressSteps);
    Serie_Fortschritt->setValue(0);
    Serie_Kopieren = Button("Serie_Kopieren", kCopyText);
    Serie_CSV = Button("Serie_CSV", kSaveTableText);
    Serie_Bild = Button("Serie_Bild", kSavePictureText);
    auto* row = new QHBoxLayout;
    row->addWidget(Serie_Fortschritt, 1);
    for (QWidget* button : {Serie_Kopieren, Serie_CSV, Serie_Bild}) row->addWidget(button);
    connect(Serie_Kopieren, &QPushButton::clicked, this, [this] { CopyTable(); });
    connect(Serie_CSV, &QPushButton::clicked, this, [this] { SaveTableAs(); });
    connect(Serie_Bild, &QPushButton::clicked, this, [this] { SavePictureAs(); });
    return row;
}

// Plain digits, as the plan fields hold them.
void SeriesView::SetPlan(std::int64_t n, std::int64_t c) {
    if (Running()) return;
    if (Serie_n->text() != QString::number(n)) Serie_n->setText(QString::number(n));
    if (Serie_c->text() != QString::number(c)) Serie_c->setText(QString::number(c));
}

// The fields in their order on the window; the first that does not hold a number in its
// range says so and ends the check.
std::optional<SeriesPlan> SeriesView::ReadPlan() {
    SeriesPlan plan;
    plan.defective = static_cast<BallColour>(Serie_Farbe->currentIndex());
    plan.kind = Serie_Art->currentIndex() == 0 ? SampleKind::WithReplacement : SampleKind::WithoutReplacement;
    const qint64 largest = plan.kind == SampleKind::WithReplacement ? kSeriesLargestSampleWithReplacement : kUrnBalls;
    const auto n = ReadWhole(*Serie_n, 1, largest);
    if (!n) {
        Reject(*Serie_n, Text(kAskSampleSize).arg(locale_.toString(largest)));
        return std::nullopt;
    }
    plan.n = static_cast<std::int32_t>(*n);
    const auto c = ReadWhole(*Serie_c, 0, plan.n);
    if (!c) {
        Reject(*Serie_c, Text(kAskAcceptanceNumber).arg(locale_.toString(plan.n)));
        return std::nullopt;
    }
    plan.c = static_cast<std::int32_t>(*c);
    const auto samples = ReadWhole(*Serie_Anzahl, 1, kSeriesMostSamples);
    if (!samples) {
        Reject(*Serie_Anzahl, Text(kAskSampleCount).arg(locale_.toString(kSeriesMostSamples)));
        return std::nullopt;
    }
    plan.samples = *samples;
    const auto seed = ReadWhole(*Serie_Startwert, 0, kSeriesLargestSeed);
    if (!seed) {
        Reject(*Serie_Startwert, Text(kAskSeed).arg(locale_.toString(kSeriesLargestSeed)));
        return std::nullopt;
    }
    seed_ = static_cast<std::uint64_t>(*seed);
    return plan;
}

void SeriesView::Serie_StartClick() {
    if (Running()) return;
    const std::optional<SeriesPlan> plan = ReadPlan();
    if (!plan) return;
    const std::int32_t M = Facts(plan->defective).balls;
    // The view lets go of the old series before the new one replaces it.
    Serie_Histogramm->Show(nullptr, nullptr);
    model_->Show(nullptr, nullptr);
    series_.reset();
    exact_ = plan->kind == SampleKind::WithReplacement ? CountsWithReplacement(kUrnBalls, M, plan->n)
                                                       : CountsWithoutReplacement(kUrnBalls, M, plan->n);
    acceptance_ = AcceptanceProbability(*exact_, plan->c);
    random_.emplace(seed_);
    series_ = std::make_unique<SampleSeries>(*plan, *random_);
    Serie_Anpassung->setText(Text(kFitNone));
    Serie_Histogramm->Show(series_.get(), &*exact_);
    model_->Show(series_.get(), &*exact_);
    SetRunning(true);
    timer_.start();
    sinceSpoken_.start();
    ShowProgress();
    TellResults();
}

void SeriesView::Serie_StopClick() {
    if (!Running()) return;
    Finish(kStopped);
}

void SeriesView::DrawSlice() {
    QElapsedTimer slice;
    slice.start();
    const std::int64_t batch = std::max<std::int64_t>(1, kDrawsBetweenLooks / series_->Plan().n);
    while (!series_->Finished() && slice.elapsed() < kSliceMs) series_->Draw(batch);
    if (series_->Finished()) {
        Finish(kEnded);
        return;
    }
    if (sinceShown_.elapsed() >= kDisplayMs) ShowProgress();
    if (sinceSpoken_.elapsed() >= kSpokenProgressMs) {
        sinceSpoken_.start();
        Announce(*window(), Serie_Gezogen->text());
    }
}

// The end of a series, or where it was stopped, is told to screen readers with its results.
void SeriesView::Finish(const char* how) {
    timer_.stop();
    SetRunning(false);
    ShowProgress();
    ShowFit();
    // The next series draws other samples; the one shown keeps its seed in its read-out.
    const QSignalBlocker quiet(Serie_Startwert);
    Serie_Startwert->setText(QString::number(seed_ == static_cast<std::uint64_t>(kSeriesLargestSeed) ? 0 : seed_ + 1));
    TellResults();
    QStringList lines;
    for (QLabel* line : ResultLines()) lines << line->text();
    AnnounceSettled(*this, Text(how).arg(lines.join(Text(kSpokenSeparator))));
}

// The focus goes from the button that is pressed to the one that undoes it before the
// pressed one waits, so that it never falls to whatever comes next.
void SeriesView::SetRunning(bool running) {
    QPushButton* pressed = running ? Serie_Start : Serie_Stop;
    QPushButton* next = running ? Serie_Stop : Serie_Start;
    next->setEnabled(true);
    if (running || pressed->hasFocus()) next->setFocus();
    for (QWidget* field : std::initializer_list<QWidget*>{Serie_Farbe, Serie_Art, Serie_n, Serie_c, Serie_Anzahl,
                                                          Serie_Startwert, Serie_Kopieren, Serie_CSV, Serie_Bild})
        field->setEnabled(!running);
    pressed->setEnabled(false);
    for (QLabel* line : ResultLines()) SetSelectable(*line, !running);
}

void SeriesView::ShowNothingYet() {
    Serie_Gezogen->setText(Text(kDrawnNone));
    Serie_Annahme->setText(Text(kAcceptedNone));
    Serie_Mittel->setText(Text(kMeanNone));
    Serie_Anpassung->setText(Text(kFitNone));
    Serie_Histogramm->setAccessibleDescription(Text(kNothingDrawn));
    TellResults();
}

void SeriesView::ClearResults() {
    if (Running() || !series_) return;
    Serie_Histogramm->Show(nullptr, nullptr);
    model_->Show(nullptr, nullptr);
    series_.reset();
    Serie_Fortschritt->setValue(0);
    ShowNothingYet();
}

// Pearson's statistic with its degrees of freedom and p-value, and the standard error
// sqrt(L (1 - L) / samples) of the share accepted.
void SeriesView::ShowFit() {
    const ChiSquareFit fit = GoodnessOfFit(series_->Histogram(), exact_->masses);
    if (fit.degrees == 0) {
        Serie_Anpassung->setText(Text(kFitTooFew));
        return;
    }
    const double acceptance = static_cast<double>(acceptance_);
    const double error = std::sqrt(acceptance * (1 - acceptance) / static_cast<double>(series_->Drawn()));
    Serie_Anpassung->setText(Text(kFit).arg(SentenceNumber(fit.statistic, 4, locale_), locale_.toString(fit.degrees),
                                            SentenceNumber(fit.pValue, 2, locale_),
                                            Text(fit.pValue >= kFitLevel ? kFitFits : kFitDoesNotFit),
                                            SentenceNumber(error, 2, locale_)));
}

void SeriesView::ShowProgress() {
    sinceShown_.start();
    const SampleSeries& s = *series_;
    const SeriesPlan& plan = s.Plan();
    const double share = s.Drawn() > 0 ? double(s.Accepted()) / double(s.Drawn()) : 0.0;
    const QString drawn = locale_.toString(static_cast<qlonglong>(s.Drawn()));
    const QString all = locale_.toString(static_cast<qlonglong>(plan.samples));
    const QString quality = locale_.toString(100.0 * Facts(plan.defective).balls / kUrnBalls, 'g', 4);
    const QString acceptance = ProbabilityText(acceptance_, locale_);
    Serie_Gezogen->setText(Text(kDrawn).arg(drawn, all, QString::number(seed_)));
    Serie_Annahme->setText(
        Text(kAccepted).arg(locale_.toString(plan.c), ShareText(share, locale_), acceptance, quality));
    Serie_Mittel->setText(
        Text(kMean).arg(locale_.toString(s.Mean(), 'f', 4), locale_.toString(double(exact_->mean), 'g', 10),
                        locale_.toString(s.Spread(), 'f', 4), locale_.toString(double(exact_->spread), 'f', 6)));
    Serie_Fortschritt->setValue(static_cast<int>(kProgressSteps * s.Drawn() / plan.samples));
    description_ = Text(kDescription).arg(drawn, all, ShareText(share, locale_), acceptance);
    Serie_Histogramm->update();
    // New counts are only drawn; a screen reader is told them when the series ends (TellResults).
    if (model_->RowsChanged())
        model_->Refresh();
    else
        Serie_Tabelle->viewport()->update();
}

// What a screen reader is told of the series as it stands: the result lines, the histogram
// and the table, once each.
void SeriesView::TellResults() {
    for (QLabel* line : ResultLines()) line->setAccessibleName(line->text());
    if (series_) Serie_Histogramm->setAccessibleDescription(description_);
    model_->Refresh();
}

void SeriesView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (watchedWindow_ == window()) return;
    if (watchedWindow_ != nullptr) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window();
    watchedWindow_->installEventFilter(this);
}

// Closing the window ends a series where it stands.
bool SeriesView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Close) Serie_StopClick();
    return QWidget::eventFilter(watched, event);
}

void SeriesView::PaintChart(QPainter& painter, const QRectF& area) const { Serie_Histogramm->Render(painter, area); }

void SeriesView::CopyTable() const {
    auto* mime = new QMimeData;
    mime->setText(model_->Text('\t'));
    mime->setImageData(PictureImage([this](QPainter& painter, const QRectF& area) { PaintChart(painter, area); }));
    QApplication::clipboard()->setMimeData(mime);
}

bool SeriesView::SaveTable(const QString& path) const {
    return Succeeded(SaveText(path, model_->Text(CsvDelimiter(locale_))));
}

bool SeriesView::SavePicture(const QString& path) const {
    return Succeeded(::SavePicture(path, [this](QPainter& painter, const QRectF& area) { PaintChart(painter, area); }));
}

void SeriesView::SaveTableAs() {
    const QString path = AskSavePath(this, Text(kSaveTableTitle), Text(common_texts::kTableFilter), Text(kTableFile));
    if (!path.isEmpty()) SaveTable(path);
}

void SeriesView::SavePictureAs() {
    const QString path =
        AskSavePath(this, Text(kSavePictureTitle), Text(common_texts::kPictureFilters), Text(kPictureFile));
    if (!path.isEmpty()) SavePicture(path);
}
