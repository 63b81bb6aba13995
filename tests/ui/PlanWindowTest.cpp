// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Prüfplan", driven by object name: opening it from both calculator panels, the
// fields' checks, the plan search, the curves and the table, export and printing.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "calc/CalcTexts.h"
#include "tests/plan/PlanValues.h"
#include "tests/ui/PageTestSupport.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/PlanTab.h"
#include "ui/plan/PlanTabs.h"
#include "ui/plan/PlanTexts.h"
#include "ui/plan/PlanViews.h"
#include "ui/plan/PlanWindow.h"

namespace {

namespace texts = plan_texts;

const QLocale kGerman(QLocale::German, QLocale::Germany);

// Drives FormPruefplan through its widgets and compares what they show with fixed texts, with the
// plan library's results and with the tables kAcceptanceTruths and kSearchTruths. The fixture
// shows a main window, and Open clicks the binomial panel's button, so that tests start from that
// panel's inputs; Nomogram then types the plan n = 89, c = 2. Searches and stepped tables finish
// later than the action that starts them, so tests wait for searchFinished or tableReady before
// they read the outcome. Message boxes are collected by a BoxCatcher created before the action
// that may raise them.
QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A quality in percent as typed on a German desktop.
QString Percent(double fraction) { return QString::number(fraction * 100, 'g', 6).replace('.', ','); }
// Six significant digits without trailing zeros, with the comma that the fields expect: 0.05 gives
// "0,05".
QString Decimal(double value) { return QString::number(value, 'g', 6).replace('.', ','); }

class PlanWindow : public ::testing::Test {
public:
    PlanWindow() {
        EXPECT_TRUE(ShowActive(form));
        // Brings up the page with the two calculator panels; their Alt shortcuts and the checks of
        // visible neighbours need it shown.
        form.TabbedNotebook1->setCurrentIndex(2);
    }

    // Opens the window from the binomial panel with the page's initial inputs.
    FormPruefplan& Open() {
        // The initial inputs must pass the panel's own checks, so any box caught here is a
        // failure.
        BoxCatcher catcher;
        form.Bin_Kennlinie->click();
        EXPECT_TRUE(catcher.Boxes().empty());
        // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot stand in
        // a function that returns a reference.
        EXPECT_NE(form.Pruefplan, nullptr);
        return *form.Pruefplan;
    }

    // The nomogram's plan n = 89, c = 2 with the default qualities.
    FormPruefplan& Nomogram() {
        FormPruefplan& window = Open();
        // n goes in before c, and c stays below n at each step: 1000 and 20, then 89 and 20, then
        // 89 and 2.
        window.Plan_n->setText("89");
        window.Plan_c->setText("2");
        return window;
    }

    // The table of values is worked out beside the window, and emptied while it is: waits for its rows.
    static bool TableFilled(FormPruefplan& window) {
        return QTest::qWaitFor([&] { return window.Plan_Tabelle->model()->rowCount() > 0; });
    }

    // The notes and the view in front are worked out beside the window: waits until they stand.
    static bool Settled(const FormPruefplan& window) {
        return QTest::qWaitFor([&] { return window.Settled(); });
    }

    // Presses Enter in the field and returns the boxes that it showed.
    static std::vector<CaughtBox> Enter(QLineEdit* field) {
        BoxCatcher catcher;
        QTest::keyClick(field, Qt::Key_Return);
        // Lets events that are already waiting run, so that a box which opens just after the key
        // press is caught too.
        QTest::qWait(0);
        return catcher.Boxes();
    }

    // Returns once the answer has arrived. The spy must exist before the click, or a quick answer
    // could be missed. If the wait fails, the ASSERT leaves this helper alone and the calling test
    // goes on with its own checks.
    static void Search(FormPruefplan& window) {
        QSignalSpy finished(&window, &FormPruefplan::searchFinished);
        window.Plan_Suchen->click();
        ASSERT_TRUE(finished.wait(3000));
    }

    // The comma is the decimal sign on which the expected texts, such as "0,998503518452", rely.
    TForm1 form{","};
    // The directory goes with everything in it when the fixture is destroyed, so tests need not
    // delete the files they write.
    QTemporaryDir folder;
};

// ---- opening ----

TEST_F(PlanWindow, BinomialPanelOpensItWithItsPlanAndQuality) {
    FormPruefplan& window = Open();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.windowTitle(), "Prüfplan");
    // The main window stays usable while the plan window is open, which lets a panel's button be
    // pressed again.
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
    EXPECT_EQ(window.Plan_Modell->currentText(), "Binomialverteilung");
    EXPECT_EQ(window.Plan_n->text(), "1000");
    EXPECT_EQ(window.Plan_c->text(), "20");
    EXPECT_EQ(window.Plan_Markiert->text(), "Markierte Qualität: p = 1 %");
    // The panel's own action ran: its results stand beside its inputs.
    EXPECT_EQ(form.Bin_PXkleiner->text(), "0,998503518452");
}

TEST_F(PlanWindow, HypergeometricPanelOpensItWithItsLot) {
    BoxCatcher catcher;
    form.Hyp_Kennlinie->click();
    ASSERT_NE(form.Pruefplan, nullptr);
    const FormPruefplan& window = *form.Pruefplan;
    EXPECT_TRUE(catcher.Boxes().empty());
    EXPECT_EQ(window.Plan_Modell->currentText(), "Hypergeometrische Verteilung");
    EXPECT_EQ(QStringList({window.Plan_N->text(), window.Plan_n->text(), window.Plan_c->text()}),
              QStringList({"10000", "1000", "20"}));
    EXPECT_EQ(window.Plan_Markiert->text(), "Markierte Qualität: p = 1 %");
    // The number of defectives that 1 % means in the lot: 0.01 x 10000 = 100.
    EXPECT_EQ(window.Plan_AQL_M->text(), "M = 100");
}

TEST_F(PlanWindow, OpensCentredOverTheMainWindowResizableAndIsRaisedAfterwards) {
    FormPruefplan& window = Open();
    const QPoint expected = form.frameGeometry().center();
    EXPECT_LE((window.frameGeometry().center() - expected).manhattanLength(), 1);
    // The smallest it may become fits 800×600 with a desktop's frame; what does not fit scrolls.
    EXPECT_LE(window.minimumSize().width(), 800 - 16);
    EXPECT_LE(window.minimumSize().height(), 600 - 48);
    EXPECT_GT(window.maximumWidth(), window.minimumWidth());
    window.move(10, 10);
    window.Plan_n->setText("50");
    Open();
    EXPECT_EQ(form.Pruefplan, &window);
    EXPECT_EQ(window.pos(), QPoint(10, 10)) << "only the first opening places it";
    EXPECT_EQ(window.Plan_n->text(), "1000") << "filled again from the panel";
}

