// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/LotTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "ui/common/Accessibility.h"
#include "ui/common/ChartAxes.h"
#include "ui/common/Controls.h"
#include "ui/common/MessageBoxes.h"
#include "ui/plan/NormTab.h"
#include "ui/plan/NormTexts.h"

namespace texts = norm_texts;

namespace {

// A tick runs lots for this long, so the window answers while 10000 lots run.
constexpr int kTickMs = 15;
// The paces' timer intervals, in the order of the choice; 0: as fast as the ticks go.
constexpr int kPaceMs[] = {0, 1000, 3000};
static_assert(std::size(kPaceMs) == std::size(texts::kPaces));
// The table and the chart catch up this often while running, a screen reader every few seconds.
constexpr int kShowEveryMs = 250;
constexpr int kAnnounceEveryMs = 3000;
constexpr int kShareDecimals = 3;
constexpr int kAsnDecimals = 2;
constexpr double kLargestSample = 3150;  // the tables' largest sample (letter S, tightened)
const QColor kDotColour(0x1f, 0x4e, 0x9a);
const QColor kRejectedColour(0xc6, 0x28, 0x28);
const std::array<QColor, 3> kSeverityColours = {QColor(0x81, 0xc7, 0x84), QColor(0xe5, 0x73, 0x73),
                                                QColor(0x64, 0xb5, 0xf6)};
const QColor kAxis(0x44, 0x44, 0x44);
// The strip's rows from the top: tightened, normal, reduced; the row of a severity and the
// severity of a row alike (the order swaps the first two).
constexpr int kStripRow[3] = {1, 0, 2};

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QString DecisionText(const LotRecord& r) {
    if (!r.accepted) return Utf8(texts::kRejected);
    return Utf8(r.insideGap ? texts::kAcceptedInGap : texts::kAccepted);
}

}  // namespace

// ---- the table ----

LotTableModel::LotTableModel(const QLocale& locale, QObject* parent) : QAbstractTableModel(parent), locale_(locale) {}

void LotTableModel::Show(const LotSequence* run) {
    const int rows = run == nullptr ? 0 : static_cast<int>(run->Records().size());
    if (run != run_ || rows < rows_) {
        beginResetModel();
        run_ = run;
        rows_ = rows;
        endResetModel();
        return;
    }
    if (rows == rows_) return;
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
}

QStringList LotTableModel::Header() {
    QStringList header;
    for (const char* title : texts::kTableHeader) header << Utf8(title);
    return header;
}

QStringList LotTableModel::Cells(const LotRecord& r) const {
    const StandardStage& stage = run_->PlanFor(r.severity).stages[r.stagesUsed - 1];
    const QString ac = stage.ac == kNoAcceptance ? Utf8(texts::kNoAcceptance) : locale_.toString(stage.ac);
    return {locale_.toString(r.number),
            locale_.toString(r.lotDefectives),
            Utf8(texts::kSeverityShort[static_cast<int>(r.severity)]),
            Utf8(texts::kPlanCell).arg(locale_.toString(stage.cumulative), ac, locale_.toString(stage.re)),
            locale_.toString(r.sampleDefectives),
            DecisionText(r)};
}

int LotTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int LotTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(std::size(texts::kTableHeader));
}

QVariant LotTableModel::data(const QModelIndex& index, int role) const {
    if (run_ == nullptr || !index.isValid() || index.row() >= rows_) return {};
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    return Cells(run_->Records()[index.row()])[index.column()];
}

QVariant LotTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Two lines after the first word, so the columns stay as narrow as their numbers.
    QString title = Header()[section];
    const qsizetype space = title.indexOf(QLatin1Char(' '));
    if (space > 0) title[space] = QLatin1Char('\n');
    return title;
}

// ---- the chart ----

LotChart::LotChart(const QLocale& locale, QWidget* parent) : QWidget(parent), locale_(locale) {
    setObjectName(QStringLiteral("Los_Verlauf"));
    setAccessibleName(Utf8(texts::kChartName));
    setMinimumSize(420, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LotChart::Show(const LotSequence* run) {
    run_ = run;
    update();
}

void LotChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, rect());
}

