#include "ui/WindowFrame.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void SetFixedDialogBorder(QWidget& window, Qt::WindowType type, QSize clientSize) {
    window.setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setFixedSize(clientSize);
    SetButtonFaceBackground(window);
}

void SetButtonFaceBackground(QWidget& widget) {
    widget.setBackgroundRole(QPalette::Button);
    widget.setAutoFillBackground(true);
}

QSize FrameSize(const QWidget& window, const QWidget* reference) {
    if (window.isVisible() || !reference) return window.frameGeometry().size();
    return window.size() + (reference->frameGeometry().size() - reference->size());
}

void CentreOnDesktop(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->availableGeometry();
    const QSize size = FrameSize(window);
    window.move(desktop.left() + (desktop.width() - size.width()) / 2,
                desktop.top() + (desktop.height() - size.height()) / 2);
}

QPoint PlaceOver(const QRect& ownerFrame, QSize size) {
    const int left = ownerFrame.left() + (ownerFrame.width() - size.width()) / 2;
    const int top = ownerFrame.top() + (ownerFrame.height() - size.height()) / 2;
    return {std::max(left, 0), std::max(top, 0)};
}
