// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/SurfaceView.h"

#include <QPainter>

#include "ui/common/Accessibility.h"

// A picture to assistive technology, not an empty panel.
SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent) { SetAccessibleRole(*this, QAccessible::Graphic); }

// Drawing the figures afresh takes a tenth of a second for the largest sample on a
// high-DPI screen, so it is done once per drawing and screen, not on every paint.
void SurfaceView::paintEvent(QPaintEvent*) {
    if (surface_.IsEmpty()) return;
    const qreal ratio = devicePixelRatioF();
    const qint64 drawing = surface_.Image().cacheKey();
    if (shownDrawing_ != drawing || shown_.devicePixelRatio() != ratio) {
        shown_ = surface_.ImageAt(ratio);
        shownDrawing_ = drawing;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, shown_);
}
