// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SeriesView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/MessageBoxes.h"
#include "ui/SeriesChart.h"
#include "ui/SeriesTable.h"

namespace {

// The colours in the urn's band order, as the drop-down list names them.
const char* const kColourNames[] = {"weiß", "rot", "hellblau", "grün", "schwarz", "dunkelblau"};
const char* const kKindNames[] = {"mit Zurücklegen", "ohne Zurücklegen"};

const char kAskSampleSize[] = "Bitte für den Stichprobenumfang n eine ganze Zahl von 1 bis %1 eingeben.";
const char kAskAcceptanceNumber[] = "Bitte für die Annahmezahl c eine ganze Zahl von 0 bis %1 eingeben.";
const char kAskSampleCount[] = "Bitte für die Anzahl der Stichproben eine ganze Zahl von 1 bis %1 eingeben.";
const char kCannotWrite[] = "Die Datei „%1“ konnte nicht geschrieben werden: %2";

// A slice draws for this long before the windows get their events again; the display
// follows at most every kDisplayMs.
constexpr qint64 kSliceMs = 20;
constexpr qint64 kDisplayMs = 50;
// Samples between looks at the clock: about 20000 draws, far below a millisecond.
constexpr std::int64_t kDrawsBetweenLooks = 20000;

// The picture export's resolution against the chart on the screen.
constexpr qreal kPictureScale = 2;

// Both bounds are inclusive. Empty, non-numeric and out-of-range text all give nullopt, so a
// caller cannot tell them apart and needs one message that covers them. The locale also accepts
// its own group separators: a German one reads "1.000" as 1000.
std::optional<qint64> ReadWhole(const QLineEdit& field, const QLocale& locale, qint64 lowest, qint64 highest) {
    bool ok = false;
    const qint64 value = locale.toLongLong(field.text().trimmed(), &ok);
    if (!ok || value < lowest || value > highest) return std::nullopt;
    return value;
}

// Says what is wanted, and leaves the typed text selected in its field for correcting.
void Reject(QLineEdit& field, const QString& message) {
    // The box returns only after OK, so the focus is set afterwards, when the field's window can
    // take it again.
    ShowMessageBox(message);
    field.setFocus();
    field.selectAll();
}

QLineEdit* NumberField(const char* name, const QString& text, const QString& accessibleName) {
    auto* field = new QLineEdit(text);
    field->setObjectName(name);
    field->setAccessibleName(accessibleName);
    field->setMaximumWidth(110);
    return field;
}

QComboBox* ChoiceList(const char* name, const char* const* items, int count, int chosen,
                      const QString& accessibleName) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    for (int i = 0; i < count; ++i) list->addItem(QString::fromUtf8(items[i]));
    list->setCurrentIndex(chosen);
    list->setAccessibleName(accessibleName);
    return list;
}

QPushButton* Button(const char* name, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text));
    button->setObjectName(name);
    return button;
}

QLabel* ResultLine(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString WriteFailure(const QString& path, const QString& reason) {
    return QString::fromUtf8(kCannotWrite).arg(path, reason);
}

}  // namespace

SeriesView::SeriesView(QWidget* parent, UrnRandom& random) : QWidget(parent), random_(random) {
    setObjectName("Stichprobenserie");
    BuildControls();
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { DrawSlice(); });
    SetRunning(false);
    ShowProgress();
}

// Members are destroyed before the child widgets, which go in QWidget's destructor. For that
// moment the chart still exists while series_ and exact_ are gone, so its own destructor must not
// look at them.
SeriesView::~SeriesView() { timer_.stop(); }

