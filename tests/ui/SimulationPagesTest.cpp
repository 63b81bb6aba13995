// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <map>

#include "tests/ui/PageTestSupport.h"
#include "tests/ui/Placement.h"
#include "ui/main/Unit1.h"
#include "urn/SampleRun.h"

namespace {

// The order matters: Counts returns its texts in this order, and the literal lists of six counts
// below are written in it, white first and dark blue last. Each name is also the middle part of a
// label's object name, as in anzahl_rot_bin.
const QStringList kColourNames{"weiss", "rot", "hblau", "gruen", "schwarz", "dblau"};

// Holds the object names by which the tests find the controls of one page, together with its tab
// index. A test that takes its names from here can run the same steps on either page.
struct Page {
    int index;
    const char* list;
    const char* start;
    const char* quit;
    const char* picture;
    const char* sizeLabel;
    const char* suffix;
};
// findChild compares names with case, so start_bin here and Start_hyp below must keep their
// different first letters.
const Page kPage1{0, "Stichauswahl_bin", "start_bin", "BitBtn3", "Image1", "Stichwahl_bin", "_bin"};
const Page kPage2{1, "Stichauswahl_hyp", "Start_hyp", "BitBtn4", "Image2", "Stichwahl_hyp", "_hyp"};

// Works the real form as a user would and reads the outcome back from labels and pixels.
// GoogleTest builds a new fixture, and with it a new form, for each test; the fixed counts rely on
// this, as they belong to the first run after the form is created. The helpers are public because
// the free function ExpectEmpty calls Counts.
class SimulationPages : public ::testing::Test {
public:
    // ASSERT macros return from the function, which does not compile in a constructor, so a
    // failure here is only recorded and the test body still runs.
    SimulationPages() { EXPECT_TRUE(ShowActive(form)); }

    // A missing control is recorded as a failure and the form is returned in its place, which
    // keeps the reference valid and lets the test go on to its other checks.
    QWidget& Named(const char* name) {
        QWidget* widget = form.findChild<QWidget*>(name);
        if (widget == nullptr) ADD_FAILURE() << "no control " << name;
        return widget ? *widget : form;
    }
    // The Latin-1 bytes are a temporary that lives to the end of the full expression, long enough
    // for the search. The text comes from the label itself, so its page need not be the one shown.
    QString LabelText(const QString& name) { return Find<QLabel>(form, name.toLatin1().constData())->text(); }

    void Open(const Page& page) { form.TabbedNotebook1->setCurrentIndex(page.index); }

    // Chooses the size as a user does, with the keyboard on the focused list.
    void Choose(const Page& page, const QString& size) {
        // The page must be opened first, because a control on a hidden page cannot take the
        // keyboard focus.
        Open(page);
        auto* list = Find<QComboBox>(form, page.list);
        list->setFocus();
        QTest::keyClicks(list, size);
        // This assertion leaves only Choose; the calling test carries on after the recorded
        // failure.
        ASSERT_EQ(list->currentText(), size);
    }

    void Start(const Page& page) { QTest::mouseClick(&Named(page.start), Qt::LeftButton); }

    // Builds each label's name from its parts: "rot" on page 2 gives anzahl_rot_hyp. Before a
    // page's first run the result is six empty texts, not zeros.
    QStringList Counts(const Page& page) {
        QStringList counts;
        for (const QString& colour : kColourNames) counts << LabelText("anzahl_" + colour + page.suffix);
        return counts;
    }

    // The picture as the page shows it.
    QImage Picture(const Page& page) {
        // A hidden page would not appear in the grab. The page stays in front afterwards, so
        // callers that need the other one must open it again.
        Open(page);
        QWidget& picture = Named(page.picture);
        // The form is grabbed, not the control, so the picture's corner has to be translated into
        // the form's coordinates.
        const QRect area(picture.mapTo(&form, QPoint()), picture.size());
        // RGB32 pixels are opaque, so they can be compared directly with qRgb values, and two
        // pictures with each other.
        return form.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }

    TForm1 form;
};

// Compares each pixel with the top left one. An image without pixels counts as uniform, since the
// loops never run.
bool Uniform(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    return true;
}

// Expects the state before a page's first run: one even colour in the picture area and six empty
// count labels.
void ExpectEmpty(SimulationPages& test, const Page& page, const QImage& picture) {
    EXPECT_TRUE(Uniform(picture)) << page.picture;
    // A drawing has a white ground, so an area that is evenly white would mean that a blank
    // drawing is shown instead of none.
    EXPECT_NE(picture.pixel(0, 0), qRgb(255, 255, 255)) << page.picture << " shows a drawing";
    EXPECT_EQ(test.Counts(page), QStringList(6, QString())) << page.picture;
}

// Reads every ball back off the picture: the outline at the top of its slot and the
// colour at its centre tell its colour (a white ball is a black ring, hollow).
std::map<BallColour, int> BallsInPicture(const QImage& picture, const SampleLayout& layout) {
    // A colour that is not found gets no entry, so an expected map must leave it out and not list
    // it with 0.
    std::map<BallColour, int> balls;
    for (const BallSlot& slot : LayoutSlots(layout)) {
        // For the slot {21, 467, 49, 495} this gives x = 35; the outline is read at (35, 467) and
        // the centre at (35, 481).
        const int cx = (slot.x1 + slot.x2) / 2;
        const QRgb outline = picture.pixel(cx, slot.y1);
        const QRgb centre = picture.pixel(cx, (slot.y1 + slot.y2) / 2);
        bool known = false;
        for (const ColourFacts& facts : kColours) {
            // A ball without a fill lets the ground show through, so its centre is expected to be
            // white. An empty slot has a white centre too, which is why the outline has to match
            // as well.
            const Rgb fill = facts.paint.fill.value_or(kWhite);
            if (outline == qRgb(facts.paint.outline.red, facts.paint.outline.green, facts.paint.outline.blue) &&
                centre == qRgb(fill.red, fill.green, fill.blue)) {
                ++balls[facts.colour];
                known = true;
            }
        }
        EXPECT_TRUE(known) << "no ball in slot at " << slot.x1 << "," << slot.y1;
    }
    return balls;
}

// Marks the slots in a mask and counts the pixels elsewhere that are not white. It complements
// BallsInPicture, which samples two points per slot and would miss stray paint between the balls.
int PaintedPixelsOutsideSlots(const QImage& picture, const SampleLayout& layout) {
    QImage mask(picture.size(), QImage::Format_Mono);
    // A new QImage has undefined contents, so the mask must be cleared before slots are marked.
    mask.fill(0);
    for (const BallSlot& slot : LayoutSlots(layout))
        for (int y = slot.y1; y < slot.y2; ++y)
            for (int x = slot.x1; x < slot.x2; ++x) mask.setPixel(x, y, 1);
    int painted = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (mask.pixelIndex(x, y) == 0 && picture.pixel(x, y) != qRgb(255, 255, 255)) ++painted;
    return painted;
}

TEST_F(SimulationPages, FirstRunOfTwoHundredOnPageTwoShowsItsCountsAndBallsAndLeavesPageOneAlone) {
    Choose(kPage2, "200");
    BoxCatcher catcher;
    Start(kPage2);
    EXPECT_TRUE(catcher.Boxes().empty());

    EXPECT_EQ(LabelText(kPage2.sizeLabel), "200");
    // The counts add up to the sample size: 173 + 17 + 6 + 1 + 2 + 1 = 200.
    EXPECT_EQ(Counts(kPage2), (QStringList{"173", "17", "6", "1", "2", "1"}));

    const QImage picture = Picture(kPage2);
    // The checks below read pixels at fixed positions, so a wrong size ends the test here.
    ASSERT_EQ(picture.size(), QSize(500, 500));
    const SampleLayout& layout = *FindLayout("200");
    const std::map<BallColour, int> balls = BallsInPicture(picture, layout);
    const std::map<BallColour, int> expected{{BallColour::weiss, 173}, {BallColour::rot, 17},
                                             {BallColour::hblau, 6},   {BallColour::gruen, 1},
                                             {BallColour::schwarz, 2}, {BallColour::dblau, 1}};
    EXPECT_EQ(balls, expected);
    EXPECT_EQ(PaintedPixelsOutsideSlots(picture, layout), 0);
    // The extra row holds four balls, directly under the first four columns.
    EXPECT_EQ(LayoutSlots(layout)[196], (BallSlot{21, 467, 49, 495}));
    // Columns start at 33 * column - 12, so the first is at 21 and the fifth at 153; 14 more gives
    // its middle, x = 167. A fifth ball in the extra row would have its outline at this point.
    EXPECT_EQ(picture.pixel(33 * 5 - 12 + 14, 467), qRgb(255, 255, 255));

    ExpectEmpty(*this, kPage1, Picture(kPage1));
    EXPECT_EQ(LabelText(kPage1.sizeLabel), "");
}

TEST_F(SimulationPages, PictureRepaintsAfterTheRun) {
    Choose(kPage1, "400");
    PaintCounter counter(Named("Image1"));
    // Paints still pending from showing the form and choosing the size are handled during this
    // wait, so that a later rise in the count comes from the run.
    QTest::qWait(50);
    const int before = counter.paints;
    Start(kPage1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }));
}