// Each panel's checks come first, with their messages; the window stays closed.
TEST_F(PlanWindow, PanelChecksComeFirst) {
    // Pointers to members name the field and the button without a form, so that each row can be
    // applied to a form of its own.
    struct Case {
        QLineEdit* TForm1::*field;
        const char* text;
        QPushButton* TForm1::*button;
        QString message;
    };
    // The sample of 10000 is as large as the initial lot: the limit itself is already refused.
    const Case cases[] = {
        {&TForm1::Bin_Los_edit, "", &TForm1::Bin_Kennlinie, Utf8(calc_texts::kLosumfangEmpty)},
        {&TForm1::Bin_Fehl_edit, "1", &TForm1::Bin_Kennlinie, Utf8(calc_texts::kFehlOutOfRange)},
        {&TForm1::Bin_k_edit, "abc", &TForm1::Bin_Kennlinie, "'abc' ist kein gültiger Integerwert."},
        {&TForm1::Hyp_Stich_edit, "10000", &TForm1::Hyp_Kennlinie, Utf8(calc_texts::kStichNotBelowLos)},
        {&TForm1::Hyp_AnzStich_edit, "-1", &TForm1::Hyp_Kennlinie, Utf8(calc_texts::kAnzStichNegative)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // A fresh form for each row, so that the faulty text of one row cannot raise the message
        // of the next.
        TForm1 fresh{","};
        (fresh.*c.field)->setText(c.text);
        BoxCatcher catcher;
        (fresh.*c.button)->click();
        // Comparing the whole list also shows that a single box appeared and no second one
        // followed.
        EXPECT_EQ(catcher.Texts(), QStringList{c.message});
        EXPECT_EQ(fresh.Pruefplan, nullptr);
    }
}

TEST_F(PlanWindow, EachButtonComesLastInItsPanelAndKeepsToItsFreeSpace) {
    EXPECT_EQ(form.Bin_Kennlinie->parentWidget(), static_cast<QWidget*>(form.GroupBox5));
    EXPECT_EQ(form.Hyp_Kennlinie->parentWidget(), static_cast<QWidget*>(form.GroupBox6));
    EXPECT_EQ(form.Bin_Kennlinie->text(), "&Kennlinie");
    EXPECT_EQ(form.Hyp_Kennlinie->text(), "Ke&nnlinie");
    for (QPushButton* button : {form.Bin_Kennlinie, form.Hyp_Kennlinie}) {
        const QRect box = button->parentWidget()->rect();
        EXPECT_TRUE(box.contains(button->geometry())) << button->objectName().toStdString();
        for (QWidget* other : button->parentWidget()->findChildren<QWidget*>()) {
            if (other == button || !other->isVisible()) continue;
            EXPECT_FALSE(other->geometry().intersects(button->geometry())) << other->objectName().toStdString();
        }
    }
    const std::pair<Qt::Key, QPushButton*> keys[] = {{Qt::Key_K, form.Bin_Kennlinie}, {Qt::Key_N, form.Hyp_Kennlinie}};
    for (const auto& [key, button] : keys) {
        // The plan window the first key opened has taken the activation: back to the main window.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(&form, key, Qt::AltModifier);
        // Opening the window computes its curves: a deadline for a hang, long enough for an emulated CPU.
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 1; }, 60000));
    }
}

// ---- the fields' checks: the message, and nothing typed lost ----

TEST_F(PlanWindow, EveryFieldsFaultIsReportedAndTheTextKept) {
    struct Case {
        QLineEdit* FormPruefplan::*field;
        const char* text;
        QString message;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    const Case cases[] = {
        // A text that is no number: its field, the range, and the text, cut to 40 characters.
        {&FormPruefplan::Plan_N, "abc",
         Utf8("Losumfang N: Bitte eine ganze Zahl von 1 bis 2.147.483.647 eingeben („abc“ ist keine)."),
         QMessageBox::Critical},
        {&FormPruefplan::Plan_N, "1000000000000",
         Utf8("Losumfang N: Bitte eine ganze Zahl von 1 bis 2.147.483.647 eingeben („1000000000000“ ist keine)."),
         QMessageBox::Critical},
        {&FormPruefplan::Plan_N, "123456789012345678901234567890123456789012345",
         Utf8("Losumfang N: Bitte eine ganze Zahl von 1 bis 2.147.483.647 eingeben "
              "(„1234567890123456789012345678901234567890…“ ist keine)."),
         QMessageBox::Critical},
        {&FormPruefplan::Plan_n, "", Utf8(texts::kSampleEmpty)},
        {&FormPruefplan::Plan_n, "0", Utf8(texts::kSampleBelowOne)},
        {&FormPruefplan::Plan_n, "1e3",
         Utf8("Stichprobenumfang n: Bitte eine ganze Zahl von 1 bis 2.147.483.647 eingeben („1e3“ ist keine)."),
         QMessageBox::Critical},
        {&FormPruefplan::Plan_c, "", Utf8(texts::kAcceptanceEmpty)},
        {&FormPruefplan::Plan_c, "-1", Utf8(texts::kAcceptanceNegative)},
        {&FormPruefplan::Plan_c, "1000", Utf8(texts::kAcceptanceNotBelowSample)},
        {&FormPruefplan::Plan_AQL, "", Utf8(texts::kAqlEmpty)},
        {&FormPruefplan::Plan_AQL, "0", Utf8(texts::kAqlOutOfRange)},
        {&FormPruefplan::Plan_AQL, "1.5",
         Utf8("AQL in %: Bitte eine Zahl größer 0 und kleiner 100 eingeben („1.5“ ist keine)."), QMessageBox::Critical},
        {&FormPruefplan::Plan_AQL, "1E400",
         Utf8("AQL in %: Bitte eine Zahl größer 0 und kleiner 100 eingeben („1E400“ ist keine)."),
         QMessageBox::Critical},
        {&FormPruefplan::Plan_beta, "x",
         Utf8("Abnehmerrisiko β: Bitte eine Zahl größer 0 und kleiner 1 eingeben („x“ ist keine)."),
         QMessageBox::Critical},
        {&FormPruefplan::Plan_alpha, "", Utf8(texts::kAlphaEmpty)},
        {&FormPruefplan::Plan_alpha, "1", Utf8(texts::kAlphaOutOfRange)},
        {&FormPruefplan::Plan_LQ, "", Utf8(texts::kLqEmpty)},
        {&FormPruefplan::Plan_LQ, "100", Utf8(texts::kLqOutOfRange)},
        {&FormPruefplan::Plan_LQ, "0,5", Utf8(texts::kLqNotAboveAql)},
        {&FormPruefplan::Plan_beta, "", Utf8(texts::kBetaEmpty)},
        {&FormPruefplan::Plan_beta, "0", Utf8(texts::kBetaOutOfRange)},
    };
    FormPruefplan& window = Open();
    window.Plan_N->setText("10000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        QLineEdit* field = window.*c.field;
        const QString before = field->text();
        field->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(window.Plan_Meldung->text(), c.message) << "said in the window while typing";
        EXPECT_EQ(window.Plan_L_AQL->text(), "");
        EXPECT_TRUE(window.Plan_Kennlinie->Data().series.empty());
        const std::vector<CaughtBox> boxes = Enter(field);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].icon, c.icon);
        EXPECT_EQ(boxes[0].title, "Bollenspind");
        EXPECT_EQ(field->text(), QString::fromUtf8(c.text)) << "nothing typed is lost";
        EXPECT_EQ(window.focusWidget(), field) << "the field to correct has the focus";
        field->setText(before);
        EXPECT_EQ(window.Plan_Meldung->text(), "");
    }
}

