// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator page during a long calculation: the windows keep working, nothing starts a
// second calculation inside the first, and closing the main window ends the program.
#include <QAccessible>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "tests/ui/PageTestSupport.h"
#include "ui/main/Unit1.h"

namespace {

// The longest binomial calculation the page accepts (seconds), and one long enough for many
// rounds of window events.
const QStringList kLongestBinomial{"2147483647", "0,000000001", "0"};
const QStringList kLongBinomial{"100000000", "0,000000001", "0"};

class CalculatorAlive : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ShowActive(form));
        form.TabbedNotebook1->setCurrentIndex(2);
    }

    void EnterBinomial(const QStringList& texts) {
        form.Bin_Los_edit->setText(texts[0]);
        form.Bin_Fehl_edit->setText(texts[1]);
        form.Bin_k_edit->setText(texts[2]);
    }

    // Runs `action` every few milliseconds from the event loop, and counts the runs that
    // came while a calculation had the busy cursor on.
    void WhileBusy(std::function<void()> action) {
        ticks_.setInterval(5);
        QObject::connect(&ticks_, &QTimer::timeout, &form, [this, action] {
            if (QApplication::overrideCursor() == nullptr) return;
            ++busyTicks;
            action();
        });
        ticks_.start();
    }
    void StopTicks() {
        ticks_.stop();
        QObject::disconnect(&ticks_, nullptr, &form, nullptr);
    }

    static bool Calculating() { return QApplication::overrideCursor() != nullptr; }

    TForm1 form{","};
    int busyTicks = 0;

private:
    QTimer ticks_;
};

TEST_F(CalculatorAlive, TimersAndPaintingGoOnDuringALongCalculation) {
    EnterBinomial(kLongBinomial);
    PaintCounter paints(*form.Bin_PXgleich);
    std::vector<int> paintCounts;  // as each busy tick found it
    WhileBusy([&] {
        paintCounts.push_back(paints.paints);
        form.Bin_PXgleich->update();
    });
    BoxCatcher catcher;
    QTest::mouseClick(form.Bin_Berech, Qt::LeftButton);

    ASSERT_GE(busyTicks, 2);
    EXPECT_GT(paintCounts.back(), paintCounts.front()) << "no paint while the calculation ran";
    EXPECT_TRUE(catcher.Boxes().empty());
    EXPECT_FALSE(form.Bin_PXgleich->text().isEmpty());
    EXPECT_EQ(form.Bin_PXgleich->text(), form.Bin_PXkleiner->text());
}

// Whatever runs during a calculation, no Berechnen starts another one inside it.
TEST_F(CalculatorAlive, NoCalculationStartsInsideAnother) {
    EnterBinomial(kLongBinomial);
    QStringList resultsWhileBusy;
    WhileBusy([&] {
        form.Bin_Berech->click();
        form.BitBtn5->click();
        resultsWhileBusy << form.Bin_PXgleich->text() << form.Hyp_PXgleich->text();
    });
    QTest::mouseClick(form.Bin_Berech, Qt::LeftButton);

    ASSERT_GE(busyTicks, 1);
    EXPECT_EQ(resultsWhileBusy, QStringList(2 * busyTicks, ""));
    EXPECT_FALSE(form.Bin_PXgleich->text().isEmpty());
    EXPECT_TRUE(form.Hyp_PXgleich->text().isEmpty());
    EXPECT_FALSE(Calculating());
}

// Calculating the same inputs again: the old results are gone while it works.
TEST_F(CalculatorAlive, ResultsAreEmptiedWhenTheSameInputsAreCalculatedAgain) {
    EnterBinomial(kLongBinomial);
    form.Bin_BerechClick();
    const QString result = form.Bin_PXgleich->text();
    ASSERT_FALSE(result.isEmpty());
    QStringList resultsWhileBusy;
    WhileBusy([&] { resultsWhileBusy << form.Bin_PXgleich->text() + form.Bin_PXkleiner->text(); });
    QTest::mouseClick(form.Bin_Berech, Qt::LeftButton);

    ASSERT_GE(busyTicks, 1);
    EXPECT_EQ(resultsWhileBusy, QStringList(busyTicks, ""));
    EXPECT_EQ(form.Bin_PXgleich->text(), result);
}

