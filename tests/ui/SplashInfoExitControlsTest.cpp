// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the splash, the info page and the exit dialog: place, size, text and
// font, and that no text is cut off in the faces we map the fonts to.
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "tests/ui/Placement.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/common/Assets.h"
#include "ui/main/Notebook.h"
#include "ui/main/Unit1.h"
#include "ui/main/Unit2.h"
#include "ui/main/Unit3.h"

namespace {

// Holds the splash, the info page and the exit dialog to fixed tables of expected controls. The
// fixture builds and shows all three anew for each test. A row's Where value selects through
// Container() the widget tree in which a control is then looked up by object name. Two kinds of
// font check complement each other: one compares the family a widget asks for, the other the face
// the system resolves it to, and text widths are measured in that resolved face. The remaining
// tests look at rendered pixels, scroll bars and frame styles.
enum class Where { Splash, InfoPage, Dialog };

// Object names repeat between windows: Label1 is a row of both the splash and the dialog. A name
// therefore identifies a control only together with its Where value.
struct Control {
    Where where;
    Placed place;  // parent empty: the window or page itself; text null: a picture or a panel
    // The family the widget requests, as QFont::family() returns it, not the face that is drawn in
    // its place.
    const char* family;
};

constexpr const char* kSans = "MS Sans Serif";
constexpr const char* kSerif = "Times New Roman";
constexpr const char* kSplashContacts = "Internet: www.bollenspind.example   E-Mail: post@bollenspind.example";

// Positions count from the named parent. StaticText5 at (8, 8) in Panel1, which itself sits at
// (416, 32), thus appears at (424, 40) on the page. The width in each row also serves as the limit
// that EveryControlHasItsPlaceSizeTextAndFont compares with the real width.
const Control kControls[] = {
    {Where::Splash, {"Image1", "", {40, 72, 297, 281}, nullptr, 11, false, false}, kSans},
    {Where::Splash, {"Label1", "", {288, 48, 78, 16}, "Version 1.3", 13, true, false}, kSans},
    {Where::Splash, {"Label2", "", {32, 16, 316, 20}, "Simulationsprogramm zum Bollenspind", 16, true, false}, kSans},
    {Where::Splash, {"Label3", "", {96, 362, 190, 15}, "Copyright © 2026 Bollenspind", 13, false, false}, kSerif},
    {Where::Splash, {"Label4", "", {7, 388, 365, 13}, kSplashContacts, 11, false, false}, kSans},

    {Where::InfoPage, {"Image3", "", {32, 32, 305, 281}, nullptr, 13, false, false}, kSans},
    {Where::InfoPage, {"Panel1", "", {416, 32, 289, 129}, nullptr, 13, false, false}, kSans},
    {Where::InfoPage,
     {"StaticText5", "Panel1", {8, 8, 274, 20}, "Simulationsprogramm zum Bollenspind", 13, true, false},
     kSans},
    {Where::InfoPage, {"StaticText6", "Panel1", {96, 32, 95, 24}, "Version 1.3", 16, true, false}, kSans},
    {Where::InfoPage, {"StaticText7", "Panel1", {72, 64, 152, 24}, "Copyright © 2026", 16, true, false}, kSans},
    {Where::InfoPage, {"StaticText1", "Panel1", {80, 96, 126, 24}, "Bollenspind", 16, true, false}, kSans},
    {Where::InfoPage, {"Panel2", "", {416, 200, 289, 105}, nullptr, 13, false, false}, kSans},
    {Where::InfoPage,
     {"Label59", "Panel2", {5, 25, 276, 16}, "Internet: www.bollenspind.example", 13, true, false},
     kSans},
    {Where::InfoPage,
     {"Label58", "Panel2", {23, 65, 242, 16}, "E-Mail: post@bollenspind.example", 13, true, false},
     kSans},
    {Where::InfoPage, {"ScrollBox1", "", {24, 320, 737, 209}, nullptr, 13, false, false}, kSans},

    {Where::Dialog,
     {"Label1", "", {40, 40, 312, 20}, "Wollen Sie das Programm wirklich beenden?", 16, false, false},
     kSans},
    {Where::Dialog, {"BitBtn1", "", {48, 88, 97, 25}, "Ok", 13, true, false}, kSans},
    {Where::Dialog, {"BitBtn2", "", {240, 88, 97, 25}, "Abbruch", 13, true, false}, kSans},
};

// The info text in ScrollBox1: static texts at left 0, 16 pixels apart, 13 px regular.
const std::pair<const char*, const char*> kInfoLines[] = {
    {"StaticText2", "Dieses Programm ist in Anlehnung an den Bollenspind entstanden."},
    {"StaticText16",
     "Sind unter Windows große Schriftarten eingestellt, so kommt es zu Unregelmäßigkeiten bei der Darstellung!"},
    {"StaticText3",
     "In einem Kasten befinden sich insgesamt 10000 Kugeln, wobei 8450 Kugeln weiß, 800 Kugeln rot, 400 Kugeln "
     "hellblau,"},
    {"StaticText4",
     "200 Kugeln grün, 100 Kugeln schwarz und 50 Kugeln dunkelblau sind. Zwei verschiedene Alternativen wurden mit "
     "diesem"},
    {"StaticText8",
     "Programm realisiert. Im ersten Teil kann eine Stichprobenentnahme \"mit Zurücklegen\" und im zweiten Teil eine"},
    {"StaticText9",
     "Stichprobenentnahme \"ohne Zurücklegen\" simuliert werden. Als Stichprobenumfänge stehen folgende "
     "Möglichkeiten"},
    {"StaticText10", "zur Verfügung: 100 Kugeln, 200 Kugeln, 300 Kugeln, 400 Kugeln oder 6400 Kugeln."},
    {"StaticText11", "Das Ergebnis einer jeden Stichprobenentnahme wird grafisch und numerisch angegeben."},
    {"StaticText12",
     "Im dritten Teil können binomiale- sowie hypergeometrische Einzel- und Summenwahrscheinlichkeiten berechnet "
     "werden."},
    {"StaticText13", "Es ist zu beachten, daß bei großen Eingaben die Berechnungen sehr umfangreich werden können."},
    {"StaticText14", "Ansonsten wünsche ich viel Spaß und Erfolg mit diesem Programm."},
    {"StaticText15", "Für Wünsche, Anregungen, Kritiken oder Verbesserungsvorschläge wäre ich dankbar!"},
};
// After them, in the same manner: the window "Prüfplan" and the files the program writes.
const char* const kPlanWindowLines[] = {"Info_Pruefplan1", "Info_Pruefplan2", "Info_Pruefplan3", "Info_Pruefplan4",
                                        "Info_Pruefplan5"};

// The only text wider than its box in our faces: the dialog's question, whose label
// widens to it.
bool Widened(const Control& c) { return c.where == Where::Dialog && QString(c.place.name) == "Label1"; }

class SplashInfoExitControls : public ::testing::Test {
protected:
    // A failed ASSERT here leaves SetUp with a fatal failure, and GoogleTest then skips the test
    // body, so the tests can rely on all three being on screen.
    void SetUp() override {
        // The casts give both list elements the one type QWidget*; with two different pointer
        // types the loop could not deduce its list.
        for (QWidget* window : {static_cast<QWidget*>(&splash), static_cast<QWidget*>(&form)}) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        // Page 3 has to be the current one, because isVisible() is false for a child of a hidden
        // page. The scroll bar checks would otherwise pass without proving anything. The index
        // must agree with the one in Container().
        form.TabbedNotebook1->setCurrentIndex(3);
        // show() returns at once, whereas a modal exec() would hold the test until the dialog
        // closed.
        form.Form2->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Form2));
    }

    // Callers dereference the result without a check, so a new Where value needs its own case
    // here; the null return is reached by no present enumerator.
    QWidget* Container(Where where) {
        switch (where) {
        case Where::Splash: return &splash;
        case Where::InfoPage: return form.TabbedNotebook1->widget(3);
        case Where::Dialog: return form.Form2;
        }
        return nullptr;
    }

    TIntroWin splash;
    TForm1 form;
};