// Above, the lots' shares of defectives as dots (red where the lot was not accepted); below, a
// strip of three rows, tightened, normal, reduced, marking the severity each lot was inspected under.
void LotChart::Paint(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    painter.setPen(kAxis);
    if (run_ == nullptr || run_->Records().empty()) {
        painter.drawText(area, Qt::AlignCenter, Utf8(texts::kChartEmpty));
        painter.restore();
        return;
    }
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    double labels = 0;
    for (const char* word : texts::kSeverityShort) labels = std::max(labels, metrics.horizontalAdvance(Utf8(word)));
    const double left = area.left() + labels + 10, width = area.right() - 10 - left;
    const QRectF strip(left, area.bottom() - 2 * line - 3 * line, width, 3 * line);
    const QRectF plot(left, area.top() + 1.5 * line, width, strip.top() - line * 0.5 - (area.top() + 1.5 * line));
    const auto& records = run_->Records();
    const double lots = std::max(run_->LotsPlanned(), 10);
    double top = 0;
    for (const LotRecord& r : records) top = std::max(top, 100.0 * r.lotDefectives / run_->LotSize());
    const double yMax = std::max(1.0, std::ceil(top * 1.1));
    // Lot i from i - 1 to i across, in the plot and in the strip below it.
    const ChartFrame frame{plot, 0, lots, 0, yMax};
    for (const LotRecord& r : records) {
        const int s = static_cast<int>(r.severity);
        painter.fillRect(QRectF(frame.X(r.number - 1), strip.top() + kStripRow[s] * line, width / lots + 0.5, line),
                         kSeverityColours[s]);
    }
    painter.setPen(Qt::NoPen);
    for (const LotRecord& r : records) {
        painter.setBrush(r.accepted ? kDotColour : kRejectedColour);
        painter.drawEllipse(frame.At(r.number - 0.5, 100.0 * r.lotDefectives / run_->LotSize()), 2.2, 2.2);
    }
    painter.setPen(kAxis);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    painter.drawRect(strip);
    for (int row = 0; row < 3; ++row) {
        painter.drawText(QRectF(area.left(), strip.top() + row * line, labels + 6, line),
                         Qt::AlignRight | Qt::AlignVCenter, Utf8(texts::kSeverityShort[kStripRow[row]]));
    }
    painter.drawText(QRectF(left, area.top(), width, line), Qt::AlignLeft, Utf8(texts::kQualityAxis));
    painter.drawText(QRectF(area.left(), plot.top() - line / 2, labels + 6, line), Qt::AlignRight | Qt::AlignVCenter,
                     locale_.toString(yMax, 'f', 0));
    painter.drawText(QRectF(area.left(), plot.bottom() - line / 2, labels + 6, line), Qt::AlignRight | Qt::AlignVCenter,
                     locale_.toString(0));
    const QRectF below(left, strip.bottom() + 2, width, line);
    painter.drawText(below, Qt::AlignLeft, locale_.toString(1));
    painter.drawText(below, Qt::AlignRight, locale_.toString(static_cast<int>(lots)));
    painter.drawText(below, Qt::AlignHCenter, Utf8(texts::kLotAxis));
    painter.restore();
}

// ---- the tab ----

