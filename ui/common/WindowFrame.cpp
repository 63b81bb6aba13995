// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/WindowFrame.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QWindow>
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

namespace {
// Until the window manager has framed a window, its frame is a guess: on X11 the caption bar
// arrives after the window is mapped. On the first exposure the frame is known; the window is
// placed again from it, once.
class PlaceWhenFramed : public QObject {
public:
    PlaceWhenFramed(QWidget& window, Placement place) : QObject(&window), window_(window), place_(std::move(place)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWindow* handle = window_.windowHandle();
        if (watched == &window_ && event->type() == QEvent::Show && handle) handle->installEventFilter(this);
        if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
            window_.move(place_(window_.frameGeometry().size()));
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
    Placement place_;
};

// Integer division rounds toward zero, also for a window larger than the area.
QPoint Centred(const QRect& area, QSize size) {
    return {area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2};
}
}  // namespace

void PlaceByFrame(QWidget& window, const Placement& place, const QWidget* reference) {
    window.move(place(FrameSize(window, reference)));
    new PlaceWhenFramed(window, place);
}

QPoint CentreIn(const QRect& area, QSize frame) {
    const QPoint centred = Centred(area, frame);
    return {std::max(centred.x(), area.left()), std::max(centred.y(), area.top())};
}

void CentreOnDesktop(QWidget& window) {
    PlaceByFrame(window, [](QSize frame) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? CentreIn(screen->availableGeometry(), frame) : QPoint();
    });
}

QPoint PlaceOver(const QRect& ownerFrame, QSize size) {
    const QPoint centred = Centred(ownerFrame, size);
    return {std::max(centred.x(), 0), std::max(centred.y(), 0)};
}

QPoint PlaceOverWithin(const QRect& ownerFrame, QSize size, const QRect& available) {
    const QPoint over = PlaceOver(ownerFrame, size);
    const int x = std::max(std::min(over.x(), available.right() + 1 - size.width()), available.left());
    const int y = std::max(std::min(over.y(), available.bottom() + 1 - size.height()), available.top());
    return {x, y};
}