TEST_F(SplashInfoExitControls, EveryControlHasItsPlaceSizeTextAndFont) {
    for (const Control& c : kControls) {
        ExpectPlaced(*Container(c.where), c.place);
        SCOPED_TRACE(c.place.name);
        // findChild() searches the whole tree below the container, so it also reaches controls
        // inside Panel1 and Panel2.
        const QWidget* widget = Container(c.where)->findChild<QWidget*>(c.place.name);
        ASSERT_NE(widget, nullptr);
        // Compares two truth values, so it binds both ways: the dialog's Label1 must be wider than
        // its 312 pixels, and no other row may be wider than its table width.
        EXPECT_EQ(widget->width() > c.place.geometry.width(), Widened(c));
        EXPECT_EQ(widget->font().family(), c.family);
    }
}

// What the font mapping must give: each text fits its control whole, in width and height.
TEST_F(SplashInfoExitControls, NoTextIsCutOff) {
    int checked = 0;
    for (const Where where : {Where::Splash, Where::InfoPage, Where::Dialog}) {
        for (QLabel* label : Container(where)->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            SCOPED_TRACE(label->objectName().toStdString());
            const QFontMetrics metrics(label->font());
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
            EXPECT_LE(metrics.height(), label->height());
            ++checked;
        }
    }
    EXPECT_EQ(checked, 4 + 6 + 12 + 5 + 1);
    const QFontInfo serif(splash.Label3->font());
    EXPECT_EQ(serif.family(), "Liberation Serif");
    EXPECT_EQ(QFontInfo(form.StaticText6->font()).family(), "Liberation Sans");
}

