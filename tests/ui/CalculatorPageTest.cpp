// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstring>

#include "tests/ui/PageTestSupport.h"
#include "tests/ui/Placement.h"
#include "ui/main/Unit1.h"

namespace {

const QStringList kBinomialInputs{"Bin_Los_edit", "Bin_Fehl_edit", "Bin_k_edit"};
const QStringList kHypInputs{"Hyp_Los_edit", "Hyp_Stich_edit", "Hyp_AnzLos_edit", "Hyp_AnzStich_edit"};

class CalculatorPage : public ::testing::Test {
public:
    CalculatorPage() {
        EXPECT_TRUE(ShowActive(form));
        form.TabbedNotebook1->setCurrentIndex(2);
    }

    QLineEdit* Field(const QString& name) {
        auto* field = form.findChild<QLineEdit*>(name);
        if (field == nullptr) ADD_FAILURE() << "no field " << name.toStdString();
        return field;
    }
    QString Text(const QString& name) { return Field(name)->text(); }
    QStringList Texts(const QStringList& names) {
        QStringList texts;
        for (const QString& name : names) texts << Text(name);
        return texts;
    }

    // Replaces the field's text by typing, as a user does.
    void Type(const QString& name, const QString& text) {
        QLineEdit* field = Field(name);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
        ASSERT_EQ(field->text(), text);
    }

    void Click(const char* button) { QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton); }

    // Presses the button and returns the boxes it showed.
    std::vector<CaughtBox> Press(const char* button) {
        BoxCatcher catcher;
        Click(button);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "busy cursor left on";
        return catcher.Boxes();
    }

    TForm1 form{","};
};

TEST_F(CalculatorPage, OpensWithTheInitialInputsAndEmptyResults) {
    EXPECT_EQ(Texts(kBinomialInputs), (QStringList{"1000", "0,01", "20"}));
    EXPECT_EQ(Texts(kHypInputs), (QStringList{"10000", "1000", "100", "20"}));
    EXPECT_EQ(Texts(kResultFields), QStringList(4, ""));
}

TEST_F(CalculatorPage, InitialFehlTextFollowsTheSeparator) {
    TForm1 pointForm(".");
    EXPECT_EQ(pointForm.Bin_Fehl_edit->text(), "0.01");
}

TEST_F(CalculatorPage, ResultFieldsCannotBeEditedAndLookLikeMenus) {
    const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
    for (const char* name : {"Bin_PXgleich", "Bin_PXkleiner", "Hyp_PXgleich", "Hyp_PXkleiner"}) {
        SCOPED_TRACE(name);
        QLineEdit* field = Field(name);
        EXPECT_TRUE(field->isReadOnly());
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, "0,5");
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), "");
        EXPECT_EQ(field->palette().color(QPalette::Base), menu);
    }
    for (const QString& name : kBinomialInputs + kHypInputs) EXPECT_FALSE(Field(name)->isReadOnly());
}

struct Check {
    const char* field;  // typed into before pressing Berechnen
    const char* typed;
    const char* message;  // the box that answers
    const char* emptied;  // the field the check empties, if any
};

// From emptied panels, each step mends the last complaint and meets the next check.
const Check kBinomialChecks[] = {
    {"Bin_Los_edit", "", "Bitte den Losumfang erst eingeben!", nullptr},
    {"Bin_Los_edit", "0", "Bitte den Losumfang größer oder gleich Eins wählen!", "Bin_Los_edit"},
    {"Bin_Los_edit", "5", "Bitte einen Wert für die Fehlerquote eingeben!", "Bin_Fehl_edit"},
    {"Bin_Fehl_edit", "1", "Bitte p größer Null und kleiner Eins wählen!", "Bin_Fehl_edit"},
    {"Bin_Fehl_edit", "0", "Bitte p größer Null und kleiner Eins wählen!", "Bin_Fehl_edit"},
    {"Bin_Fehl_edit", "1E-400", "Bitte p größer Null und kleiner Eins wählen!", "Bin_Fehl_edit"},
    {"Bin_Fehl_edit", "0,5", "Bitte einen Wert für k eingeben!", nullptr},
    {"Bin_k_edit", "6", "Bitte k kleiner oder gleich dem Losumfang wählen!", "Bin_k_edit"},
    {"Bin_k_edit", "-1", "Bitte k größer Null wählen!", "Bin_k_edit"},
};