void SeriesView::BuildControls() {
    auto* settings = new QGroupBox(QString::fromUtf8("Serie"));
    auto* grid = new QGridLayout(settings);
    Serie_Farbe = ChoiceList("Serie_Farbe", kColourNames, 6, static_cast<int>(BallColour::rot),
                             QString::fromUtf8("Farbe der fehlerhaften Kugeln"));
    Serie_Art = ChoiceList("Serie_Art", kKindNames, 2, 0, QString::fromUtf8("Ziehen"));
    Serie_n = NumberField("Serie_n", "200", QString::fromUtf8("Stichprobenumfang n"));
    Serie_c = NumberField("Serie_c", "10", QString::fromUtf8("Annahmezahl c"));
    Serie_Anzahl = NumberField("Serie_Anzahl", "100000", QString::fromUtf8("Anzahl der Stichproben"));
    Serie_Start = Button("Serie_Start", "Starten");
    Serie_Stop = Button("Serie_Stop", "Anhalten");
    const auto addField = [&](int row, int column, const char* caption, QWidget* field) {
        auto* label = new QLabel(QString::fromUtf8(caption));
        label->setBuddy(field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
    };
    addField(0, 0, "Fehlerhafte Farbe:", Serie_Farbe);
    addField(0, 2, "Ziehen:", Serie_Art);
    addField(1, 0, "Stichprobenumfang n:", Serie_n);
    addField(1, 2, "Annahmezahl c:", Serie_c);
    addField(2, 0, "Anzahl der Stichproben:", Serie_Anzahl);
    grid->addWidget(Serie_Start, 2, 2);
    grid->addWidget(Serie_Stop, 2, 3);
    grid->setColumnStretch(4, 1);

    Serie_Histogramm = new SeriesChart;
    Serie_Histogramm->setObjectName("Serie_Histogramm");
    Serie_Histogramm->setAccessibleName(QString::fromUtf8("Histogramm der Stichprobenserie"));
    Serie_Gezogen = ResultLine("Serie_Gezogen");
    Serie_Annahme = ResultLine("Serie_Annahme");
    Serie_Mittel = ResultLine("Serie_Mittel");
    Serie_Fortschritt = new QProgressBar;
    Serie_Fortschritt->setObjectName("Serie_Fortschritt");
    Serie_Fortschritt->setAccessibleName(QString::fromUtf8("Fortschritt der Serie"));
    Serie_Fortschritt->setRange(0, 1000);
    Serie_Fortschritt->setValue(0);

    model_ = new SeriesTableModel(this);
    Serie_Tabelle = new QTableView;
    Serie_Tabelle->setObjectName("Serie_Tabelle");
    Serie_Tabelle->setAccessibleName(QString::fromUtf8("Tabelle der Stichprobenserie"));
    Serie_Tabelle->setModel(model_);
    Serie_Tabelle->verticalHeader()->hide();
    Serie_Tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Serie_Tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    Serie_Tabelle->setMinimumWidth(360);
    Serie_Kopieren = Button("Serie_Kopieren", "Kopieren");
    Serie_CSV = Button("Serie_CSV", "Tabelle speichern …");
    Serie_Bild = Button("Serie_Bild", "Bild speichern …");

    auto* left = new QVBoxLayout;
    left->addWidget(Serie_Histogramm, 1);
    left->addWidget(Serie_Gezogen);
    left->addWidget(Serie_Annahme);
    left->addWidget(Serie_Mittel);
    left->addWidget(Serie_Fortschritt);
    auto* exports = new QHBoxLayout;
    exports->addWidget(Serie_Kopieren);
    exports->addWidget(Serie_CSV);
    exports->addWidget(Serie_Bild);
    auto* right = new QVBoxLayout;
    right->addWidget(Serie_Tabelle, 1);
    right->addLayout(exports);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* all = new QVBoxLayout(this);
    all->addWidget(settings);
    all->addLayout(body, 1);

    connect(Serie_Start, &QPushButton::clicked, this, [this] { Serie_StartClick(); });
    connect(Serie_Stop, &QPushButton::clicked, this, [this] { Serie_StopClick(); });
    connect(Serie_Kopieren, &QPushButton::clicked, this, [this] { CopyTable(); });
    connect(Serie_CSV, &QPushButton::clicked, this, [this] { SaveTableAs(); });
    connect(Serie_Bild, &QPushButton::clicked, this, [this] { SavePictureAs(); });
}

void SeriesView::SetPlan(std::int32_t n, std::int32_t c) {
    Serie_n->setText(locale_.toString(n));
    Serie_c->setText(locale_.toString(c));
}

// The fields in their order on the window; the first that does not hold a number in its
// range says so and ends the check.
std::optional<SeriesPlan> SeriesView::ReadPlan() {
    SeriesPlan plan;
    plan.defective = static_cast<BallColour>(Serie_Farbe->currentIndex());
    plan.kind = Serie_Art->currentIndex() == 0 ? SampleKind::WithReplacement : SampleKind::WithoutReplacement;
    const qint64 largest = plan.kind == SampleKind::WithReplacement ? kSeriesLargestSampleWithReplacement : kUrnBalls;
    const auto n = ReadWhole(*Serie_n, locale_, 1, largest);
    if (!n) {
        Reject(*Serie_n, QString::fromUtf8(kAskSampleSize).arg(largest));
        return std::nullopt;
    }
    plan.n = static_cast<std::int32_t>(*n);
    const auto c = ReadWhole(*Serie_c, locale_, 0, plan.n);
    if (!c) {
        Reject(*Serie_c, QString::fromUtf8(kAskAcceptanceNumber).arg(plan.n));
        return std::nullopt;
    }
    plan.c = static_cast<std::int32_t>(*c);
    const auto samples = ReadWhole(*Serie_Anzahl, locale_, 1, kSeriesMostSamples);
    if (!samples) {
        Reject(*Serie_Anzahl, QString::fromUtf8(kAskSampleCount).arg(kSeriesMostSamples));
        return std::nullopt;
    }
    plan.samples = *samples;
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
    exact_ = plan->kind == SampleKind::WithReplacement ? CountsWithReplacement(kUrnBalls, M, plan->n)
                                                       : CountsWithoutReplacement(kUrnBalls, M, plan->n);
    acceptance_ = AcceptanceProbability(*exact_, plan->c);
    series_ = std::make_unique<SampleSeries>(*plan, random_);
    Serie_Histogramm->Show(series_.get(), &*exact_);
    SetRunning(true);
    sinceShown_.start();
    timer_.start();
    ShowProgress();
}

void SeriesView::Serie_StopClick() {
    // Closing the window also leads here, perhaps before any series exists; Finish would then
    // reach ShowProgress, which dereferences series_.
    if (!Running()) return;
    Finish();
}

// Runs one timer tick. The clock is read between batches, so a slice can overrun kSliceMs by up to
// one batch.
void SeriesView::DrawSlice() {
    QElapsedTimer slice;
    slice.start();
    // Sized in balls, not samples, so that a batch costs about the same for any n: n = 50 gives
    // 400 samples. Above 20000 the division gives 0, and the lower limit of 1 keeps the loop
    // advancing.
    const std::int64_t batch = std::max<std::int64_t>(1, kDrawsBetweenLooks / series_->Plan().n);
    while (!series_->Finished() && slice.elapsed() < kSliceMs) series_->Draw(batch);
    // Finish updates the display itself, so the final figures appear even if the last update was
    // less than kDisplayMs ago.
    if (series_->Finished()) {
        Finish();
        return;
    }
    if (sinceShown_.elapsed() >= kDisplayMs) ShowProgress();
}

void SeriesView::Finish() {
    timer_.stop();
    SetRunning(false);
    ShowProgress();
}

void SeriesView::SetRunning(bool running) {
    for (QWidget* field : std::initializer_list<QWidget*>{Serie_Farbe, Serie_Art, Serie_n, Serie_c, Serie_Anzahl,
                                                          Serie_Start, Serie_Kopieren, Serie_CSV, Serie_Bild})
        field->setEnabled(!running);
    // Has to come before setFocus, as a disabled widget does not accept the focus.
    Serie_Stop->setEnabled(running);
    if (running)
        Serie_Stop->setFocus();
    else if (Serie_Stop->hasFocus())
        Serie_Start->setFocus();
}

void SeriesView::ShowProgress() {
    sinceShown_.restart();
    if (!series_) {
        Serie_Gezogen->setText(QString::fromUtf8("Gezogene Stichproben: 0"));
        Serie_Annahme->setText(QString::fromUtf8("Angenommen: –"));
        Serie_Mittel->setText(QString::fromUtf8("Mittelwert: –"));
        Serie_Histogramm->setAccessibleDescription(QString::fromUtf8("Noch keine Serie gezogen."));
        return;
    }
    const SampleSeries& s = *series_;
    const SeriesPlan& plan = s.Plan();
    const double share = s.Drawn() > 0 ? double(s.Accepted()) / double(s.Drawn()) : 0.0;
    const QString drawn = locale_.toString(static_cast<qlonglong>(s.Drawn()));
    const QString all = locale_.toString(static_cast<qlonglong>(plan.samples));
    const QString quality = locale_.toString(100.0 * Facts(plan.defective).balls / kUrnBalls, 'g', 4);
    Serie_Gezogen->setText(QString::fromUtf8("Gezogene Stichproben: %1 von %2").arg(drawn, all));
    Serie_Annahme->setText(
        QString::fromUtf8("Angenommen (höchstens c = %1 fehlerhafte): Anteil %2, L(p) = %3 bei p = %4 %")
            .arg(plan.c)
            .arg(ShareText(share, locale_), ProbabilityText(acceptance_, locale_), quality));
    Serie_Mittel->setText(QString::fromUtf8("Mittelwert %1 (n·p = %2), Streuung %3 (exakt %4)")
                              .arg(locale_.toString(s.Mean(), 'f', 4), locale_.toString(double(exact_->mean), 'g', 10),
                                   locale_.toString(s.Spread(), 'f', 4),
                                   locale_.toString(double(exact_->spread), 'f', 6)));
    Serie_Fortschritt->setValue(static_cast<int>(1000 * s.Drawn() / plan.samples));
    Serie_Histogramm->setAccessibleDescription(
        QString::fromUtf8("%1 von %2 Stichproben gezogen; angenommen: Anteil %3, L(p) = %4.")
            .arg(drawn, all, ShareText(share, locale_), ProbabilityText(acceptance_, locale_)));
    Serie_Histogramm->update();
    model_->Show(series_.get(), &*exact_);
}

// The top-level window is looked up here because the view may be built before it is placed in one.
// If it is shown later in another window, the filter moves along; showing it again in the same one
// changes nothing.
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

QImage SeriesView::ChartPicture() const {
    QImage picture(Serie_Histogramm->size() * kPictureScale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(kPictureScale);
    QPainter painter(&picture);
    Serie_Histogramm->Render(painter, QRectF(QPointF(0, 0), Serie_Histogramm->size()));
    return picture;
}

void SeriesView::CopyTable() const {
    auto* mime = new QMimeData;
    mime->setText(model_->Text('\t'));
    mime->setImageData(ChartPicture());
    QApplication::clipboard()->setMimeData(mime);
}

bool SeriesView::SaveTable(const QString& path) const {
    // A comma between the cells where it is not the decimal separator, else a semicolon.
    const QChar separator = locale_.decimalPoint() == QStringLiteral(",") ? QChar(';') : QChar(',');
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ShowMessageBox(WriteFailure(path, file.errorString()));
        return false;
    }
    file.write(model_->Text(separator).toUtf8());
    if (!file.commit()) {
        ShowMessageBox(WriteFailure(path, file.errorString()));
        return false;
    }
    return true;
}

bool SeriesView::SavePicture(const QString& path) const {
    const QImage picture = ChartPicture();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        ShowMessageBox(WriteFailure(path, file.errorString()));
        return false;
    }
    return true;
}

void SeriesView::SaveTableAs() {
    const QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8("Tabelle speichern"),
                                                      QString::fromUtf8("Stichprobenserie.csv"),
                                                      QString::fromUtf8("CSV-Dateien (*.csv)"));
    if (!path.isEmpty()) SaveTable(path);
}

void SeriesView::SavePictureAs() {
    const QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8("Bild speichern"),
                                                      QString::fromUtf8("Stichprobenserie.png"),
                                                      QString::fromUtf8("PNG-Bilder (*.png)"));
    if (!path.isEmpty()) SavePicture(path);
}
