// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/NormTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "plan/SamplingPlan.h"
#include "ui/common/Accessibility.h"
#include "ui/common/Controls.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/NormTexts.h"

namespace texts = norm_texts;

namespace {

constexpr int kPoints = 101;
constexpr int kValueDecimals = 12;
constexpr double kCurveEnd = 0.001;  // the curve runs until L(p) falls below this
constexpr int kEndHalvings = 24;
constexpr double kAxisRoom = 1.1;
const QColor kPlanColour(0x1f, 0x4e, 0x9a);
const QColor kSingleColour(0x55, 0x55, 0x55);

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QString AqlText(int index, const QLocale& locale) {
    return QString::fromLatin1(kAqlLabels[index].data(), static_cast<int>(kAqlLabels[index].size()))
        .replace(QLatin1Char('.'), locale.decimalPoint());
}

double AqlFraction(int index) { return kAqlPercent[index] / 100; }

// Where the curve ends: the quality where L(p) falls below kCurveEnd (L falls with p), to 24
// halvings, far finer than the axis shows; nonconformities per unit up to 10.
double CurveEnd(const std::vector<StandardStage>& stages, bool poisson) {
    double low = 0, high = poisson ? 10.0 : 1.0;
    for (int i = 0; i < kEndHalvings; ++i) {
        const double middle = (low + high) / 2;
        (StagedPlanValues(stages, middle, poisson).accepted < kCurveEnd ? high : low) = middle;
    }
    return high;
}

QString StageText(const StandardStage& stage, int number, const QLocale& locale) {
    const QString ac = stage.ac == kNoAcceptance ? Utf8(texts::kNoAcceptance) : locale.toString(stage.ac);
    return Utf8(texts::kStageWords)
        .arg(locale.toString(number), locale.toString(stage.n), ac, locale.toString(stage.re));
}

}  // namespace