TEST_F(PlanWindow, TheHypergeometricModelNeedsALotTheOthersDoNot) {
    FormPruefplan& window = Open();
    window.Plan_N->setText("");
    EXPECT_EQ(window.Plan_Meldung->text(), "");
    EXPECT_EQ(window.Plan_Durchschlupf->Data().emptyText, Utf8(texts::kNeedsLot));
    ASSERT_TRUE(TableFilled(window));
    EXPECT_EQ(window.Plan_Tabelle->model()->columnCount(), 2);
    window.Plan_Modell->setCurrentIndex(1);
    EXPECT_EQ(window.Plan_Meldung->text(), Utf8(texts::kLotEmpty));
    window.Plan_Modell->setCurrentIndex(2);
    EXPECT_EQ(window.Plan_Meldung->text(), "");
}

TEST_F(PlanWindow, AQualityThatIsNoWholeNumberOfDefectivesSaysSo) {
    FormPruefplan& window = Open();
    window.Plan_Modell->setCurrentIndex(1);
    window.Plan_N->setText("1250");
    window.Plan_n->setText("100");
    window.Plan_c->setText("2");
    // 1 % of 1250 is 12.5, and the half is rounded up to 13. The LQ of 6 % gives exactly 75, so
    // its text is just the number.
    EXPECT_EQ(window.Plan_AQL_M->text(), "p·N = 12,5 ist keine ganze Zahl: M = 13");
    EXPECT_EQ(window.Plan_LQ_M->text(), "M = 75");
    // In the largest lot the product keeps its digits: no exponent that hides them.
    window.Plan_N->setText("2147483647");
    // The lot is the largest 32-bit signed integer. Here the fraction ,47 is rounded down, and in
    // the next line ,82 is rounded up.
    EXPECT_EQ(window.Plan_AQL_M->text(), "p·N = 21474836,47 ist keine ganze Zahl: M = 21474836");
    EXPECT_EQ(window.Plan_LQ_M->text(), "p·N = 128849018,82 ist keine ganze Zahl: M = 128849019");
    window.Plan_Modell->setCurrentIndex(0);
    // A number of defectives in the lot belongs to the hypergeometric model, so the binomial one
    // hides the line altogether.
    EXPECT_TRUE(window.Plan_AQL_M->isHidden());
}

// ---- the risks ----

TEST_F(PlanWindow, TheNomogramsPlanMissesAlphaAndSaysSoInWords) {
    const AcceptanceTruth& atAql = kAcceptanceTruths[0];  // n = 89, c = 2 at 1 %
    const AcceptanceTruth& atLq = kAcceptanceTruths[1];   // at 6 %
    // Guards the two fixed table positions above: if the table were reordered, the test would stop
    // here and not compare with another plan's values.
    ASSERT_EQ(atAql.n, 89);
    FormPruefplan& window = Nomogram();
    EXPECT_EQ(window.Plan_L_AQL->text(), "0,939689918314");
    EXPECT_EQ(window.Plan_L_LQ->text(), "0,091869347172");
    // 5e-13 is half a unit in the twelfth decimal, so the text in the window must be the exact
    // value correctly rounded.
    EXPECT_NEAR(atAql.accepted, 0.939689918314, 5e-13);
    EXPECT_NEAR(atLq.accepted, 0.091869347172, 5e-13);
    EXPECT_EQ(window.Plan_alpha_ist->text(), "tatsächliches α = 1 − L(AQL) = 0,060310081686");
    EXPECT_EQ(window.Plan_beta_ist->text(), "tatsächliches β = L(LQ) = 0,091869347172");
    // Just one risk is named: α is above the 0,05 allowed, while β = 0,0919 keeps within its 0,1.
    EXPECT_EQ(window.Plan_Bewertung->text(), "Das Lieferantenrisiko ist zu groß: α = 0,060310081686 > 0,05.");
    // The description tells the whole chart in words for those who cannot see it, and ends with
    // the same verdict as the label.
    EXPECT_EQ(window.Plan_Kennlinie->accessibleDescription(),
              "Prüfplan n = 89, c = 2, Binomialverteilung: bei AQL 1 % ist α = 0,060310081686 (verlangt höchstens "
              "0,05), bei LQ 6 % ist β = 0,091869347172 (verlangt höchstens 0,1). Das Lieferantenrisiko ist zu "
              "groß: α = 0,060310081686 > 0,05.");
    EXPECT_TRUE(window.Plan_L_AQL->isReadOnly());
    EXPECT_TRUE(window.Plan_L_LQ->isReadOnly());
    // The risk asked for stands as typed: rounded to 0,0603101 it would seem to be kept.
    window.Plan_alpha->setText("0,0603100816");
    EXPECT_EQ(window.Plan_Bewertung->text(), "Das Lieferantenrisiko ist zu groß: α = 0,060310081686 > 0,0603100816.");
    EXPECT_TRUE(window.Plan_Kennlinie->accessibleDescription().contains("(verlangt höchstens 0,0603100816)"));
}

// ---- the plan search against exact results ----

TEST_F(PlanWindow, SearchFillsTheSmallestPlanOrSaysThereIsNone) {
    FormPruefplan& window = Open();
    for (const SearchTruth& truth : kSearchTruths) {
        SCOPED_TRACE(::testing::Message() << "model " << int(truth.model) << " lot " << truth.lot << " aql "
                                          << truth.aql << " lq " << truth.lq);
        // The list's entries stand in the order of the enumeration's values, so the model's number
        // serves as the index.
        window.Plan_Modell->setCurrentIndex(int(truth.model));
        // A lot of 0 in the table stands for no lot, which the window expresses by an empty field.
        window.Plan_N->setText(truth.lot ? QString::number(truth.lot) : QString());
        // Starting each row from n = 1, c = 0 keeps the plan found for the row before from passing
        // as this row's answer.
        window.Plan_n->setText("1");
        window.Plan_c->setText("0");
        window.Plan_AQL->setText(Percent(truth.aql));
        window.Plan_alpha->setText(Decimal(truth.alpha));
        window.Plan_LQ->setText(Percent(truth.lq));
        window.Plan_beta->setText(Decimal(truth.beta));
        // The fields change one after another, so a message may appear in between, for instance
        // while the new AQL is above the old LQ. Only the finished question has to be free of
        // faults.
        ASSERT_EQ(window.Plan_Meldung->text(), "");
        Search(window);
        if (!truth.found) {
            EXPECT_EQ(window.Plan_Suchergebnis->text(), Utf8(texts::kNoPlanUpToLot).arg(truth.lot));
            // A search without a result must leave the plan as it was typed.
            EXPECT_EQ(window.Plan_n->text(), "1");
            continue;
        }
        EXPECT_EQ(window.Plan_n->text(), QString::number(truth.n));
        EXPECT_EQ(window.Plan_c->text(), QString::number(truth.c));
        // Only the start is compared, because the probabilities reached follow in the same text.
        EXPECT_TRUE(window.Plan_Suchergebnis->text().startsWith(
            QStringLiteral("Kleinster Plan: n = %1, c = %2 (L(AQL) = ").arg(truth.n).arg(truth.c)));
        EXPECT_EQ(window.Plan_Bewertung->text(), Utf8(texts::kMeetsBoth));
    }
}