const Check kHypChecks[] = {
    {"Hyp_Los_edit", "", "Bitte den Losumfang erst eingeben!", nullptr},
    {"Hyp_Los_edit", "-3", "Bitte den Losumfang größer oder gleich Eins wählen!", "Hyp_Los_edit"},
    {"Hyp_Los_edit", "10", "Bitte den Stichprobenumfang erst eingeben!", nullptr},
    {"Hyp_Stich_edit", "0", "Bitte den Stichprobenumfang größer oder gleich Eins wählen!", "Hyp_Stich_edit"},
    {"Hyp_Stich_edit", "10", "Bitte den Stichprobenumfang kleiner dem Losumfang wählen!", "Hyp_Stich_edit"},
    {"Hyp_Stich_edit", "4", "Bitte einen Wert für die Anzahl M im Los eingeben!", nullptr},
    {"Hyp_AnzLos_edit", "0", "Bitte für M einen Wert größer oder gleich Eins wählen!", "Hyp_AnzLos_edit"},
    {"Hyp_AnzLos_edit", "10", "Bitte für M einen Wert kleiner dem Losumfang wählen!", "Hyp_AnzLos_edit"},
    {"Hyp_AnzLos_edit", "3", "Bitte einen Wert für die Anzahl m in der Stichprobe eingeben!", nullptr},
    {"Hyp_AnzStich_edit", "-1", "Bitte für m einen Wert größer oder gleich Null wählen!", "Hyp_AnzStich_edit"},
    {"Hyp_AnzStich_edit", "5", "Bitte für m einen Wert kleiner oder gleich dem Stichprobenumfang wählen!",
     "Hyp_AnzStich_edit"},
};

template <std::size_t N>
void WalkChecks(CalculatorPage& test, const char* clear, const char* calculate, const Check (&checks)[N],
                const char* lastField, const char* passing, const QStringList& results) {
    test.Click(clear);
    for (const Check& check : checks) {
        SCOPED_TRACE(std::string(check.field) + " = " + check.typed);
        if (*check.typed != '\0') test.Type(check.field, QString::fromUtf8(check.typed));
        const std::vector<CaughtBox> boxes = test.Press(calculate);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(check.message));
        EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
        EXPECT_EQ(boxes[0].title, "Bollenspind");
        if (check.emptied) {
            EXPECT_EQ(test.Text(check.emptied), "");
        }
        if (!check.emptied || std::strcmp(check.emptied, check.field) != 0) {
            EXPECT_EQ(test.Text(check.field), QString::fromUtf8(check.typed));
        }
        EXPECT_EQ(test.Texts(results), QStringList(2, ""));
    }
    test.Type(lastField, passing);
    EXPECT_TRUE(test.Press(calculate).empty());
    EXPECT_FALSE(test.Text(results[0]).isEmpty());
    EXPECT_FALSE(test.Text(results[1]).isEmpty());
}

TEST_F(CalculatorPage, BinomialChecksAnswerInTheirOrder) {
    WalkChecks(*this, "BitBtn1", "Bin_Berech", kBinomialChecks, "Bin_k_edit", "0", {"Bin_PXgleich", "Bin_PXkleiner"});
    EXPECT_EQ(Texts(kBinomialInputs), (QStringList{"5", "0,5", "0"}));
}

TEST_F(CalculatorPage, HypergeometricChecksAnswerInTheirOrder) {
    WalkChecks(*this, "BitBtn6", "BitBtn5", kHypChecks, "Hyp_AnzStich_edit", "4", {"Hyp_PXgleich", "Hyp_PXkleiner"});
    EXPECT_EQ(Texts(kHypInputs), (QStringList{"10", "4", "3", "4"}));
}

struct Invalid {
    const char* field;
    const char* typed;
    const char* calculate;
    const char* error;
};

