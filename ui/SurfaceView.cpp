#include "ui/SurfaceView.h"

#include <QPainter>

SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent) {}

void SurfaceView::paintEvent(QPaintEvent*) {
    if (surface_.IsEmpty()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, surface_.Image());
}