// A question changed while the search runs starts it anew: the answer that arrives is the new
// question's, never the old one's.
TEST_F(PlanWindow, SearchRunsBesideTheWindowAndFollowsAChangedQuestion) {
    FormPruefplan& window = Open();
    QSignalSpy finished(&window, &FormPruefplan::searchFinished);
    window.Plan_Suchen->click();
    EXPECT_EQ(window.Plan_Suchergebnis->text(), Utf8(texts::kSearching));
    EXPECT_TRUE(window.Plan_SucheAbbrechen->isVisible());
    // The button stays where the focus is; a second press waits for the same answer.
    EXPECT_TRUE(window.Plan_Suchen->isEnabled());
    window.Plan_Suchen->click();
    window.Plan_LQ->setText("7");  // a new question before the answer arrives
    ASSERT_TRUE(finished.wait(3000));
    QTest::qWait(50);
    EXPECT_EQ(finished.count(), 1) << "the first question's answer is dropped";
    const PlanSearchResult seven = FindPlan(PlanModel::Binomial, 0, 0.01, 0.05, 0.07, 0.1);
    EXPECT_EQ(window.Plan_n->text(), QString::number(seven.n));
    EXPECT_EQ(window.Plan_c->text(), QString::number(seven.c));
    EXPECT_TRUE(window.Plan_Suchergebnis->text().startsWith("Kleinster Plan: n = " + QString::number(seven.n)));
    EXPECT_FALSE(window.Plan_SucheAbbrechen->isVisible());
    window.Plan_LQ->setText("6");
    EXPECT_EQ(window.Plan_Suchergebnis->text(), "");
}

// "Suche abbrechen" stops a long search at once: the plan typed stays, no answer comes; a fault
// in the search's fields stops it too.
TEST_F(PlanWindow, ASearchStopsWhenCancelledOrWhenItsQuestionGoes) {
    FormPruefplan& window = Open();
    window.Plan_Modell->setCurrentIndex(1);
    window.Plan_N->setText("2147483647");
    window.Plan_LQ->setText("1,01");
    QSignalSpy finished(&window, &FormPruefplan::searchFinished);
    for (const bool byButton : {true, false}) {
        window.Plan_Suchen->click();
        ASSERT_TRUE(window.Plan_SucheAbbrechen->isVisible());
        EXPECT_EQ(window.Plan_SucheAbbrechen->text(), Utf8(texts::kCancelSearchText));
        if (byButton)
            window.Plan_SucheAbbrechen->click();
        else
            window.Plan_AQL->setText("");
        EXPECT_EQ(window.Plan_Suchergebnis->text(), Utf8(texts::kSearchCancelled));
        EXPECT_TRUE(window.Plan_Suchen->isEnabled());
        EXPECT_FALSE(window.Plan_SucheAbbrechen->isVisible());
        QTest::qWait(200);
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(window.Plan_n->text(), "1000");
        window.Plan_AQL->setText("1");
    }
}

// The search chooses n itself: an n above N or an N the binomial model does not use is no reason
// to refuse it; and the binomial curve needs no N at all.
TEST_F(PlanWindow, TheSearchAndTheBinomialCurveAskOnlyWhatTheyUse) {
    FormPruefplan& window = Open();
    window.Plan_N->setText("500");  // below n = 1000
    EXPECT_EQ(window.Plan_Meldung->text(), "");
    EXPECT_FALSE(window.Plan_Kennlinie->Data().series.empty()) << "the binomial curve needs no N";
    EXPECT_EQ(window.Plan_Durchschlupf->Data().emptyText, Utf8(texts::kNeedsLot));
    window.Plan_Modell->setCurrentIndex(1);
    EXPECT_EQ(window.Plan_Meldung->text(), Utf8(texts::kLotBelowSample));
    BoxCatcher catcher;
    Search(window);
    EXPECT_TRUE(catcher.Boxes().empty());
    const PlanSearchResult found = FindPlan(PlanModel::Hypergeometric, 500, 0.01, 0.05, 0.06, 0.1);
    ASSERT_TRUE(found.found);
    EXPECT_EQ(window.Plan_n->text(), QString::number(found.n));
    EXPECT_EQ(window.Plan_Meldung->text(), "");
}