const Invalid kInvalidTexts[] = {
    {"Bin_Los_edit", "abc", "Bin_Berech", "'abc' ist kein gültiger Integerwert."},
    {"Bin_Los_edit", " ", "Bin_Berech", "' ' ist kein gültiger Integerwert."},
    {"Bin_Fehl_edit", "0.5", "Bin_Berech", "'0.5' ist kein gültiger Gleitkommawert."},
    {"Bin_Fehl_edit", "1E400", "Bin_Berech", "Gleitkommaüberlauf."},
    {"Bin_k_edit", "2147483648", "Bin_Berech", "'2147483648' ist kein gültiger Integerwert."},
    {"Hyp_Los_edit", "<b>1</b>", "BitBtn5", "'<b>1</b>' ist kein gültiger Integerwert."},
    {"Hyp_Stich_edit", "x", "BitBtn5", "'x' ist kein gültiger Integerwert."},
    {"Hyp_AnzLos_edit", "1,5", "BitBtn5", "'1,5' ist kein gültiger Integerwert."},
    {"Hyp_AnzStich_edit", "+", "BitBtn5", "'+' ist kein gültiger Integerwert."},
};

TEST_F(CalculatorPage, InvalidTextsGiveTheErrorBoxAndKeepTheirText) {
    for (const Invalid& invalid : kInvalidTexts) {
        SCOPED_TRACE(invalid.typed);
        const QString before = Text(invalid.field);
        Type(invalid.field, QString::fromUtf8(invalid.typed));
        const std::vector<CaughtBox> boxes = Press(invalid.calculate);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(invalid.error));
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes[0].title, "Bollenspind");
        EXPECT_EQ(Text(invalid.field), QString::fromUtf8(invalid.typed));
        Type(invalid.field, before);
    }
}

TEST_F(CalculatorPage, TypingEmptiesTheResultsOfItsOwnPanelOnly) {
    const QStringList binResults{"Bin_PXgleich", "Bin_PXkleiner"};
    const QStringList hypResults{"Hyp_PXgleich", "Hyp_PXkleiner"};
    for (const QString& field : kBinomialInputs + kHypInputs) {
        SCOPED_TRACE(field.toStdString());
        EXPECT_TRUE(Press("Bin_Berech").empty());
        EXPECT_TRUE(Press("BitBtn5").empty());
        const bool binomial = kBinomialInputs.contains(field);
        const QStringList own = binomial ? binResults : hypResults;
        const QStringList other = binomial ? hypResults : binResults;
        const QStringList otherTexts = Texts(other);
        ASSERT_NE(otherTexts, QStringList(2, ""));

        QLineEdit* input = Field(field);
        QTest::mouseClick(input, Qt::LeftButton);
        QTest::keyClick(input, Qt::Key_End);
        QTest::keyClick(input, Qt::Key_0);
        EXPECT_EQ(Texts(own), QStringList(2, ""));
        EXPECT_EQ(Texts(other), otherTexts);
        QTest::keyClick(input, Qt::Key_Backspace);
    }
}

TEST_F(CalculatorPage, LoeschenEmptiesThePanelAndBerechnenThenAsksForTheLosumfang) {
    EXPECT_TRUE(Press("Bin_Berech").empty());
    EXPECT_TRUE(Press("BitBtn5").empty());
    Click("BitBtn1");
    EXPECT_EQ(Texts(kBinomialInputs + QStringList{"Bin_PXgleich", "Bin_PXkleiner"}), QStringList(5, ""));
    EXPECT_NE(Text("Hyp_PXgleich"), "");
    Click("BitBtn6");
    EXPECT_EQ(Texts(kHypInputs + QStringList{"Hyp_PXgleich", "Hyp_PXkleiner"}), QStringList(6, ""));
    for (const char* calculate : {"Bin_Berech", "BitBtn5"}) {
        const std::vector<CaughtBox> boxes = Press(calculate);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Bitte den Losumfang erst eingeben!");
    }
}

TEST_F(CalculatorPage, SingleProbabilityIsWrittenFirst) {
    QStringList written;
    for (const QString& name : kResultFields)
        QObject::connect(Field(name), &QLineEdit::textChanged, [&written, name](const QString& text) {
            if (!text.isEmpty()) written << name;
        });
    EXPECT_TRUE(Press("Bin_Berech").empty());
    EXPECT_TRUE(Press("BitBtn5").empty());
    EXPECT_EQ(written, kResultFields);
}

TEST_F(CalculatorPage, TabMovesThroughBothPanelsInTheirOrder) {
    // Each panel's Kennlinie button comes last in its panel.
    const QStringList order{"Bin_Los_edit",    "Bin_Fehl_edit",     "Bin_k_edit",    "Bin_PXgleich",  "Bin_PXkleiner",
                            "Bin_Berech",      "BitBtn1",           "Bin_Kennlinie", "BitBtn2",       "Hyp_Los_edit",
                            "Hyp_AnzLos_edit", "Hyp_AnzStich_edit", "Hyp_PXgleich",  "Hyp_PXkleiner", "Hyp_Stich_edit",
                            "BitBtn5",         "BitBtn6",           "Hyp_Kennlinie"};
    EXPECT_EQ(FocusChain(*Field("Bin_Los_edit"), int(order.size())), order);
}