TEST_F(SimulationPages, StartWithoutASizeShowsTheMessageAndChangesNothing) {
    // No size is chosen here: a new form's lists start with nothing selected.
    Open(kPage1);
    BoxCatcher catcher;
    Start(kPage1);
    ASSERT_EQ(catcher.Boxes().size(), 1u);
    EXPECT_EQ(catcher.Boxes()[0].text, "Bitte erst den Stichprobenumfang auswählen!");
    EXPECT_EQ(catcher.Boxes()[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(catcher.Boxes()[0].title, "Bollenspind");
    ExpectEmpty(*this, kPage1, Picture(kPage1));
}

// A user cannot empty the list again; the program could, and must keep the old run then.
TEST_F(SimulationPages, StartWithoutASizeKeepsTheLastRun) {
    Choose(kPage1, "100");
    Start(kPage1);
    // Both pictures are grabbed with the same page in front, so they can be compared pixel by
    // pixel.
    const QImage before = Picture(kPage1);
    const QStringList counts = Counts(kPage1);
    Find<QComboBox>(form, kPage1.list)->setCurrentIndex(-1);

    // Created after the first run, so the single text expected below can only come from the second
    // click.
    BoxCatcher catcher;
    Start(kPage1);
    EXPECT_EQ(catcher.Texts(), QStringList{"Bitte erst den Stichprobenumfang auswählen!"});
    EXPECT_EQ(Picture(kPage1), before);
    EXPECT_EQ(Counts(kPage1), counts);
    EXPECT_EQ(LabelText(kPage1.sizeLabel), "100");
}

TEST_F(SimulationPages, BothPagesDrawFromTheOneRandomSequence) {
    // One generator serves both runs, in the order in which the pages are started below. The
    // second run therefore begins where the first left the sequence; swapping the runs or giving
    // each its own generator would change the expected counts.
    UrnRandom random;
    ColourTallies tallies;
    DrawingSurface surface;
    // Satisfies the parameter without touching the application's cursor.
    struct NoCursor : BusyFeedback {
        void BeginBusy() override {}
        void EndBusy() override {}
    } feedback;
    auto run = [&](SampleKind kind) {
        return std::get<RunResult>(RunSample(kind, "300", surface, random, tallies, feedback));
    };
    const RunResult first = run(SampleKind::WithReplacement);
    const RunResult second = run(SampleKind::WithoutReplacement);
    // Walks kColours, while Counts walks kColourNames; the comparisons below hold only as long as
    // both list the colours in the same order.
    auto texts = [](const ColourTallies& t) {
        QStringList s;
        for (const ColourFacts& f : kColours) s << QString::number(t[f.colour]);
        return s;
    };

    Choose(kPage1, "300");
    Start(kPage1);
    Choose(kPage2, "300");
    Start(kPage2);
    EXPECT_EQ(Counts(kPage1), texts(first.tallies));
    EXPECT_EQ(Counts(kPage1), (QStringList{"261", "25", "7", "3", "2", "2"}));
    EXPECT_EQ(Counts(kPage2), texts(second.tallies));
    // Guards against a second page that merely repeats the first page's result.
    EXPECT_NE(Counts(kPage2), Counts(kPage1));
}

TEST_F(SimulationPages, LargestRunCountsAddUpAndTheCursorComesBack) {
    for (const Page* page : {&kPage1, &kPage2}) {
        Choose(*page, "6400");
        Start(*page);
        EXPECT_EQ(LabelText(page->sizeLabel), "6400");
        int total = 0;
        // toInt gives 0 for a text that is not a number, so an unfilled label makes the total fall
        // short.
        for (const QString& count : Counts(*page)) total += count.toInt();
        EXPECT_EQ(total, 6400);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // Without replacement the urn runs out of its 50 dark blue and 100 black balls.
    EXPECT_LE(LabelText("anzahl_dblau_hyp").toInt(), 50);
    // Only page 2 has these limits, as drawing with replacement can return the same ball again. On
    // average 6400 of 10000 balls hold 32 dark blue and 64 black ones, so both limits leave room.
    EXPECT_LE(LabelText("anzahl_schwarz_hyp").toInt(), 100);
}

TEST_F(SimulationPages, SizeListsOfferTheFiveSizesForSelectionOnly) {
    for (const Page* page : {&kPage1, &kPage2}) {
        auto* list = Find<QComboBox>(form, page->list);
        ASSERT_NE(list, nullptr);
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        EXPECT_EQ(items, (QStringList{"100", "200", "300", "400", "6400"}));
        EXPECT_EQ(list->currentIndex(), -1);
        EXPECT_EQ(list->currentText(), "");
        EXPECT_FALSE(list->isEditable());
        EXPECT_EQ(list->toolTip(), "Stichprobenumfang");
        EXPECT_EQ(list->view()->sizeHintForRow(0), 16);
        Open(*page);
        list->setFocus();
        // No entry begins with 5, so the list's keyboard search finds nothing and the selection
        // stays empty.
        QTest::keyClicks(list, "50");
        EXPECT_EQ(list->currentIndex(), -1) << "a size that is not offered was chosen";
    }
}

// Rows that name a group box give their position inside it. Stichauswahl_bin stands on the page
// itself although it lies over GroupBox1, whereas Stichauswahl_hyp belongs to GroupBox3: 520 + 152
// = 672 puts both at the same x, but 24 + 163 = 187 puts the second 5 pixels higher than 192. An
// empty text marks the labels that a run fills in; the pictures and lists have nullptr.
const Placed kPlaces[] = {
    {"Image1", "", {8, 24, 500, 500}, nullptr, 0, false, false},
    {"GroupBox1", "", {520, 24, 249, 193}, "Ausgangslage", 13, true, false},
    {"Label1", "GroupBox1", {10, 25, 210, 20}, "Losumfang: 10000 Kugeln", 16, true, false},
    {"Label2", "GroupBox1", {16, 56, 41, 16}, "davon:", 13, false, false},
    {"Label3", "GroupBox1", {72, 56, 129, 16}, "8450 weiße Kugeln", 13, true, false},
    {"Label4", "GroupBox1", {80, 72, 107, 16}, "800 rote Kugeln", 13, true, false},
    {"Label5", "GroupBox1", {80, 88, 144, 16}, "400 hellblaue Kugeln", 13, true, false},
    {"Label6", "GroupBox1", {80, 104, 119, 16}, "200 grüne Kugeln", 13, true, false},
    {"Label7", "GroupBox1", {80, 120, 144, 16}, "100 schwarze Kugeln", 13, true, false},
    {"Label8", "GroupBox1", {88, 136, 157, 16}, "50 dunkelblaue Kugeln", 13, true, false},
    {"Label9", "GroupBox1", {8, 168, 138, 16}, "Stichprobenumfang:", 13, true, false},
    {"Stichauswahl_bin", "", {672, 192, 57, 22}, nullptr, 13, false, false},
    {"start_bin", "", {528, 256, 89, 33}, "   &Start", 13, true, false},
    {"BitBtn3", "", {672, 256, 89, 33}, "&Beenden", 13, true, false},
    {"GroupBox2", "", {520, 328, 249, 185}, "Ergebnis", 13, true, false},
    {"Label10", "GroupBox2", {8, 32, 88, 16}, "Unter den n=", 13, true, false},
    {"Stichwahl_bin", "GroupBox2", {96, 32, -1, -1}, "", 13, true, false},
    {"Label11", "GroupBox2", {136, 32, 82, 16}, "gezogenen ", 13, true, false},
    {"Label12", "GroupBox2", {8, 56, 97, 16}, "Kugeln waren:", 13, true, false},
    {"anzahl_weiss_bin", "GroupBox2", {96, 80, -1, -1}, "", 13, true, false},
    {"Label14", "GroupBox2", {136, 80, -1, -1}, "weiße ", 13, true, false},
    {"anzahl_rot_bin", "GroupBox2", {96, 96, -1, -1}, "", 13, true, false},
    {"Label20", "GroupBox2", {136, 96, -1, -1}, "rote", 13, true, false},
    {"anzahl_hblau_bin", "GroupBox2", {96, 112, -1, -1}, "", 13, true, false},
    {"Label21", "GroupBox2", {136, 112, -1, -1}, "hellblaue", 13, true, false},
    {"anzahl_gruen_bin", "GroupBox2", {96, 128, -1, -1}, "", 13, true, false},
    {"Label22", "GroupBox2", {136, 128, -1, -1}, "grüne ", 13, true, false},
    {"anzahl_schwarz_bin", "GroupBox2", {96, 144, -1, -1}, "", 13, true, false},
    {"Label23", "GroupBox2", {136, 144, -1, -1}, "schwarze", 13, true, false},
    {"anzahl_dblau_bin", "GroupBox2", {96, 160, -1, -1}, "", 13, true, false},
    {"Label24", "GroupBox2", {136, 160, -1, -1}, "dunkelblaue", 13, true, false},

    {"Image2", "", {8, 24, 500, 500}, nullptr, 0, false, false},
    {"GroupBox3", "", {520, 24, 249, 193}, "Ausgangslage", 13, true, false},
    {"Label15", "GroupBox3", {10, 25, 210, 20}, "Losumfang: 10000 Kugeln", 16, true, false},
    {"Label16", "GroupBox3", {16, 56, 41, 16}, "davon:", 13, false, false},
    {"Label17", "GroupBox3", {72, 56, 129, 16}, "8450 weiße Kugeln", 13, true, false},
    {"Label18", "GroupBox3", {80, 72, 107, 16}, "800 rote Kugeln", 13, true, false},
    {"Label19", "GroupBox3", {80, 88, 144, 16}, "400 hellblaue Kugeln", 13, true, false},
    {"Label25", "GroupBox3", {80, 104, 119, 16}, "200 grüne Kugeln", 13, true, false},
    {"Label26", "GroupBox3", {80, 120, 144, 16}, "100 schwarze Kugeln", 13, true, false},
    {"Label27", "GroupBox3", {88, 136, 157, 16}, "50 dunkelblaue Kugeln", 13, true, false},
    {"Label28", "GroupBox3", {8, 168, 138, 16}, "Stichprobenumfang:", 13, true, false},
    {"Stichauswahl_hyp", "GroupBox3", {152, 163, 57, 22}, nullptr, 13, false, false},
    {"Start_hyp", "", {528, 256, 89, 33}, "   &Start", 13, true, false},
    {"BitBtn4", "", {672, 256, 89, 33}, "&Beenden", 13, true, false},
    {"GroupBox4", "", {520, 328, 249, 185}, "Ergebnis", 13, true, false},
    {"Label29", "GroupBox4", {8, 32, 88, 16}, "Unter den n=", 13, true, false},
    {"Stichwahl_hyp", "GroupBox4", {96, 32, -1, -1}, "", 13, true, false},
    {"Label31", "GroupBox4", {136, 32, 82, 16}, "gezogenen ", 13, true, false},
    {"Label32", "GroupBox4", {8, 56, 97, 16}, "Kugeln waren:", 13, true, false},
    {"anzahl_weiss_hyp", "GroupBox4", {96, 80, -1, -1}, "", 13, true, false},
    {"Label35", "GroupBox4", {136, 80, -1, -1}, "weiße ", 13, true, false},
    {"anzahl_rot_hyp", "GroupBox4", {96, 96, -1, -1}, "", 13, true, false},
    {"Label41", "GroupBox4", {136, 96, -1, -1}, "rote", 13, true, false},
    {"anzahl_hblau_hyp", "GroupBox4", {96, 112, -1, -1}, "", 13, true, false},
    {"Label42", "GroupBox4", {136, 112, -1, -1}, "hellblaue", 13, true, false},
    {"anzahl_gruen_hyp", "GroupBox4", {96, 128, -1, -1}, "", 13, true, false},
    {"Label43", "GroupBox4", {136, 128, -1, -1}, "grüne ", 13, true, false},
    {"anzahl_schwarz_hyp", "GroupBox4", {96, 144, -1, -1}, "", 13, true, false},
    {"Label44", "GroupBox4", {136, 144, -1, -1}, "schwarze", 13, true, false},
    {"anzahl_dblau_hyp", "GroupBox4", {96, 160, -1, -1}, "", 13, true, false},
    {"Label45", "GroupBox4", {136, 160, -1, -1}, "dunkelblaue", 13, true, false},
};

TEST_F(SimulationPages, ControlsStandWhereTheyBelongWithTheirTextsAndFonts) {
    // This has to be checked before any run, because the table expects the result labels to be
    // empty.
    ExpectPlaced(form, kPlaces);
    for (const char* start : {"start_bin", "Start_hyp"})
        EXPECT_EQ(Find<QPushButton>(form, start)->iconSize(), QSize(18, 18)) << start;
}

TEST_F(SimulationPages, ResultLabelsGrowWithTheirText) {
    // 6400 is the only size with four digits and so needs the widest label.
    Choose(kPage1, "6400");
    Start(kPage1);
    QLabel* size = Find<QLabel>(form, "Stichwahl_bin");
    EXPECT_GE(size->width(), size->sizeHint().width());
    EXPECT_GE(size->width(), size->fontMetrics().horizontalAdvance("6400"));
}

// Focus order: page 1 list, Start, Beenden; page 2 list, Beenden, Start.
TEST_F(SimulationPages, TabMovesThroughEachPageInItsOrder) {
    const std::pair<const Page*, QStringList> orders[] = {
        {&kPage1, {"Stichauswahl_bin", "start_bin", "BitBtn3"}},
        {&kPage2, {"Stichauswahl_hyp", "BitBtn4", "Start_hyp"}},
    };
    for (const auto& [page, order] : orders) {
        // Tab skips controls that are not visible, so the page must be in front before its chain
        // is followed.
        Open(*page);
        EXPECT_EQ(FocusChain(Named(page->list), int(order.size())), order);
    }
}

// Alt+S starts the run of the page that is shown, and only that one.
TEST_F(SimulationPages, AcceleratorsActOnTheirOwnPageOnly) {
    // Both sizes are chosen beforehand so that neither run stops at the message. Page 2 comes last
    // and is therefore the page shown when the first shortcut is sent.
    Choose(kPage1, "100");
    Choose(kPage2, "100");
    QSignalSpy start1(Find<QPushButton>(form, "start_bin"), &QPushButton::clicked);
    QSignalSpy start2(Find<QPushButton>(form, "Start_hyp"), &QPushButton::clicked);

    // The key goes to the form, not to a button, so Qt has to pick the button. Both carry the same
    // shortcut, and the one on the hidden page does not take part.
    QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
    // A button pressed by its shortcut animates the click, so the signal arrives a little later
    // and has to be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return start2.count() == 1; }));
    EXPECT_EQ(start1.count(), 0);
    // These are the counts of a first run, which also shows that page 1 drew nothing from the
    // shared sequence before.
    EXPECT_EQ(Counts(kPage2), (QStringList{"86", "8", "3", "1", "1", "1"}));
    EXPECT_EQ(Counts(kPage1), QStringList(6, QString()));

    Open(kPage1);
    QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return start1.count() == 1; }));
    EXPECT_EQ(start2.count(), 1);
}

// Alt+B presses the page's own Beenden, which asks before the program ends.
TEST_F(SimulationPages, BeendenAsksOnEitherPage) {
    QSignalSpy quit1(Find<QPushButton>(form, kPage1.quit), &QPushButton::clicked);
    QSignalSpy quit2(Find<QPushButton>(form, kPage2.quit), &QPushButton::clicked);
    Open(kPage2);
    EXPECT_TRUE(AltBAsksToExit(form));
    EXPECT_EQ(quit2.count(), 1);
    Open(kPage1);
    EXPECT_TRUE(AltBAsksToExit(form));
    EXPECT_EQ(quit1.count(), 1);
    // Still 1 from the first round: the shortcut on page 1 did not reach the button on page 2.
    EXPECT_EQ(quit2.count(), 1);
    // Both questions have been asked by now, and the form must still be open.
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