// The answer stands beside its own question only: a change of any of its fields empties it (N
// belongs to the question in the hypergeometric model, which the first change picks).
TEST_F(PlanWindow, TheSearchsAnswerGoesWithAnyChangeOfItsQuestion) {
    FormPruefplan& window = Open();
    window.Plan_N->setText("1000");
    struct Change {
        const char* what;
        std::function<void()> change;
    };
    const Change changes[] = {
        {"model", [&] { window.Plan_Modell->setCurrentIndex(1); }},
        {"lot", [&] { window.Plan_N->setText("2000"); }},
        {"AQL", [&] { window.Plan_AQL->setText("1,5"); }},
        {"alpha", [&] { window.Plan_alpha->setText("0,04"); }},
        {"LQ", [&] { window.Plan_LQ->setText("7"); }},
        {"beta", [&] { window.Plan_beta->setText("0,09"); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        QSignalSpy finished(&window, &FormPruefplan::searchFinished);
        window.Plan_Suchen->click();
        ASSERT_TRUE(finished.wait(10000));
        ASSERT_TRUE(window.Plan_Suchergebnis->text().startsWith(Utf8(texts::kFound).left(8)))
            << window.Plan_Suchergebnis->text().toStdString();
        c.change();
        EXPECT_EQ(window.Plan_Suchergebnis->text(), "");
    }
}

// The window may go while a search still runs: the search stops and the window waits for it.
TEST_F(PlanWindow, ClosingDuringASearchEndsIt) {
    auto* window = new FormPruefplan(kGerman, nullptr);
    window->Plan_Modell->setCurrentIndex(1);
    window->Plan_N->setText("2147483647");
    window->Plan_n->setText("1");
    window->Plan_c->setText("0");
    window->Plan_LQ->setText("1,01");
    BoxCatcher catcher;
    window->Plan_Suchen->click();
    EXPECT_TRUE(catcher.Boxes().empty());
    EXPECT_EQ(window->Plan_Suchergebnis->text(), Utf8(texts::kSearching));
    delete window;
}

// ---- the curves ----

TEST_F(PlanWindow, TheCurveIsTheLibrarysCharacteristicWithItsMarks) {
    FormPruefplan& window = Nomogram();
    const ChartData& data = window.Plan_Kennlinie->Data();
    const SamplingPlan plan{PlanModel::Binomial, 0, 89, 2};
    const std::vector<CurvePoint> curve = DrawnOcCurve(plan, 400);
    ASSERT_GE(data.series.front().points.size(), curve.size());
    for (std::size_t i = 0; i < curve.size(); ++i) {
        EXPECT_EQ(data.series.front().points[i].x(), curve[i].p * 100);
        EXPECT_EQ(data.series.front().points[i].y(), curve[i].value);
    }
    EXPECT_EQ(data.xTitle, "Fehleranteil p in %");
    EXPECT_EQ(data.yTitle, "Annahmewahrscheinlichkeit L(p)");
    EXPECT_DOUBLE_EQ(data.xMax, CurveEnd(plan) * 100);
    ASSERT_EQ(data.marks.size(), 3u);  // AQL, LQ, the marked quality
    EXPECT_EQ(data.marks[0].label, "α = 0,060310081686");
    EXPECT_EQ(data.marks[0].yTo, 1);
    EXPECT_EQ(data.marks[1].label, "β = 0,091869347172");
    EXPECT_EQ(data.marks[1].yTo, 0);
    EXPECT_EQ(data.marks[2].label, "p = 1 %: L = 0,939689918314");
    window.Plan_Vergleich->setChecked(true);
    EXPECT_EQ(window.Plan_Kennlinie->Data().series.size(), 2u) << "Poisson; no lot for the hypergeometric";
    window.Plan_N->setText("500");
    ASSERT_EQ(window.Plan_Kennlinie->Data().series.size(), 3u);
    EXPECT_EQ(window.Plan_Kennlinie->Data().series[1].name, "Hypergeometrische Verteilung");
}

// A key costs the GUI thread no curves: a paint shows the last ones until the new ones come,
// and keys faster than that bring one set of curves, the last key's.
TEST_F(PlanWindow, TheChartShowsTheLastCurvesUntilTheNewOnesCome) {
    FormPruefplan& window = Nomogram();
    ASSERT_TRUE(Settled(window));
    CurveChart* chart = window.Plan_Kennlinie;
    const QImage before = chart->grab().toImage();
    QSignalSpy ready(&window, &FormPruefplan::viewsReady);
    for (const char* c : {"3", "4", "5", "6"}) window.Plan_c->setText(c);
    EXPECT_EQ(chart->grab().toImage(), before) << "painted while the curves are at work";
    ASSERT_TRUE(Settled(window));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_NE(chart->grab().toImage(), before);
    const std::vector<CurvePoint> curve = DrawnOcCurve({PlanModel::Binomial, 0, 89, 6}, 400);
    const std::vector<QPointF>& points = chart->Data().series.front().points;
    ASSERT_EQ(points.size(), curve.size());
    for (std::size_t i = 0; i < curve.size(); ++i) EXPECT_EQ(points[i].y(), curve[i].value) << i;
}

TEST_F(PlanWindow, KeysAndTheMouseMoveACursorThatIsReadOut) {
    FormPruefplan& window = Nomogram();
    ASSERT_TRUE(ShowActive(window));
    CurveChart* chart = window.Plan_Kennlinie;
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Home);
    EXPECT_EQ(chart->Readout(), "p = 0,000 %   L(p) = 1,000000000000");
    EXPECT_EQ(window.Plan_Ablesung->text(), chart->Readout());
    // Shown, so that a screen reader is told of a read-out it can find.
    EXPECT_TRUE(window.Plan_Ablesung->isVisible());
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(window.Plan_Ablesung)->state().invisible);
    QTest::keyClick(chart, Qt::Key_Right);
    EXPECT_EQ(chart->Cursor(), 1);
    QTest::keyClick(chart, Qt::Key_Left);
    QTest::keyClick(chart, Qt::Key_Left);
    EXPECT_EQ(chart->Cursor(), 0) << "stops at the start";
    QTest::keyClick(chart, Qt::Key_End);
    const QPointF last = chart->Data().series.front().points.back();
    EXPECT_EQ(chart->Readout(), ReadoutText(chart->Data(), last, kGerman));
    EXPECT_LT(last.y(), 0.001);
    MoveThroughWindow(chart, QPoint(chart->width() / 3, chart->height() / 2));
    const int left = chart->Cursor().value_or(-1);
    EXPECT_LT(left, 399);
    MoveThroughWindow(chart, QPoint(chart->width() * 2 / 3, chart->height() / 2));
    EXPECT_GT(chart->Cursor().value_or(-1), left);
    EXPECT_EQ(window.Plan_Ablesung->text(), chart->Readout());
}

TEST_F(PlanWindow, TheRectifyingViewShowsAoqWithItsMaximumAndAti) {
    FormPruefplan& window = Nomogram();
    window.Plan_N->setText("2000");
    const SamplingPlan plan{PlanModel::Binomial, 2000, 89, 2};
    const AoqMax top = AoqMaximum(plan);
    const ChartData& aoq = window.Plan_Durchschlupf->Data();
    ASSERT_EQ(aoq.marks.size(), 1u);
    EXPECT_EQ(aoq.marks[0].y, top.aoql * 100);
    EXPECT_EQ(aoq.marks[0].label,
              QStringLiteral("AOQL = %1 % bei p = %2 %").arg(Decimal(top.aoql * 100), Decimal(top.p * 100)));
    const ChartData& ati = window.Plan_Pruefaufwand->Data();
    EXPECT_EQ(ati.yMax, 2000);
    EXPECT_EQ(ati.series.front().points.front().y(), 89) << "a perfect lot is only sampled";
    EXPECT_EQ(window.Plan_Ansichten->tabText(0), "Kennlinie");
    EXPECT_EQ(window.Plan_Ansichten->tabText(1), "Durchschlupf und Prüfaufwand");
}

