// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>
#include <string_view>

#include "ui/common/Accessibility.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/MessageBoxes.h"
#include "ui/main/PageBuilding.h"
#include "ui/main/ProgramTexts.h"
#include "ui/main/SurfaceView.h"
#include "ui/main/Unit1.h"
#include "urn/SampleRun.h"

namespace {

// The two simulation pages are built alike; they differ in their controls' names, the
// kind of draw, where the size list sits and the focus order.
struct SimulationPage {
    SampleKind kind;
    Member<SurfaceView> picture;
    Member<QGroupBox> startBox;                 // "Ausgangslage"
    std::array<Member<QLabel>, 9> startLabels;  // one per line of kStartLines, in its order
    Member<QComboBox> sizeList;
    bool sizeListInBox;  // page 2's list belongs to its group box
    Member<QPushButton> start;
    Member<QPushButton> quit;
    bool quitBeforeStart;                          // focus order
    Member<QGroupBox> resultBox;                   // "Ergebnis"
    std::array<Member<QLabel>, 3> resultCaptions;  // one per caption of kResultCaptions, in its order
    Member<QLabel> sizeLabel;
    std::array<Member<QLabel>, 6> countLabels;  // in colour order
    std::array<Member<QLabel>, 6> wordLabels;   // in colour order
};

constexpr SimulationPage kPage1{
    .kind = SampleKind::WithReplacement,
    .picture = FORM1_MEMBER(Image1),
    .startBox = FORM1_MEMBER(GroupBox1),
    .startLabels = {FORM1_MEMBER(Label1), FORM1_MEMBER(Label2), FORM1_MEMBER(Label3), FORM1_MEMBER(Label4),
                    FORM1_MEMBER(Label5), FORM1_MEMBER(Label6), FORM1_MEMBER(Label7), FORM1_MEMBER(Label8),
                    FORM1_MEMBER(Label9)},
    .sizeList = FORM1_MEMBER(Stichauswahl_bin),
    .sizeListInBox = false,
    .start = FORM1_MEMBER(start_bin),
    .quit = FORM1_MEMBER(BitBtn3),
    .quitBeforeStart = false,
    .resultBox = FORM1_MEMBER(GroupBox2),
    .resultCaptions = {FORM1_MEMBER(Label10), FORM1_MEMBER(Label11), FORM1_MEMBER(Label12)},
    .sizeLabel = FORM1_MEMBER(Stichwahl_bin),
    .countLabels = {FORM1_MEMBER(anzahl_weiss_bin), FORM1_MEMBER(anzahl_rot_bin), FORM1_MEMBER(anzahl_hblau_bin),
                    FORM1_MEMBER(anzahl_gruen_bin), FORM1_MEMBER(anzahl_schwarz_bin), FORM1_MEMBER(anzahl_dblau_bin)},
    .wordLabels = {FORM1_MEMBER(Label14), FORM1_MEMBER(Label20), FORM1_MEMBER(Label21), FORM1_MEMBER(Label22),
                   FORM1_MEMBER(Label23), FORM1_MEMBER(Label24)},
};

constexpr SimulationPage kPage2{
    .kind = SampleKind::WithoutReplacement,
    .picture = FORM1_MEMBER(Image2),
    .startBox = FORM1_MEMBER(GroupBox3),
    .startLabels = {FORM1_MEMBER(Label15), FORM1_MEMBER(Label16), FORM1_MEMBER(Label17), FORM1_MEMBER(Label18),
                    FORM1_MEMBER(Label19), FORM1_MEMBER(Label25), FORM1_MEMBER(Label26), FORM1_MEMBER(Label27),
                    FORM1_MEMBER(Label28)},
    .sizeList = FORM1_MEMBER(Stichauswahl_hyp),
    .sizeListInBox = true,
    .start = FORM1_MEMBER(Start_hyp),
    .quit = FORM1_MEMBER(BitBtn4),
    .quitBeforeStart = true,
    .resultBox = FORM1_MEMBER(GroupBox4),
    .resultCaptions = {FORM1_MEMBER(Label29), FORM1_MEMBER(Label31), FORM1_MEMBER(Label32)},
    .sizeLabel = FORM1_MEMBER(Stichwahl_hyp),
    .countLabels = {FORM1_MEMBER(anzahl_weiss_hyp), FORM1_MEMBER(anzahl_rot_hyp), FORM1_MEMBER(anzahl_hblau_hyp),
                    FORM1_MEMBER(anzahl_gruen_hyp), FORM1_MEMBER(anzahl_schwarz_hyp), FORM1_MEMBER(anzahl_dblau_hyp)},
    .wordLabels = {FORM1_MEMBER(Label35), FORM1_MEMBER(Label41), FORM1_MEMBER(Label42), FORM1_MEMBER(Label43),
                   FORM1_MEMBER(Label44), FORM1_MEMBER(Label45)},
};

// A list of controls with one too few initialisers would end in an unnamed member.
template <class Widget, std::size_t count>
constexpr bool AllNamed(const std::array<Member<Widget>, count>& members) {
    return std::ranges::all_of(members, [](const Member<Widget>& m) { return m.slot != nullptr && m.name != nullptr; });
}

constexpr bool AllNamed(const SimulationPage& page) {
    return AllNamed(page.startLabels) && AllNamed(page.resultCaptions) && AllNamed(page.countLabels) &&
           AllNamed(page.wordLabels);
}
static_assert(AllNamed(kPage1) && AllNamed(kPage2));

constexpr QRect kPicture(8, 24, kDrawingSize, kDrawingSize);
constexpr QRect kStartBox(520, 24, 249, 193);
constexpr QRect kResultBox(520, 328, 249, 185);
constexpr QRect kStartButton(528, 256, 89, 33);
constexpr QRect kQuitButton(672, 256, 89, 33);
constexpr QSize kSizeListSize(57, 22);
constexpr QPoint kSizeListOnPage(672, 192);
constexpr QPoint kSizeListInBox(152, 163);
constexpr int kSizeListItemHeight = 16;

const char* const kStartText = "   &Start";
const char* const kSizeListTip = "Stichprobenumfang";

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
QString Word(const ColourFacts& facts) { return FromView(facts.word); }

// One line of the start box: where it stands, in what size, and what it says.
struct StartLine {
    QRect area;
    int pixelSize;
    bool bold;
    QString (*text)();
};

// A colour's line: its balls in the urn.
template <BallColour colour>
QString ColourLine() {
    const ColourFacts& facts = Facts(colour);
    return QString("%1 %2 Kugeln").arg(facts.balls).arg(Word(facts).trimmed());
}

constexpr std::array<StartLine, 9> kStartLines{{
    {{10, 25, 210, 20}, 16, true, [] { return QString("Losumfang: %1 Kugeln").arg(kUrnBalls); }},
    {{16, 56, 41, 16}, 13, false, [] { return QString("davon:"); }},
    {{72, 56, 129, 16}, 13, true, ColourLine<BallColour::weiss>},
    {{80, 72, 107, 16}, 13, true, ColourLine<BallColour::rot>},
    {{80, 88, 144, 16}, 13, true, ColourLine<BallColour::hblau>},
    {{80, 104, 119, 16}, 13, true, ColourLine<BallColour::gruen>},
    {{80, 120, 144, 16}, 13, true, ColourLine<BallColour::schwarz>},
    {{88, 136, 157, 16}, 13, true, ColourLine<BallColour::dblau>},
    {{8, 168, 138, 16}, 13, true, [] { return QString("Stichprobenumfang:"); }},
}};
static_assert(kStartLines.size() == kPage1.startLabels.size());

struct Caption {
    QRect area;
    const char* text;
};

constexpr std::array<Caption, 3> kResultCaptions{{
    {{8, 32, 88, 16}, "Unter den n="},
    {{136, 32, 82, 16}, "gezogenen "},
    {{8, 56, 97, 16}, "Kugeln waren:"},
}};
static_assert(kResultCaptions.size() == kPage1.resultCaptions.size());
static_assert(kColours.size() == kPage1.countLabels.size() && kColours.size() == kPage1.wordLabels.size());
constexpr QPoint kSizeLabel(96, 32);
constexpr int kCountColumn = 96;
constexpr int kWordColumn = 136;
constexpr int kFirstCountRow = 80;
constexpr int kCountRowPitch = 16;

// The list's rows are 16 pixels high, whatever the style would choose.
class FixedRowHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kSizeListItemHeight};
    }
};