// The twelve lines stand whole in the white box as it opens, beside the vertical scroll bar and
// with no horizontal one; the lines after them are reached by scrolling, also by the keyboard.
TEST_F(SplashInfoExitControls, TheTwelveInfoLinesShowWholeAndTheBoxScrollsToThePlanWindowLines) {
    QScrollArea* box = form.ScrollBox1;
    QWidget* viewport = box->viewport();
    ASSERT_EQ(box->verticalScrollBar()->value(), 0);
    const auto expectLine = [&](const char* name, int top) -> QLabel* {
        SCOPED_TRACE(name);
        auto* line = box->widget()->findChild<QLabel*>(name);
        if (line == nullptr) {
            ADD_FAILURE() << "no line";
            return nullptr;
        }
        EXPECT_EQ(line->pos(), QPoint(0, top));
        EXPECT_FALSE(line->text().isEmpty());
        EXPECT_EQ(line->font().family(), kSans);
        EXPECT_EQ(line->font().pixelSize(), 13);
        EXPECT_FALSE(line->font().bold());
        EXPECT_LE(line->geometry().right(), viewport->width());
        return line;
    };
    int top = 8;
    for (const auto& [name, text] : kInfoLines) {
        const QLabel* line = expectLine(name, top);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), QString::fromUtf8(text));
        EXPECT_LE(line->geometry().bottom(), viewport->height()) << name;
        top += 16;
    }
    const QLabel* last = nullptr;
    for (const char* name : kPlanWindowLines) {
        last = expectLine(name, top);
        ASSERT_NE(last, nullptr);
        top += 16;
    }
    EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(box->verticalScrollBar()->isVisible());
    EXPECT_GT(last->geometry().bottom(), viewport->height()) << "the last line lies below, out of sight";
    const QImage shown = viewport->grab().toImage();
    EXPECT_EQ(shown.pixel(viewport->width() - 10, 12), qRgb(255, 255, 255));

    QTest::keyClick(box->widget(), Qt::Key_PageDown);
    EXPECT_EQ(box->verticalScrollBar()->value(), box->verticalScrollBar()->maximum());
    const QRect lastShown(last->mapTo(viewport, QPoint(0, 0)), last->size());
    EXPECT_TRUE(viewport->rect().contains(lastShown)) << "scrolled, the last line is whole in sight";
}

TEST_F(SplashInfoExitControls, PicturesAreShownUnscaledFromTheTopLeft) {
    // Both sides are brought to the same opaque format, so that differences in alpha or storage do
    // not make equal colours compare unequal.
    const QImage picture = ProgramPicture().convertToFormat(QImage::Format_RGB32);
    for (QLabel* control : {splash.Image1, form.Image3}) {
        SCOPED_TRACE(control->objectName().toStdString());
        const QImage shown = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The same coordinates are read in control and picture, so a shifted or scaled picture
        // would bring other pixels to these points. Column 296 is the last one of the 297 wide
        // Image1.
        for (const QPoint at : {QPoint(0, 0), QPoint(150, 200), QPoint(296, 277)})
            EXPECT_EQ(shown.pixel(at), picture.pixel(at));
    }
    // Image3 is wider than the picture: the page shows beside it.
    const QImage page = form.Image3->grab().toImage();
    // Column 302 is still inside the 305 wide Image3.
    EXPECT_EQ(page.pixel(302, 10), form.palette().color(QPalette::Button).rgb());
}

// Shape, shadow and line width together determine how QFrame draws the edge, so all three are
// pinned.
TEST_F(SplashInfoExitControls, PanelsAreRaised) {
    for (QFrame* panel : {form.Panel1, form.Panel2}) {
        EXPECT_EQ(panel->frameShape(), QFrame::Panel);
        EXPECT_EQ(panel->frameShadow(), QFrame::Raised);
        EXPECT_EQ(panel->lineWidth(), 1);
    }
}

}  // namespace