TEST_F(PlanWindow, TheRegisteredTabsFollowTheOwnViewsAndSayWhetherThePictureButtonsWork) {
    FormPruefplan& window = Open();
    const std::vector<PlanTabMaker>& makers = PlanTabMakers();
    ASSERT_EQ(window.Plan_Ansichten->count(), 2 + int(makers.size()));
    EXPECT_EQ(window.Plan_Ansichten->tabText(0), "Kennlinie");
    const QList<QPushButton*> pictureButtons{window.Plan_BildKopieren, window.Plan_BildSpeichern, window.Plan_Drucken};
    for (int index = 2; index < window.Plan_Ansichten->count(); ++index) {
        auto* tab = qobject_cast<PlanTab*>(window.Plan_Ansichten->widget(index));
        ASSERT_NE(tab, nullptr) << index;
        EXPECT_EQ(window.Plan_Ansichten->tabText(index), tab->Title());
        window.Plan_Ansichten->setCurrentIndex(index);
        EXPECT_TRUE(tab->IsShown());
        for (QPushButton* button : pictureButtons) EXPECT_EQ(button->isEnabled(), tab->HasPicture()) << index;
        EXPECT_TRUE(window.Plan_TabelleKopieren->isEnabled());
    }
    window.Plan_Ansichten->setCurrentIndex(1);
    for (QPushButton* button : pictureButtons) EXPECT_TRUE(button->isEnabled());
}

// A tab that counts what it computes.
class CountingTab : public PlanTab {
public:
    using PlanTab::PlanTab;
    QString Title() const override { return "Zählung"; }
    int refreshes = 0;
    std::optional<std::int64_t> n;

protected:
    void Refresh() override {
        ++refreshes;
        n = Input() ? std::optional(Input()->plan.n) : std::nullopt;
    }
};

TEST(PlanTab, ComputesOnlyWhileShownAndOnlyForAnInputItHasNotSeen) {
    CountingTab tab(kGerman, nullptr);
    PlanInput input{{PlanModel::Binomial, 0, 89, 2}, false, 0.01, 0.05, 0.05, 0.1};
    tab.SetInput(input);
    EXPECT_EQ(tab.refreshes, 0) << "hidden";
    tab.SetShown(true);
    EXPECT_EQ(tab.refreshes, 1);
    EXPECT_EQ(tab.n, 89);
    tab.SetShown(false);
    tab.SetShown(true);
    EXPECT_EQ(tab.refreshes, 1) << "nothing new";
    tab.SetInput(std::nullopt);
    EXPECT_EQ(tab.refreshes, 2) << "shown, so at once";
    EXPECT_EQ(tab.n, std::nullopt);
    EXPECT_EQ(tab.Locale().decimalPoint(), ",");
}

// ---- the table ----

TEST_F(PlanWindow, TheTableHoldsTheCurvesPointsOrAStepAndReadsCellByCell) {
    FormPruefplan& window = Nomogram();
    window.Plan_N->setText("2000");
    QAbstractItemModel* model = window.Plan_Tabelle->model();
    ASSERT_TRUE(TableFilled(window));
    EXPECT_EQ(model->rowCount(), 400);
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "L(p)");
    EXPECT_EQ(model->index(0, 1).data().toString(), "1,000000000000");
    EXPECT_EQ(model->index(0, 3).data().toString(), "89,0000");
    EXPECT_EQ(model->index(0, 1).data(Qt::AccessibleTextRole).toString(), "L(p): 1,000000000000");
    QSignalSpy ready(&window, &FormPruefplan::tableReady);
    window.Plan_Punkte->setCurrentIndex(3);  // every 1 %
    ASSERT_TRUE(ready.wait(3000));
    EXPECT_EQ(window.Plan_Punkte->currentText(), "Schritt 1 %");
    ASSERT_GE(model->rowCount(), 8);
    EXPECT_EQ(model->index(1, 0).data().toString(), "1") << "a step of 1 % needs no decimals";
    EXPECT_EQ(model->index(1, 1).data().toString(), "0,939689918314");
    EXPECT_EQ(model->index(6, 1).data().toString(), "0,091869347172");
    // A table still at work gives way to the one the newer plan asks for.
    ready.clear();
    window.Plan_Punkte->setCurrentIndex(1);  // every 0,1 %
    window.Plan_c->setText("3");
    ASSERT_TRUE(ready.wait(3000));
    QTest::qWait(100);
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(model->index(10, 0).data().toString(), "1,0");
    EXPECT_EQ(model->index(3, 0).data().toString(), "0,3");
    EXPECT_EQ(model->index(10, 1).data().toString(),
              ValueText(PlanAcceptance({PlanModel::Binomial, 2000, 89, 3}, 0.01), kGerman));
}

// Halves of p N round away from zero whatever the typed percentage's double: 1,5 % of 500 is
// 7,5 and M = 8, 99 % of 250 is 247,5 and M = 248.
TEST_F(PlanWindow, HalvesOfTypedQualitiesRoundAwayFromZero) {
    FormPruefplan& window = Open();
    window.Plan_Modell->setCurrentIndex(1);
    window.Plan_n->setText("50");
    window.Plan_c->setText("1");
    window.Plan_N->setText("500");
    window.Plan_AQL->setText("1,5");
    EXPECT_EQ(window.Plan_AQL_M->text(), Utf8("p·N = 7,5 ist keine ganze Zahl: M = 8"));
    window.Plan_N->setText("250");
    window.Plan_LQ->setText("99");
    EXPECT_EQ(window.Plan_LQ_M->text(), Utf8("p·N = 247,5 ist keine ganze Zahl: M = 248"));
}

// At 0,1 % steps in a lot of 500 every row is a half or a whole M: rows 2k - 1 and 2k both have
// M = k, each row exactly the lot's L at M / N.
TEST_F(PlanWindow, TheTablesStepsAreExactMultiplesInALot) {
    FormPruefplan& window = Open();
    window.Plan_Modell->setCurrentIndex(1);
    window.Plan_N->setText("500");
    window.Plan_n->setText("50");
    window.Plan_c->setText("1");
    QSignalSpy ready(&window, &FormPruefplan::tableReady);
    window.Plan_Punkte->setCurrentIndex(1);  // every 0,1 %
    ASSERT_TRUE(ready.wait(3000));
    QAbstractItemModel* model = window.Plan_Tabelle->model();
    ASSERT_GT(model->rowCount(), 60);
    const SamplingPlan plan{PlanModel::Hypergeometric, 500, 50, 1};
    for (int i = 0; i < model->rowCount(); ++i) {
        const double lotQuality = static_cast<double>((i + 1) / 2) / 500;
        EXPECT_EQ(model->index(i, 1).data().toString(), ValueText(PlanAcceptance(plan, lotQuality), kGerman))
            << "row " << i;
    }
}

// The p column shows what tells its rows apart, also for n = 10^6, whose curve ends at 0,0007 %.
TEST_F(PlanWindow, ThePColumnTellsEveryRowApart) {
    FormPruefplan& window = Open();
    window.Plan_n->setText("1000000");
    window.Plan_c->setText("0");
    QAbstractItemModel* model = window.Plan_Tabelle->model();
    ASSERT_TRUE(TableFilled(window));
    ASSERT_EQ(model->rowCount(), 400);
    for (int i = 1; i < model->rowCount(); ++i)
        ASSERT_NE(model->index(i, 0).data().toString(), model->index(i - 1, 0).data().toString()) << "row " << i;
}