QComboBox* AddSizeList(TForm1& form, const SimulationPage& page, QWidget* pageWidget, QGroupBox* startBox) {
    QComboBox* list = Create(form, page.sizeList, page.sizeListInBox ? startBox : pageWidget);
    list->setFont(Sans(13));
    list->setItemDelegate(new FixedRowHeight(list));
    for (const SampleLayout& layout : kSampleLayouts) list->addItem(FromView(layout.sizeText));
    list->setCurrentIndex(-1);
    list->setToolTip(kSizeListTip);
    list->setAccessibleName(kSizeListTip);  // not its current entry
    SpeakChoices(*list);
    list->setGeometry(QRect(page.sizeListInBox ? kSizeListInBox : kSizeListOnPage, kSizeListSize));
    list->raise();
    return list;
}

QGroupBox* AddGroupBox(TForm1& form, const Member<QGroupBox>& member, QWidget* parent, const char* caption,
                       const QRect& area) {
    QGroupBox* box = Create(form, member, parent);
    box->setFont(Sans(13, true));
    box->setTitle(caption);
    box->setGeometry(area);
    return box;
}

void BuildStartBox(TForm1& form, const SimulationPage& page, QWidget* pageWidget) {
    QGroupBox* box = AddGroupBox(form, page.startBox, pageWidget, "Ausgangslage", kStartBox);
    for (std::size_t i = 0; i < kStartLines.size(); ++i) {
        const StartLine& line = kStartLines[i];
        AddLabel(form, page.startLabels[i], box, line.text(), line.area, Sans(line.pixelSize, line.bold));
    }
}