NormTab::NormTab(const QLocale& locale, QWidget* parent) : PlanTab(locale, parent) {
    setObjectName(QStringLiteral("Norm_Ansicht"));
    auto* layout = new QVBoxLayout(this);
    auto* inputs = new QGridLayout;
    Norm_N = PlaceField(inputs, 0, 0, "Norm_N", texts::kLotCaption, texts::kDefaultLot);
    Norm_Pruefniveau = PlaceList(inputs, 0, 2, "Norm_Pruefniveau", texts::kLevelCaption, texts::kLevels);
    Norm_Pruefniveau->setCurrentIndex(texts::kDefaultLevel);
    Norm_AQL = PlaceCaptioned(inputs, 0, 4, new QComboBox, "Norm_AQL", texts::kAqlCaption);
    for (int i = 0; i < kAqlSteps; ++i) Norm_AQL->addItem(AqlText(i, Locale()));
    Norm_AQL->setCurrentIndex(kAqlOnePercent);
    Norm_Pruefschaerfe = PlaceList(inputs, 1, 0, "Norm_Pruefschaerfe", texts::kSeverityCaption, texts::kSeverities);
    Norm_Art = PlaceList(inputs, 1, 2, "Norm_Art", texts::kKindCaption, texts::kKinds);
    Norm_Kennbuchstabe = PlaceField(inputs, 1, 4, "Norm_Kennbuchstabe", texts::kLetterCaption, "", FieldUse::Result);
    Norm_n = PlaceField(inputs, 2, 0, "Norm_n", texts::kFirstNCaption, "", FieldUse::Result);
    Norm_Ac = PlaceField(inputs, 2, 2, "Norm_Ac", texts::kFirstAcCaption, "", FieldUse::Result);
    Norm_Re = PlaceField(inputs, 2, 4, "Norm_Re", texts::kFirstReCaption, "", FieldUse::Result);
    Norm_L_AQL = PlaceField(inputs, 3, 0, "Norm_L_AQL", texts::kLAqlCaption, "", FieldUse::Result);
    FitTo(Norm_N, Locale().toString(std::numeric_limits<std::int32_t>::max()));
    FitTo(Norm_L_AQL, Locale().toString(0.0, 'f', kValueDecimals));
    Norm_Uebernehmen = Button("Norm_Uebernehmen", texts::kTakeText);
    inputs->addWidget(Norm_Uebernehmen, 3, 2, 1, 2);
    layout->addLayout(inputs);

    Norm_Pfeil = new QLabel;
    Norm_Pfeil->setObjectName(QStringLiteral("Norm_Pfeil"));
    layout->addWidget(Norm_Pfeil);
    Norm_Plan = new QTableWidget(0, static_cast<int>(std::size(texts::kPlanHeader)));
    Norm_Plan->setObjectName(QStringLiteral("Norm_Plan"));
    Norm_Plan->setAccessibleName(Utf8(texts::kPlanTableName));
    QStringList header;
    for (const char* title : texts::kPlanHeader) header << Utf8(title);
    Norm_Plan->setHorizontalHeaderLabels(header);
    Norm_Plan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Norm_Plan->setTabKeyNavigation(false);  // Tab leaves the table in one step
    Norm_Plan->verticalHeader()->hide();
    Norm_Plan->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(Norm_Plan);
    Norm_Hinweis = new QLabel;
    Norm_Hinweis->setObjectName(QStringLiteral("Norm_Hinweis"));
    Norm_Hinweis->setWordWrap(true);
    layout->addWidget(Norm_Hinweis);

    auto* charts = new QHBoxLayout;
    Norm_Kennlinie = new CurveChart("Norm_Kennlinie", Locale());
    Norm_Kennlinie->setAccessibleName(Utf8(texts::kOcChartName));
    Norm_ASN = new CurveChart("Norm_ASN", Locale());
    Norm_ASN->setAccessibleName(Utf8(texts::kAsnChartName));
    charts->addWidget(Norm_Kennlinie);
    charts->addWidget(Norm_ASN);
    layout->addLayout(charts, 1);

    connect(Norm_N, &QLineEdit::textChanged, this, &NormTab::LookUp);
    for (QComboBox* list : {Norm_Pruefniveau, Norm_AQL, Norm_Pruefschaerfe, Norm_Art}) {
        connect(list, &QComboBox::currentIndexChanged, this, &NormTab::LookUp);
    }
    connect(Norm_Uebernehmen, &QPushButton::clicked, this, &NormTab::Norm_UebernehmenClick);
}

QString NormTab::Title() const { return Utf8(texts::kNormTitle); }

bool NormTab::HasPicture() const { return plan_.has_value(); }

void NormTab::PaintPicture(QPainter& painter, const QRectF& area) const {
    if (plan_->kind == SamplingKind::Single) return PaintChart(painter, area, Norm_Kennlinie->Data(), Locale());
    const QRectF left(area.topLeft(), QSizeF(area.width() / 2, area.height()));
    PaintChart(painter, left, Norm_Kennlinie->Data(), Locale());
    PaintChart(painter, left.translated(area.width() / 2, 0), Norm_ASN->Data(), Locale());
}

QString NormTab::PrintHeading() const { return announced_; }

std::optional<TableContents> NormTab::Table() const {
    if (!plan_) return std::nullopt;
    TableContents contents;
    for (const char* title : texts::kPlanHeader) contents.header << Utf8(title);
    for (int row = 0; row < Norm_Plan->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < Norm_Plan->columnCount(); ++column) cells << Norm_Plan->item(row, column)->text();
        contents.rows.push_back(cells);
    }
    return contents;
}