// No E-notation in what the window writes: a value below the twelfth decimal keeps its digits.
TEST_F(PlanWindow, SmallNumbersAreWrittenWithAPowerOfTen) {
    FormPruefplan& window = Open();
    window.Plan_n->setText("2000");
    window.Plan_c->setText("0");
    window.Plan_LQ->setText("4");
    // L(4 %) = 0,96^2000 = 3,5·10⁻³⁶
    EXPECT_EQ(window.Plan_L_LQ->text(), Utf8("3,5·10⁻³⁶"));
    // AOQL about e^-1 / n = 3,7·10⁻⁵ %
    window.Plan_n->setText("1000000");
    window.Plan_N->setText("2000000000");
    window.Plan_Ansichten->setCurrentIndex(1);
    ASSERT_TRUE(Settled(window));
    const QString aoq = window.Plan_Durchschlupf->accessibleDescription();
    EXPECT_FALSE(aoq.contains(QRegularExpression("[0-9][eE][-+]?[0-9]"))) << aoq.toStdString();
    EXPECT_TRUE(aoq.contains(Utf8("·10⁻"))) << aoq.toStdString();
}

// The rectifying tab's AOQL to ten digits with its quality: in a lot of 20 with n = 5, c = 0 the
// sum over the defectives the sample left gives 3 C(17, 5) / C(20, 5) / 20 = 5,99 % at M = 3
// (p·L(p)·(N − n)/N gave 4,49 %).
TEST_F(PlanWindow, TheAoqlFieldShowsTheExactLargestAoqWithItsQuality) {
    FormPruefplan& window = Open();
    EXPECT_TRUE(window.Plan_AOQL->isReadOnly());
    window.Plan_Ansichten->setCurrentIndex(1);
    ASSERT_TRUE(Settled(window));
    EXPECT_EQ(window.Plan_AOQL->text(), "") << "no lot, no AOQL";
    window.Plan_Ansichten->setCurrentIndex(0);
    window.Plan_Modell->setCurrentIndex(1);
    window.Plan_N->setText("20");
    window.Plan_n->setText("5");
    window.Plan_c->setText("0");
    ASSERT_TRUE(Settled(window));
    EXPECT_EQ(window.Plan_AOQL->text(), "") << "worked out only once its view is shown";
    window.Plan_Ansichten->setCurrentIndex(1);
    ASSERT_TRUE(Settled(window));
    EXPECT_EQ(window.Plan_AOQL->text(), Utf8("5,986842105 % bei p = 15 %"));
    EXPECT_TRUE(window.Plan_AOQ_Formeln->text().contains(Utf8("Σ (M − x)·h(x) / N")));
    EXPECT_TRUE(window.Plan_AOQ_Formeln->text().contains(Utf8("p·L(p)·(N − n)/N")));
    window.Plan_n->setText("");
    EXPECT_EQ(window.Plan_AOQL->text(), "") << "a fault leaves no old value";
}

// The Poisson model far from the binomial one says so: n = 1 at p = 100 % has L = e⁻¹ against 0.
TEST_F(PlanWindow, ThePoissonModelFarFromTheBinomialIsNoted) {
    FormPruefplan& window = Open();
    window.Plan_Modell->setCurrentIndex(2);
    window.Plan_n->setText("89");
    window.Plan_c->setText("2");
    ASSERT_TRUE(Settled(window));
    EXPECT_FALSE(window.Plan_PoissonHinweis->isVisibleTo(&window));
    window.Plan_n->setText("1");
    window.Plan_c->setText("0");
    ASSERT_TRUE(Settled(window));
    EXPECT_TRUE(window.Plan_PoissonHinweis->isVisibleTo(&window));
    EXPECT_TRUE(window.Plan_PoissonHinweis->text().startsWith(Utf8(
        "Hinweis: Das Poisson-Modell weicht hier um bis zu 0,367879 von der Binomialverteilung ab (bei p = 100 %)")))
        << window.Plan_PoissonHinweis->text().toStdString();
    window.Plan_Modell->setCurrentIndex(0);
    ASSERT_TRUE(Settled(window));
    EXPECT_FALSE(window.Plan_PoissonHinweis->isVisibleTo(&window));
    EXPECT_TRUE(window.Plan_Suchhinweis->isVisibleTo(&window));
    EXPECT_EQ(window.Plan_Suchhinweis->text(), Utf8(texts::kSearchExplained));
}

TEST(PlanViews, ValueTextIsTheCalculatorsTwelveDecimalsAndNothingWhereNoValueIs) {
    EXPECT_EQ(ValueText(0.93968991831356, kGerman), "0,939689918314");
    EXPECT_EQ(ValueText(6.1e-37, kGerman), Utf8("6,1·10⁻³⁷"));
    EXPECT_EQ(ValueText(0.5, QLocale::c()), "0.500000000000");
    EXPECT_EQ(ValueText(std::numeric_limits<double>::quiet_NaN(), kGerman), "");
    EXPECT_EQ(ValueText(std::numeric_limits<double>::infinity(), kGerman), "");
}

// ---- taking it out ----

TEST_F(PlanWindow, PicturesAreSavedAsPngSvgAndPdf) {
    FormPruefplan& window = Nomogram();
    const QString png = folder.filePath("k.png"), svg = folder.filePath("k.svg"), pdf = folder.filePath("k.pdf");
    // SavePictureTo takes the format from the file's ending and returns an empty text on success,
    // otherwise the message to show.
    for (const QString& path : {png, svg, pdf}) EXPECT_EQ(window.SavePictureTo(path), "") << path.toStdString();
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(1800, 1200));
    // The corner must be painted white; a transparent ground would turn dark in some programs.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    QFile svgFile(svg), pdfFile(pdf);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svgFile.readAll());
    EXPECT_TRUE(svgText.contains("<svg"));
    // The axis title is found as plain text, so the SVG keeps its labels as text and does not turn
    // them into outlines.
    EXPECT_TRUE(svgText.contains("Annahmewahrscheinlichkeit L(p)"));
    EXPECT_TRUE(pdfFile.readAll().startsWith("%PDF"));
}

TEST_F(PlanWindow, TheTableIsSavedAsCsvAndCopiedAsTabSeparatedText) {
    FormPruefplan& window = Nomogram();
    const QString path = folder.filePath("w.csv");
    ASSERT_EQ(window.SaveTableTo(path), "");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    EXPECT_EQ(lines[0], "p in %;L(p)");
    EXPECT_EQ(lines[1], "0,000;1,000000000000");
    EXPECT_EQ(lines[2].section(';', 0, 0), "0,030") << "the points 0,03 % apart, one decimal more than that";
    EXPECT_EQ(lines.size(), 402) << "header, 400 rows, the final line end";
    window.Plan_TabelleKopieren->click();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("p in %\tL(p)\n0,000\t1,000000000000\n"));
    window.Plan_BildKopieren->click();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(1800, 1200));
}

