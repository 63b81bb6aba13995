// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/Unit2.h"

#include <QKeyEvent>
#include <QPushButton>

#include "ui/common/Controls.h"
#include "ui/common/Fonts.h"
#include "ui/common/WindowFrame.h"

namespace {
constexpr QSize kClientSize(384, 159);
}

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName("Form2");
    setWindowTitle("Beenden");
    SetFixedDialogBorder(*this, Qt::Dialog, kClientSize);
    setFont(Sans(11));
    Label1 = PlaceLabel(this, "Label1", "Wollen Sie das Programm wirklich beenden?", {40, 40, 312, 20}, Sans(16));
    BitBtn1 = AddButton("BitBtn1", "Ok", {48, 88, 97, 25});
    BitBtn2 = AddButton("BitBtn2", "Abbruch", {240, 88, 97, 25});
    setTabOrder(BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
    lastFocus_ = BitBtn1;
}

QPushButton* TForm2::AddButton(const char* name, const QString& text, const QRect& area) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(Sans(13, true));
    button->setGeometry(area);
    // Neither is the default button: Enter goes to whichever has the focus (keyPressEvent).
    button->setAutoDefault(false);
    return button;
}

TForm2::Answer TForm2::ShowModal() {
    if (!placed_) {
        if (const QWidget* owner = parentWidget())
            PlaceByFrame(
                *this, [owner](QSize frame) { return PlaceOver(owner->frameGeometry(), frame); }, owner);
        else
            CentreOnDesktop(*this);
        placed_ = true;
    }
    lastFocus_->setFocus();
    return exec() == QDialog::Accepted ? Answer::Ok : Answer::Abbruch;
}

// Enter presses the focused button, so it wears its focus mark from the start, as after a
// Tab: the style draws the mark only once the focus has moved by keyboard, and showing a
// window forgets that.
void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void TForm2::BitBtn1Click() { accept(); }
void TForm2::BitBtn2Click() { reject(); }

void TForm2::done(int result) {
    if (focusWidget() == BitBtn1 || focusWidget() == BitBtn2) lastFocus_ = static_cast<QPushButton*>(focusWidget());
    QDialog::done(result);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape: return;  // the dialog has no cancel button
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
        return;
    default: QDialog::keyPressEvent(event);
    }
}