TEST_F(CalculatorPage, AcceleratorsPressThePageButtons) {
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_E, "Bin_Berech"}, {Qt::Key_R, "BitBtn5"}, {Qt::Key_L, "BitBtn1"}, {Qt::Key_S, "BitBtn6"}};
    for (const auto& [key, name] : keys) {
        SCOPED_TRACE(name);
        QSignalSpy clicked(form.findChild<QPushButton*>(name), &QPushButton::clicked);
        BoxCatcher catcher;
        QTest::keyClick(&form, key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 1; }));
    }
    EXPECT_EQ(Texts(kHypInputs), QStringList(4, ""));  // Alt+S is Löschen here, not Start
}

// Enter presses the button that has the focus, as Space does; no button is the default.
TEST_F(CalculatorPage, EnterPressesTheFocusedButton) {
    for (const char* name : {"Bin_Berech", "BitBtn1", "BitBtn5", "BitBtn6"}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(name);
            auto* button = form.findChild<QPushButton*>(name);
            QSignalSpy clicked(button, &QPushButton::clicked);
            BoxCatcher catcher;
            button->setFocus();
            PressKey(key);
            EXPECT_EQ(clicked.count(), 1);
        }
    }
    Field("Bin_Los_edit")->setFocus();
    QSignalSpy calculated(form.Bin_Berech, &QPushButton::clicked);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(calculated.count(), 0);
}

TEST_F(CalculatorPage, BeendenAsksBeforeTheProgramEnds) {
    QSignalSpy quit(form.findChild<QPushButton*>("BitBtn2"), &QPushButton::clicked);
    EXPECT_TRUE(AltBAsksToExit(form));
    EXPECT_EQ(quit.count(), 1);
    EXPECT_EQ(Texts(kBinomialInputs), (QStringList{"1000", "0,01", "20"}));
}

const Placed kPlaces[] = {
    {"GroupBox5", "", {16, 24, 361, 409}, "Binomialverteilung", 16, true, false},
    {"Label30", "GroupBox5", {16, 56, -1, -1}, "Stichprobenumfang:", 16, true, false},
    {"Label34", "GroupBox5", {192, 56, -1, -1}, "n=", 16, true, false},
    {"Bin_Los_edit", "GroupBox5", {224, 56, 89, 24}, nullptr, 13, true, false},
    {"Label36", "GroupBox5", {16, 96, -1, -1}, "Fehlerquote:", 16, true, false},
    {"Label37", "GroupBox5", {192, 96, -1, -1}, "p=", 16, true, false},
    {"Bin_Fehl_edit", "GroupBox5", {224, 96, 89, 24}, nullptr, 13, true, false},
    {"Label38", "GroupBox5", {16, 136, -1, -1}, "Anzahl:", 16, true, false},
    {"Label39", "GroupBox5", {192, 136, -1, -1}, "k=", 16, true, false},
    {"Bin_k_edit", "GroupBox5", {224, 136, 89, 24}, nullptr, 13, true, false},
    {"Bin_Berech", "GroupBox5", {24, 200, 121, 33}, "   B&erechnen", 16, true, false},
    {"BitBtn1", "GroupBox5", {216, 200, 121, 33}, "&Löschen", 16, true, false},
    {"Label40", "GroupBox5", {16, 280, -1, -1}, "P(X=k)   =", 16, true, true},
    {"Bin_PXgleich", "GroupBox5", {112, 280, 129, 24}, nullptr, 13, true, false},
    {"Label46", "GroupBox5", {16, 328, -1, -1}, "P(X<=k) =", 16, true, true},
    {"Bin_PXkleiner", "GroupBox5", {112, 328, 129, 24}, nullptr, 13, true, false},

    {"GroupBox6", "", {408, 24, 361, 409}, "Hypergeometrische Verteilung", 16, true, false},
    {"Label47", "GroupBox6", {16, 56, -1, -1}, "Losumfang:", 16, true, false},
    {"Label48", "GroupBox6", {200, 56, -1, -1}, "N=", 16, true, false},
    {"Hyp_Los_edit", "GroupBox6", {232, 56, 89, 24}, nullptr, 13, true, false},
    {"Label55", "GroupBox6", {16, 96, -1, -1}, "Stichprobenumfang:", 16, true, false},
    {"Label49", "GroupBox6", {200, 96, -1, -1}, "n=", 16, true, false},
    {"Hyp_Stich_edit", "GroupBox6", {232, 96, 89, 24}, nullptr, 13, true, false},
    {"Label50", "GroupBox6", {16, 136, -1, -1}, "Anzahl im Los:", 16, true, false},
    {"Label52", "GroupBox6", {200, 136, -1, -1}, "M=", 16, true, false},
    {"Hyp_AnzLos_edit", "GroupBox6", {232, 136, 89, 24}, nullptr, 13, true, false},
    {"Label51", "GroupBox6", {16, 176, -1, -1}, "Anzahl in Stichprobe:", 16, true, false},
    {"Label56", "GroupBox6", {200, 176, -1, -1}, "m=", 16, true, false},
    {"Hyp_AnzStich_edit", "GroupBox6", {232, 176, 89, 24}, nullptr, 13, true, false},
    {"BitBtn5", "GroupBox6", {24, 248, 121, 33}, "   Be&rechnen", 16, true, false},
    {"BitBtn6", "GroupBox6", {216, 248, 121, 33}, "Lö&schen", 16, true, false},
    {"Label53", "GroupBox6", {16, 312, -1, -1}, "P(X=m)   =", 16, true, true},
    {"Hyp_PXgleich", "GroupBox6", {112, 312, 129, 24}, nullptr, 13, true, false},
    {"Label54", "GroupBox6", {16, 360, -1, -1}, "P(X<=m) =", 16, true, true},
    {"Hyp_PXkleiner", "GroupBox6", {112, 360, 129, 24}, nullptr, 13, true, false},

    {"BitBtn2", "", {344, 480, 97, 33}, "&Beenden", 13, true, false},
};