std::optional<NormChoice> NormTab::Choice() const {
    bool ok = false;
    const qlonglong lot = Locale().toLongLong(Norm_N->text(), &ok);
    if (!ok || lot < kSmallestLot || lot > kMaxPlanCount) return std::nullopt;
    const char letter = CodeLetter(lot, static_cast<InspectionLevel>(Norm_Pruefniveau->currentIndex()));
    return NormChoice{lot, letter, Norm_AQL->currentIndex(), static_cast<SamplingKind>(Norm_Art->currentIndex()),
                      Norm_AQL->currentText()};
}

void NormTab::Norm_UebernehmenClick() {
    if (!plan_ || plan_->kind != SamplingKind::Single) return;
    emit planChosen(plan_->stages.front().n, plan_->stages.front().ac);
}

void NormTab::Refresh() { LookUp(); }

void NormTab::LookUp() {
    const std::optional<NormChoice> choice = Choice();
    if (!choice) return ShowNothing(Utf8(texts::kAskLot));
    const StandardPlan plan = LookUpStandardPlan(
        choice->letter, choice->aqlIndex, static_cast<Severity>(Norm_Pruefschaerfe->currentIndex()), choice->kind);
    if (!plan.found) return ShowNothing(Utf8(texts::kNoLot));
    plan_ = plan;
    ShowPlan(choice->letter, choice->lot);
}

void NormTab::ShowNothing(const QString& why) {
    plan_.reset();
    for (QLineEdit* field : {Norm_Kennbuchstabe, Norm_n, Norm_Ac, Norm_Re, Norm_L_AQL}) field->clear();
    Norm_Pfeil->clear();
    Norm_Plan->setRowCount(0);
    FitPlanTable();
    Norm_Hinweis->setText(why);
    Norm_Uebernehmen->setEnabled(false);
    ChartData empty;
    empty.emptyText = why;
    Norm_Kennlinie->SetData(empty);
    Norm_ASN->SetData(empty);
    announced_.clear();
    emit contentsChanged();
}

void NormTab::ShowPlan(char letter, std::int64_t lot) {
    const QLocale& locale = Locale();
    const StandardPlan& plan = *plan_;
    const SamplingKind asked = static_cast<SamplingKind>(Norm_Art->currentIndex());
    Norm_Kennbuchstabe->setText(QString(QLatin1Char(letter)));
    QString arrow =
        plan.letterUsed == letter ? Utf8(texts::kNoArrow) : Utf8(texts::kArrow).arg(QLatin1Char(plan.letterUsed));
    if (plan.kind != asked) {
        arrow = asked == SamplingKind::Multiple && plan.kind == SamplingKind::Double
                    ? Utf8(texts::kUseDouble)
                    : Utf8(texts::kUseSingle).arg(Utf8(texts::kKindWords[static_cast<int>(asked)]));
    }
    Norm_Pfeil->setText(arrow);

    Norm_Plan->setRowCount(static_cast<int>(plan.stages.size()));
    QStringList stageWords;
    for (int s = 0; s < static_cast<int>(plan.stages.size()); ++s) {
        const StandardStage& stage = plan.stages[s];
        const QString ac = stage.ac == kNoAcceptance ? Utf8(texts::kNoAcceptance) : locale.toString(stage.ac);
        const QStringList cells = {locale.toString(s + 1), locale.toString(stage.n), locale.toString(stage.cumulative),
                                   ac, locale.toString(stage.re)};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Norm_Plan->setItem(s, column, item);
        }
        stageWords << StageText(stage, s + 1, locale);
    }
    FitPlanTable();
    const StandardStage& first = plan.stages.front();
    Norm_n->setText(locale.toString(first.n));
    Norm_Ac->setText(first.ac == kNoAcceptance ? Utf8(texts::kNoAcceptance) : locale.toString(first.ac));
    Norm_Re->setText(locale.toString(first.re));
    const int aql = Norm_AQL->currentIndex();
    const StagedValues atAql = StagedPlanValues(plan.stages, AqlFraction(aql), AqlPerHundredUnits(aql));
    Norm_L_AQL->setText(locale.toString(atAql.accepted, 'f', kValueDecimals));
    QString note = Utf8(AqlPerHundredUnits(aql) ? texts::kPer100Note : texts::kPercentNote);
    if (first.n >= lot) note += QLatin1Char(' ') + Utf8(texts::kFullInspection);
    Norm_Hinweis->setText(note + QLatin1Char(' ') + Utf8(texts::kSourceNote));
    Norm_Uebernehmen->setEnabled(plan.kind == SamplingKind::Single);
    DrawCurves(letter);

    const QString found =
        Utf8(texts::kFound)
            .arg(QString(QLatin1Char(letter)), arrow, stageWords.join(QStringLiteral("; ")), Norm_L_AQL->text());
    Norm_Kennlinie->setAccessibleDescription(found);
    Norm_ASN->setAccessibleDescription(found);
    if (found != announced_ && IsShown()) AnnounceSettled(*this, found);  // once for a number typed digit by digit
    announced_ = found;
    emit contentsChanged();
}