// Text dropped on a field: Qt's X11 back end does not count a drop as the user's input.
void DropText(QLineEdit& field, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint at = field.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &drop);
}

// A screen reader sets the whole text.
void SetTextAsScreenReader(QLineEdit& field, const QString& text) {
    QAccessible::queryAccessibleInterface(&field)->editableTextInterface()->replaceText(0, int(field.text().size()),
                                                                                        text);
}

// An input method commits its text.
void CommitFromInputMethod(QLineEdit& field, const QString& text) {
    field.selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&field, &commit);
}

// Pressed through a screen reader's action, Löschen empties the fields.
void PressClearAsScreenReader(QLineEdit& field, const QString&) {
    auto* form = static_cast<TForm1*>(field.window());
    QAccessibleInterface* clear = QAccessible::queryAccessibleInterface(form->BitBtn1);
    clear->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press arrives as an animated click a moment later; on a busy machine the
    // calculation would end first.
    QTest::qWaitFor([&field] { return field.text().isEmpty(); }, 2000);
}

// Whatever changes a field while the calculation runs keeps its text, and the outcome of the
// old texts is never shown beside it.
TEST_F(CalculatorAlive, AFieldChangedDuringTheCalculationKeepsItsTextAndGetsNoOldResult) {
    const struct {
        const char* path;
        void (*change)(QLineEdit&, const QString&);
        bool keepsText;  // the field shows "777" afterwards, or is empty
    } cases[] = {
        {"drop", DropText, true},
        {"screen reader's set-text", SetTextAsScreenReader, true},
        {"input method", CommitFromInputMethod, true},
        {"Löschen through a screen reader", PressClearAsScreenReader, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EnterBinomial(kLongBinomial);
        bool changed = false;
        QStringList resultsAfterChange;
        WhileBusy([&] {
            if (changed) {
                resultsAfterChange << form.Bin_PXgleich->text() + form.Bin_PXkleiner->text();
                return;
            }
            changed = true;
            c.change(*form.Bin_Fehl_edit, "777");
        });
        BoxCatcher catcher;
        QTest::mouseClick(form.Bin_Berech, Qt::LeftButton);
        StopTicks();

        EXPECT_TRUE(changed);
        const QString p = form.Bin_Fehl_edit->text();
        EXPECT_EQ(c.keepsText ? p.contains("777") : p.isEmpty(), true) << p.toStdString();
        EXPECT_EQ(resultsAfterChange, QStringList(resultsAfterChange.size(), ""));
        EXPECT_TRUE(form.Bin_PXgleich->text().isEmpty()) << form.Bin_PXgleich->text().toStdString();
        EXPECT_TRUE(form.Bin_PXkleiner->text().isEmpty());
        EXPECT_TRUE(catcher.Boxes().empty());
        EXPECT_FALSE(Calculating());
    }
}

// The window manager's close request arrives as a close event on the main window: the
// calculation stops, nothing is shown, and the event loop ends.
TEST_F(CalculatorAlive, ClosingTheMainWindowStopsTheCalculationAndEndsTheProgram) {
    EnterBinomial(kLongestBinomial);
    BoxCatcher catcher;
    bool closeSent = false;
    WhileBusy([&] {
        if (closeSent) return;
        closeSent = true;
        QCoreApplication::postEvent(form.windowHandle(), new QCloseEvent);
    });
    bool handlerReturned = false;
    QTimer::singleShot(0, &form, [&] {
        QTest::mouseClick(form.Bin_Berech, Qt::LeftButton);
        handlerReturned = true;
    });
    QTimer failsafe;  // for a stop that never comes
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    failsafe.start(60000);
    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_TRUE(closeSent);
    EXPECT_TRUE(handlerReturned);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Bin_PXgleich->text().isEmpty()) << "the calculation ran to its end";
    EXPECT_TRUE(form.Bin_PXkleiner->text().isEmpty());
    EXPECT_TRUE(catcher.Boxes().empty());
    EXPECT_FALSE(Calculating());
}

}  // namespace