TEST_F(PlanWindow, AFileThatCannotBeWrittenSaysSoAndLeavesTheOldOne) {
    FormPruefplan& window = Nomogram();
    // The folder "nicht" does not exist, so the file cannot be created there.
    const QString missing = folder.filePath("nicht/da.csv");
    EXPECT_EQ(window.SaveTableTo(missing), Utf8(texts::kNotWritten).arg(missing));
    const QString old = folder.filePath("alt.gif");
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("alt");
    // Closing writes the bytes to disk, so the content is there before SavePictureTo gets the same
    // path.
    file.close();
    // The ending .gif is none of the supported types. It has to be refused before the file is
    // opened for writing, since opening alone would empty the old one.
    EXPECT_EQ(window.SavePictureTo(old), Utf8(texts::kNotWritten).arg(old) + ' ' + Utf8(texts::kUnknownType));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "alt");
}

TEST_F(PlanWindow, PrintsToPdf) {
    FormPruefplan& window = Nomogram();
    QPrinter printer(QPrinter::HighResolution);
    // With PDF as the output format the printer writes to a file, so the test needs neither a real
    // printer nor a dialog.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("druck.pdf"));
    window.PrintTo(printer);
    QFile file(printer.outputFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The page's content is not read back; the size only rules out a document that is nearly
    // empty.
    EXPECT_GT(bytes.size(), 5000);
}

// The dialogs are Qt's own, in German.
TEST_F(PlanWindow, SaveAndPrintDialogsSpeakGerman) {
    FormPruefplan& window = Open();
    ASSERT_TRUE(ShowActive(window));
    QString title, accept, suffix;
    // Has to be set up before the click, because click() does not return until the modal dialog is
    // closed. The values are copied out since the dialog is gone by the time they are checked.
    WhenModal<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        // Choosing SVG in the list of types names the file .svg.
        dialog.selectNameFilter(dialog.nameFilters().value(1));
        emit dialog.filterSelected(dialog.nameFilters().value(1));  // as a choice in the list reports it
        suffix = dialog.defaultSuffix();
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        // A dialog without a button box gives an empty list, so the loop does nothing and the
        // check of the button's text fails below.
        for (QAbstractButton* button : buttons ? buttons->buttons() : QList<QAbstractButton*>())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) accept = button->text().remove('&');
    });
    window.Plan_BildSpeichern->click();
    EXPECT_EQ(title, "Kurven speichern");
    EXPECT_EQ(accept, "Speichern");
    EXPECT_EQ(suffix, "svg");
    QString previewTitle;
    WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) { previewTitle = preview.windowTitle(); });
    window.Plan_Drucken->click();
    EXPECT_EQ(previewTitle, "Prüfplan drucken");
}

// ---- screen readers and the keyboard ----

TEST_F(PlanWindow, TheDesktopsKeysDoWhatTheButtonsDo) {
    FormPruefplan& window = Nomogram();
    // As the keyboard delivers them: to the window once it is active again after a dialog.
    const auto press = [&](QKeyCombination keys) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
        PressKey(keys.key(), keys.keyboardModifiers());
    };
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
    window.Plan_Punkte->setFocus();
    QApplication::clipboard()->clear();
    press(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(1800, 1200));
    window.Plan_Tabelle->setFocus();
    press(Qt::CTRL | Qt::Key_C);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("p in %\tL(p)\n"));
    struct Key {
        QKeyCombination keys;
        const char* dialog;
    };
    for (const Key& key : {Key{Qt::CTRL | Qt::Key_S, "Kurven speichern"},
                           Key{Qt::CTRL | Qt::SHIFT | Qt::Key_S, "Wertetabelle speichern"}}) {
        QString title;
        WhenModal<QFileDialog>([&](QFileDialog& dialog) { title = dialog.windowTitle(); });
        press(key.keys);
        EXPECT_EQ(title, key.dialog);
    }
    QString previewTitle;
    WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) { previewTitle = preview.windowTitle(); });
    press(Qt::CTRL | Qt::Key_P);
    EXPECT_EQ(previewTitle, "Prüfplan drucken");
    press(Qt::CTRL | Qt::Key_W);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PlanWindow, F1ShowsTheInfoPageAndCtrlQAsksInTheExitDialog) {
    FormPruefplan& window = Open();
    ASSERT_TRUE(ShowActive(window));
    PressKey(Qt::Key_F1);
    EXPECT_EQ(form.TabbedNotebook1->currentIndex(), 3);
    ASSERT_TRUE(ShowActive(window));
    bool asked = false;
    WhenActive(form.Form2, [&] {
        asked = true;
        form.Form2->reject();
    });
    PressKey(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(form.isVisible()) << "Abbruch leaves the program running";
}

TEST_F(PlanWindow, EveryControlIsNamed) {
    FormPruefplan& window = Open();
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // The prefix picks the window's own controls and passes over Qt's inner widgets, such as
        // scroll bars. Labels are left out because their text already speaks for them.
        if (!widget->objectName().startsWith("Plan_") || qobject_cast<QLabel*>(widget)) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << widget->objectName().toStdString();
    }
    EXPECT_EQ(window.Plan_n->accessibleName(), "Stichprobenumfang n");
    EXPECT_EQ(window.Plan_L_AQL->accessibleName(), "L(AQL)");
}

TEST_F(PlanWindow, WorksFromTheKeyboardAlone) {
    FormPruefplan& window = Open();
    // Opening asks for the window's activation; the desktop grants it a little later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
    QTest::keyClick(&window, Qt::Key_U, Qt::AltModifier);
    // Focus is asserted, not just expected: the keys that follow would otherwise be typed into the
    // wrong field.
    ASSERT_EQ(QApplication::focusWidget(), window.Plan_n);
    // Selects the old text so that the typed digits replace it and are not added to it.
    QTest::keyClick(window.Plan_n, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.Plan_n, "89");
    QTest::keyClick(&window, Qt::Key_Z, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), window.Plan_c);
    QTest::keyClick(window.Plan_c, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.Plan_c, "2");
    EXPECT_EQ(window.Plan_L_AQL->text(), "0,939689918314");
    QSignalSpy finished(&window, &FormPruefplan::searchFinished);
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(finished.wait(3000));
    // For the default qualities the search needs a sample of 110, more than the 89 typed, which
    // was too small to keep α.
    EXPECT_EQ(window.Plan_n->text(), "110");
    QStringList visited = FocusChain(*window.Plan_Modell, 12);
    // Only the first eight stops are fixed in order; for Plan_beta it is enough that Tab reaches
    // it within the twelve steps.
    EXPECT_EQ(visited.mid(0, 8), QStringList({"Plan_Modell", "Plan_N", "Plan_n", "Plan_c", "Plan_Suchen", "Plan_AQL",
                                              "Plan_alpha", "Plan_LQ"}));
    EXPECT_TRUE(visited.contains("Plan_beta"));
    // Escape goes to whichever control has the focus at the end of the chain and must still close
    // the window from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