// As high as its rows: one for a single plan, seven for a multiple one.
void NormTab::FitPlanTable() {
    int height = Norm_Plan->horizontalHeader()->height() + 2 * Norm_Plan->frameWidth();
    for (int row = 0; row < Norm_Plan->rowCount(); ++row) height += Norm_Plan->rowHeight(row);
    Norm_Plan->setFixedHeight(height);
}

void NormTab::DrawCurves(char letter) {
    const StandardPlan& plan = *plan_;
    const int aql = Norm_AQL->currentIndex();
    const bool poisson = AqlPerHundredUnits(aql);
    const double end = CurveEnd(plan.stages, poisson);
    ChartSeries oc{Utf8(texts::kPlanLegend).arg(QString(QLatin1Char(plan.letterUsed)), Norm_AQL->currentText()),
                   kPlanColour,
                   Qt::SolidLine,
                   {}};
    ChartSeries asn = oc;
    double asnMax = 0;
    for (int i = 0; i < kPoints; ++i) {
        const double p = end * i / (kPoints - 1);
        const StagedValues v = StagedPlanValues(plan.stages, p, poisson);
        oc.points.emplace_back(p * 100, v.accepted);
        asn.points.emplace_back(p * 100, v.asn);
        asnMax = std::max(asnMax, v.asn);
    }
    const QString xTitle = Utf8(poisson ? texts::kPer100Axis : texts::kPercentAxis);
    const double aqlPercent = AqlFraction(aql) * 100;
    const double atAql = StagedPlanValues(plan.stages, AqlFraction(aql), poisson).accepted;
    ChartMark mark{ChartMark::Kind::Point, aqlPercent, atAql, 0, QString(), Utf8(texts::kAqlMark), kPlanColour};
    Norm_Kennlinie->SetData(
        {xTitle, Utf8(texts::kAcceptanceAxis), end * 100, 1, Utf8(texts::kSymbolL), 4, {oc}, {mark}, {}});
    Norm_ASN->setVisible(plan.kind != SamplingKind::Single);
    if (plan.kind == SamplingKind::Single) {
        ChartData empty;
        empty.emptyText = Utf8(texts::kAsnSingleOnly);
        Norm_ASN->SetData(empty);
        return;
    }
    const StandardPlan single = LookUpStandardPlan(
        letter, aql, static_cast<Severity>(Norm_Pruefschaerfe->currentIndex()), SamplingKind::Single);
    const double n = static_cast<double>(single.stages.front().n);
    ChartSeries level{
        Utf8(texts::kSingleLegend).arg(single.stages.front().n), kSingleColour, Qt::DotLine, {{0, n}, {end * 100, n}}};
    Norm_ASN->SetData({xTitle,
                       Utf8(texts::kAsnAxis),
                       end * 100,
                       std::max(asnMax, n) * kAxisRoom,
                       Utf8(texts::kSymbolAsn),
                       2,
                       {asn, level},
                       {},
                       {}});
}
