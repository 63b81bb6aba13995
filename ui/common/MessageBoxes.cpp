// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

// Centred on the screen rather than over a window, wherever the user last clicked.
class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // the box has its final size from here on
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
};

// The box belongs to the window the user was working in: a Wayland compositor, which lets no
// program place its windows, centres it over that one.
void ShowBox(QMessageBox::Icon icon, const QString& text) {
    CentredBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // Some desktops' styles put a picture on standard buttons; the only picture a box may
    // carry is the error icon.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}

}  // namespace

void ShowMessageBox(const QString& text) { ShowBox(QMessageBox::NoIcon, text); }
void ShowErrorBox(const QString& text) { ShowBox(QMessageBox::Critical, text); }
