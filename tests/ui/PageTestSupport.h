// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "tests/ui/WindowTestSupport.h"
#include "ui/main/Unit1.h"
#include "ui/main/Unit2.h"

struct CaughtBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QRect frame;
    int buttons;
    Qt::TextFormat format;
    bool okHasPicture;
    const QWindow* transientFor;  // the window a compositor places it over
};

// Catches every message box that opens while it lives: reads it and presses OK, so that
// a handler waiting on a modal box returns and the test goes on.
class BoxCatcher {
public:
    BoxCatcher() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { CatchVisibleBoxes(); });
        timer_.start();
    }

    const std::vector<CaughtBox>& Boxes() const { return boxes_; }
    QStringList Texts() const {
        QStringList texts;
        for (const CaughtBox& box : boxes_) texts << box.text;
        return texts;
    }

private:
    void CatchVisibleBoxes() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible()) continue;
            boxes_.push_back({box->windowTitle(), box->text(), box->icon(), box->frameGeometry(),
                              int(box->buttons().size()), box->textFormat(),
                              box->button(QMessageBox::Ok) && !box->button(QMessageBox::Ok)->icon().isNull(),
                              box->windowHandle() ? box->windowHandle()->transientParent() : nullptr});
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        }
    }

    ExpectMessageBox expected_;
    QTimer timer_;
    std::vector<CaughtBox> boxes_;
};

// Runs `action` on the first modal dialog of this type as soon as it is shown, and closes it.
template <class Dialog>
inline void WhenModal(std::function<void(Dialog&)> action) {
    auto* poll = new QTimer;
    // Expected until it has been answered.
    auto expected = std::make_shared<std::optional<ExpectMessageBox>>();
    if (std::is_base_of_v<QMessageBox, Dialog>) expected->emplace();
    QObject::connect(poll, &QTimer::timeout, [poll, action, expected] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        action(*dialog);
        dialog->reject();
        expected->reset();
    });
    poll->start(10);
}

// The calculator page's four result fields: binomial, then hypergeometric; P(X=k), then P(X<=k).
inline const QStringList kResultFields{"Bin_PXgleich", "Bin_PXkleiner", "Hyp_PXgleich", "Hyp_PXkleiner"};

// What they show after Berechnen on the page's initial inputs, written with `separator`.
inline QStringList InitialResultTexts(const QString& separator) {
    QStringList texts;
    for (const char* decimals : {"001791878240", "998503518452", "001117506918", "999243949071"})
        texts << "0" + separator + decimals;
    return texts;
}

// The first descendant of root with this object name, of this type.
template <class Widget>
Widget* Find(QWidget& root, const char* name) {
    return root.findChild<Widget*>(name);
}

// Counts the times a widget is painted.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The object names that Tab visits, starting with first focused: count names in all.
inline QStringList FocusChain(QWidget& first, int count) {
    first.setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    while (visited.size() < count) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    return visited;
}

// Shows the window and makes it the active one, so that keys and accelerators reach it.
inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Presses Alt+B on the page shown and answers the exit confirmation with "Abbruch".
// Returns whether the confirmation asked.
inline bool AltBAsksToExit(TForm1& form) {
    // The offscreen platform does not hand activation back when a dialog closes.
    if (!ShowActive(form)) return false;
    bool asked = false;
    WhenActive(form.Form2, [&] {
        asked = true;
        QTest::mouseClick(form.Form2->BitBtn2, Qt::LeftButton);
    });
    QTest::keyClick(&form, Qt::Key_B, Qt::AltModifier);
    // A deadline for a hang, long enough for an emulated CPU (Wine under load took over 2 s).
    return QTest::qWaitFor([&] { return asked && !form.Form2->isVisible(); }, 60000);
}