void BuildResultBox(TForm1& form, const SimulationPage& page, QWidget* pageWidget) {
    QGroupBox* box = AddGroupBox(form, page.resultBox, pageWidget, "Ergebnis", kResultBox);
    const QFont font = Sans(13, true);
    for (std::size_t i = 0; i < kResultCaptions.size(); ++i)
        AddLabel(form, page.resultCaptions[i], box, kResultCaptions[i].text, kResultCaptions[i].area, font);
    AddGrowingLabel(form, page.sizeLabel, box, QString(), kSizeLabel, font);
    for (std::size_t c = 0; c < kColours.size(); ++c) {
        const int y = kFirstCountRow + kCountRowPitch * int(c);
        AddGrowingLabel(form, page.countLabels[c], box, QString(), {kCountColumn, y}, font);
        AddGrowingLabel(form, page.wordLabels[c], box, Word(kColours[c]), {kWordColumn, y}, font);
    }
}

void BuildSimulationPage(TForm1& form, const SimulationPage& page, QWidget* pageWidget) {
    SurfaceView* picture = Create(form, page.picture, pageWidget);
    picture->setGeometry(kPicture);
    DescribeEmptySample(*picture);
    BuildStartBox(form, page, pageWidget);
    QComboBox* list = AddSizeList(form, page, pageWidget, Get(form, page.startBox));
    const QFont buttonFont = Sans(13, true);
    QPushButton* start = AddButton(form, page.start, pageWidget, kStartText, kStartButton, buttonFont, true);
    QPushButton* quit = AddButton(form, page.quit, pageWidget, kQuitText, kQuitButton, buttonFont, false);
    BuildResultBox(form, page, pageWidget);

    if (page.quitBeforeStart)
        SetFocusOrder({list, quit, start});
    else
        SetFocusOrder({list, start, quit});
}

void ShowRunResult(const TForm1& form, const SimulationPage& page, const RunResult& result) {
    SetGrowingText(*Get(form, page.sizeLabel), QString::fromStdString(result.sizeText));
    for (std::size_t c = 0; c < kColours.size(); ++c)
        SetGrowingText(*Get(form, page.countLabels[c]), QString::number(result.tallies[kColours[c].colour]));
    DescribeSample(*Get(form, page.picture), page.kind, result);
}

void RunOnPage(TForm1& form, const SimulationPage& page, UrnRandom& random, ColourTallies& tallies) {
    SurfaceView* picture = Get(form, page.picture);
    BusyCursor busy;
    const RunOutcome outcome = RunSample(page.kind, Get(form, page.sizeList)->currentText().toStdString(),
                                         picture->Surface(), random, tallies, busy);
    if (const auto* message = std::get_if<RunMessage>(&outcome)) {
        ShowMessageBox(FromView(message->text));
        return;
    }
    ShowRunResult(form, page, std::get<RunResult>(outcome));
    picture->update();
    AnnounceSample(form, std::get<RunResult>(outcome));
}

}  // namespace

void TForm1::BuildSimulationPages(QWidget* page1, QWidget* page2) {
    BuildSimulationPage(*this, kPage1, page1);
    BuildSimulationPage(*this, kPage2, page2);
    connect(start_bin, &QPushButton::clicked, this, &TForm1::start_binClick);
    connect(Start_hyp, &QPushButton::clicked, this, &TForm1::Start_hypClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
}

void TForm1::start_binClick() { RunOnPage(*this, kPage1, random_, tallies_); }
void TForm1::Start_hypClick() { RunOnPage(*this, kPage2, random_, tallies_); }