LotTab::LotTab(const QLocale& locale, QWidget* parent) : PlanTab(locale, parent) {
    setObjectName(QStringLiteral("Los_Ansicht"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Los_p = PlaceField(grid, 0, 0, "Los_p", texts::kPCaption, texts::kDefaultP);
    Los_Wechsel_ab = PlaceField(grid, 0, 2, "Los_Wechsel_ab", texts::kChangeCaption, texts::kDefaultChange);
    Los_p2 = PlaceField(grid, 0, 4, "Los_p2", texts::kP2Caption, texts::kDefaultP2);
    Los_Anzahl = PlaceField(grid, 1, 0, "Los_Anzahl", texts::kCountCaption, texts::kDefaultCount);
    Los_Startwert = PlaceField(grid, 1, 2, "Los_Startwert", texts::kSeedCaption, texts::kDefaultSeed);
    auto* buttons = new QHBoxLayout;
    Los_Starten = Button("Los_Starten", texts::kStartText);
    Los_Anhalten = Button("Los_Anhalten", texts::kHaltText);
    Los_Anhalten->setEnabled(false);
    buttons->addWidget(Los_Starten);
    buttons->addWidget(Los_Anhalten);
    grid->addLayout(buttons, 1, 4, 1, 2);
    Los_Tempo = PlaceCaptioned(grid, 2, 0, new QComboBox, "Los_Tempo", texts::kPaceCaption);
    for (const char* pace : texts::kPaces) Los_Tempo->addItem(Utf8(pace));
    Los_Naechstes = Button("Los_Naechstes", texts::kStepText);
    grid->addWidget(Los_Naechstes, 2, 4, 1, 2);
    // The results in a grid of their own: their long captions would widen the inputs' columns.
    auto* outcome = new QGridLayout;
    Los_Anteile = PlaceField(outcome, 0, 0, "Los_Anteile", texts::kSharesCaption, "", FieldUse::Result);
    outcome->removeWidget(Los_Anteile);
    outcome->addWidget(Los_Anteile, 0, 1, 1, 3);
    Los_ASN = PlaceField(outcome, 1, 0, "Los_ASN", texts::kAsnCaption, "", FieldUse::Result);
    Los_AOQ = PlaceField(outcome, 1, 2, "Los_AOQ", texts::kAoqCaption, "", FieldUse::Result);
    for (int column : {1, 3, 5}) grid->setColumnStretch(column, 1);
    for (int column : {1, 3}) outcome->setColumnStretch(column, 1);
    FitFields();
    layout->addLayout(grid);
    layout->addLayout(outcome);
    Los_Plan = new QLabel;
    Los_Plan->setObjectName(QStringLiteral("Los_Plan"));
    layout->addWidget(Los_Plan);
    Los_Regeln = new QLabel(Utf8(texts::kRules));
    Los_Regeln->setObjectName(QStringLiteral("Los_Regeln"));
    Los_Regeln->setWordWrap(true);
    layout->addWidget(Los_Regeln);
    Los_Hinweis = new QLabel;
    Los_Hinweis->setObjectName(QStringLiteral("Los_Hinweis"));
    Los_Hinweis->setWordWrap(true);
    layout->addWidget(Los_Hinweis);
    // The table above the chart: side by side neither would show its columns or its lots.
    auto* results = new QVBoxLayout;
    model_ = new LotTableModel(Locale(), this);
    Los_Tabelle = new QTableView;
    Los_Tabelle->setObjectName(QStringLiteral("Los_Tabelle"));
    Los_Tabelle->setAccessibleName(Utf8(texts::kTableName));
    Los_Tabelle->setModel(model_);
    Los_Tabelle->verticalHeader()->hide();
    Los_Tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Los_Verlauf = new LotChart(Locale());
    results->addWidget(Los_Tabelle, 1);
    results->addWidget(Los_Verlauf, 1);
    layout->addLayout(results, 1);

    ticks_.setInterval(0);
    connect(&ticks_, &QTimer::timeout, this, &LotTab::Tick);
    connect(Los_Starten, &QPushButton::clicked, this, &LotTab::Los_StartenClick);
    connect(Los_Anhalten, &QPushButton::clicked, this, &LotTab::Los_AnhaltenClick);
    connect(Los_Naechstes, &QPushButton::clicked, this, &LotTab::Los_NaechstesClick);
}

// Each field is wide enough for the longest value it takes or shows in this locale.
void LotTab::FitFields() {
    const QLocale& locale = Locale();
    const QString share = locale.toString(99.999, 'f', kShareDecimals);
    const QString lots = locale.toString(kMaxLots);
    FitTo(Los_p, share);
    FitTo(Los_p2, share);
    FitTo(Los_Wechsel_ab, lots);
    FitTo(Los_Anzahl, lots);
    FitTo(Los_Startwert, QString::number(std::numeric_limits<std::uint32_t>::max()));
    FitTo(Los_ASN, locale.toString(kLargestSample, 'f', kAsnDecimals));
    FitTo(Los_AOQ, Utf8(texts::kAoqText).arg(locale.toString(100.0, 'f', kShareDecimals)));
}

QString LotTab::Title() const { return Utf8(texts::kLotsTitle); }

bool LotTab::HasPicture() const { return run_ != nullptr && !run_->Records().empty(); }

void LotTab::PaintPicture(QPainter& painter, const QRectF& area) const { Los_Verlauf->Paint(painter, area); }

QString LotTab::PrintHeading() const { return heading_; }

std::optional<TableContents> LotTab::Table() const {
    if (!HasPicture()) return std::nullopt;
    TableContents contents{LotTableModel::Header(), {}};
    for (const LotRecord& r : run_->Records()) contents.rows.push_back(model_->Cells(r));
    return contents;
}

void LotTab::Refresh() {
    const NormTab* norm = window()->findChild<NormTab*>(QStringLiteral("Norm_Ansicht"));
    const std::optional<NormChoice> choice = norm ? norm->Choice() : std::nullopt;
    if (!choice) {
        Los_Plan->setText(Utf8(texts::kNoNormPlan));
        return;
    }
    Los_Plan->setText(Utf8(texts::kPlanFrom)
                          .arg(Locale().toString(choice->lot), QString(QLatin1Char(choice->letter)), choice->aqlText,
                               Utf8(texts::kKindWords[static_cast<int>(choice->kind)])));
}

std::optional<LotSequenceSetup> LotTab::SetupFromFields() {
    const NormTab* norm = window()->findChild<NormTab*>(QStringLiteral("Norm_Ansicht"));
    const std::optional<NormChoice> choice = norm ? norm->Choice() : std::nullopt;
    const auto refuse = [](const QString& why) -> std::optional<LotSequenceSetup> {
        ShowMessageBox(why);
        return std::nullopt;
    };
    if (!choice) return refuse(Utf8(texts::kNoNormPlan));
    bool ok = false;
    const double p = Locale().toDouble(Los_p->text(), &ok);
    if (!ok || !(p >= 0 && p <= 100)) return refuse(Utf8(texts::kAskP));
    const double p2 = Locale().toDouble(Los_p2->text(), &ok);
    if (!ok || !(p2 >= 0 && p2 <= 100)) return refuse(Utf8(texts::kAskP2));
    const int lots = Locale().toInt(Los_Anzahl->text(), &ok);
    if (!ok || lots < 1 || lots > kMaxLots) return refuse(Utf8(texts::kAskCount).arg(Locale().toString(kMaxLots)));
    const int change = Locale().toInt(Los_Wechsel_ab->text(), &ok);
    if (!ok || change < 0 || change > lots) return refuse(Utf8(texts::kAskChange));
    const qulonglong seed = Locale().toULongLong(Los_Startwert->text(), &ok);
    if (!ok) return refuse(Utf8(texts::kAskSeed));
    const LotSequenceSetup setup{
        choice->lot, choice->letter, choice->aqlIndex, choice->kind, p / 100, p2 / 100, change, lots, seed};
    if (CheckLotSequence(setup) == LotSequenceFault::LotBelowSample) {
        std::int64_t largest = 0;
        for (int s = 0; s < 3; ++s) {
            const StandardPlan plan =
                LookUpStandardPlan(setup.letter, setup.aqlIndex, static_cast<Severity>(s), setup.kind);
            largest = std::max(largest, plan.stages.back().cumulative);
        }
        return refuse(Utf8(texts::kLotBelowSample).arg(Locale().toString(largest)));
    }
    if (CheckLotSequence(setup) != LotSequenceFault::None) return refuse(Utf8(texts::kNoNormPlan));
    return setup;
}

// A new run from the fields, no lot drawn yet; false (and a message) on bad input.
bool LotTab::BeginRun() {
    Refresh();
    const std::optional<LotSequenceSetup> setup = SetupFromFields();
    if (!setup) return false;
    ticks_.stop();
    model_->Show(nullptr);
    Los_Verlauf->Show(nullptr);
    run_ = std::make_unique<LotSequence>(*setup);
    return true;
}

void LotTab::ShowButtons(bool running) {
    Los_Starten->setEnabled(!running);
    Los_Naechstes->setEnabled(!running);
    Los_Anhalten->setEnabled(running);
}

void LotTab::Los_StartenClick() {
    if (!BeginRun()) return;
    ShowButtons(true);
    sinceShown_.start();
    sinceAnnounced_.start();
    ticks_.setInterval(kPaceMs[Los_Tempo->currentIndex()]);
    ticks_.start();
}

void LotTab::Los_AnhaltenClick() {
    if (!ticks_.isActive()) return;
    Finish();
}

// One lot more of the run shown, or of a new one when none is left to go on with.
void LotTab::Los_NaechstesClick() {
    if (ticks_.isActive()) return;
    if ((run_ == nullptr || run_->Finished()) && !BeginRun()) return;
    StepOne();
}

// One lot, shown and spoken at once: the pace a class follows.
void LotTab::StepOne() {
    run_->Step();
    if (run_->Finished()) return Finish();
    ShowRun(false);
    const LotRecord& r = run_->Records().back();
    Announce(*this, Utf8(texts::kLotDecided)
                        .arg(Locale().toString(r.number), Utf8(texts::kSeverityShort[static_cast<int>(r.severity)]),
                             Locale().toString(r.sampleDefectives), DecisionText(r)));
}

void LotTab::Tick() {
    if (ticks_.interval() > 0) return StepOne();
    QElapsedTimer tick;
    tick.start();
    while (!run_->Finished() && tick.elapsed() < kTickMs) run_->Step();
    if (run_->Finished()) return Finish();
    if (sinceShown_.elapsed() >= kShowEveryMs) {
        ShowRun(false);
        sinceShown_.restart();
    }
    if (sinceAnnounced_.elapsed() >= kAnnounceEveryMs) {
        Announce(
            *this,
            Utf8(texts::kProgress).arg(Locale().toString(run_->Totals().lots), Locale().toString(run_->LotsPlanned())));
        sinceAnnounced_.restart();
    }
}

void LotTab::Finish() {
    ticks_.stop();
    ShowButtons(false);
    ShowRun(true);
}

void LotTab::ShowRun(bool final) {
    const QLocale& locale = Locale();
    const LotTotals& t = run_->Totals();
    model_->Show(run_.get());
    Los_Verlauf->Show(run_.get());
    const auto& a = t.acceptedUnder;
    const auto& n = t.inspectedUnder;
    Los_Anteile->setText(Utf8(texts::kShares)
                             .arg(locale.toString(a[0]), locale.toString(n[0]), locale.toString(a[1]),
                                  locale.toString(n[1]), locale.toString(a[2]), locale.toString(n[2])));
    Los_ASN->setText(locale.toString(run_->AverageSampleSize(), 'f', kAsnDecimals));
    Los_AOQ->setText(
        Utf8(texts::kAoqText).arg(locale.toString(100 * run_->AverageOutgoingQuality(), 'f', kShareDecimals)));
    emit contentsChanged();
    if (!final) return;
    const LotRecord& last = run_->Records().back();
    QString done = Utf8(texts::kDone)
                       .arg(locale.toString(t.lots), locale.toString(a[0] + a[1] + a[2]),
                            Utf8(texts::kSeverityShort[static_cast<int>(run_->State().severity)]));
    if (t.discontinued) done += QLatin1Char(' ') + Utf8(texts::kDiscontinued).arg(locale.toString(last.number));
    Los_Hinweis->setText(done);
    heading_ = Los_Plan->text() + QLatin1Char(' ') + done;
    Los_Verlauf->setAccessibleDescription(done);
    Announce(*this, done);
}