TEST_F(CalculatorPage, ControlsStandWhereTheyBelongWithTheirTextsAndFonts) {
    ExpectPlaced(form, kPlaces);
    for (const char* glyph : {"Bin_Berech", "BitBtn5"})
        EXPECT_EQ(form.findChild<QPushButton*>(glyph)->iconSize(), QSize(18, 18)) << glyph;
}

// The initial texts with a comma as separator give these, written with twelve decimals.
TEST_F(CalculatorPage, InitialTextsGiveTheKnownProbabilities) {
    EXPECT_TRUE(Press("Bin_Berech").empty());
    EXPECT_TRUE(Press("BitBtn5").empty());
    EXPECT_EQ(Texts(kResultFields), InitialResultTexts(","));
}

// A fault inside the calculation: the error box, no results, the normal cursor, and the
// next calculation works as usual.
TEST_F(CalculatorPage, FloatingPointFaultsGiveTheErrorBoxAndLeaveNoResults) {
    const std::pair<std::vector<std::pair<const char*, const char*>>, const char*> faults[] = {
        {{{"Bin_Los_edit", "20000"}, {"Bin_Fehl_edit", "0,5"}, {"Bin_k_edit", "10000"}}, "Bin_Berech"},
        {{{"Hyp_Los_edit", "4"}, {"Hyp_Stich_edit", "3"}, {"Hyp_AnzLos_edit", "2"}, {"Hyp_AnzStich_edit", "1"}},
         "BitBtn5"},
    };
    const char* const errors[] = {"Gleitkommaüberlauf.", "Gleitkommadivision durch Null."};
    for (std::size_t i = 0; i < std::size(faults); ++i) {
        const auto& [inputs, calculate] = faults[i];
        SCOPED_TRACE(calculate);
        for (const auto& [field, text] : inputs) Type(field, text);
        const std::vector<CaughtBox> boxes = Press(calculate);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(errors[i]));
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(Texts(kResultFields), QStringList(4, ""));
    }
    Type("Bin_Los_edit", "1000");
    Type("Bin_Fehl_edit", "0,01");
    Type("Bin_k_edit", "20");
    EXPECT_TRUE(Press("Bin_Berech").empty());
    EXPECT_EQ(Text("Bin_PXgleich"), InitialResultTexts(",")[0]);
}

}  // namespace
