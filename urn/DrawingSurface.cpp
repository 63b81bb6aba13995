// SPDX-License-Identifier: GPL-3.0-or-later
#include "urn/DrawingSurface.h"

#include <QPainter>
#include <cmath>
#include <cstdint>

namespace {

QRgb ToQRgb(Rgb c) { return qRgb(c.red, c.green, c.blue); }

// Is pixel (x, y) inside the ellipse inscribed in the slot? Its centre (x + 1/2, y + 1/2)
// is tested against the ellipse with centre ((x1 + x2)/2, (y1 + y2)/2) and semi-axes
// w/2, h/2, in integers doubled to stay exact: (dx/w)^2 + (dy/h)^2 <= 1.
bool Inside(const BallSlot& s, int x, int y) {
    if (x < s.x1 || x >= s.x2 || y < s.y1 || y >= s.y2) return false;
    const std::int64_t w = s.x2 - s.x1;
    const std::int64_t h = s.y2 - s.y1;
    const std::int64_t dx = 2 * x + 1 - (s.x1 + s.x2);
    const std::int64_t dy = 2 * y + 1 - (s.y1 + s.y2);
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
}

// An inside pixel belongs to the 1-pixel outline when a pixel next to it, up, down, left or
// right, lies outside.
bool OnOutline(const BallSlot& s, int x, int y) {
    return !Inside(s, x - 1, y) || !Inside(s, x + 1, y) || !Inside(s, x, y - 1) || !Inside(s, x, y + 1);
}

}  // namespace

DrawingSurface::DrawingSurface() = default;

void DrawingSurface::ClearSurface() {
    if (image_.isNull()) image_ = QImage(kDrawingSize, kDrawingSize, QImage::Format_RGB32);
    image_.fill(ToQRgb(kWhite));
    figures_.clear();
    pen_ = kBlack;
    brush_.reset();
}

void DrawingSurface::SetPenColour(Rgb colour) { pen_ = colour; }
void DrawingSurface::SetBrushColour(Rgb colour) { brush_ = colour; }
void DrawingSurface::SetBrushHollow() { brush_.reset(); }

void DrawingSurface::Ellipse(const BallSlot& slot) {
    if (image_.isNull()) return;
    const QRect clip = QRect(slot.x1, slot.y1, slot.x2 - slot.x1, slot.y2 - slot.y1).intersected(image_.rect());
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = clip.left(); x <= clip.right(); ++x) {
            if (!Inside(slot, x, y)) continue;
            if (OnOutline(slot, x, y))
                line[x] = ToQRgb(pen_);
            else if (brush_)
                line[x] = ToQRgb(*brush_);
        }
    }
    figures_.push_back({slot, pen_, brush_});
}

// The pen, one drawing pixel wide, is centred on its path, so the path runs half a pixel
// inside the slot: the figure's outer edge is the slot's inscribed ellipse, as in the raster.
QImage DrawingSurface::ImageAt(qreal ratio) const {
    if (image_.isNull() || ratio == 1) return image_;
    const int side = int(std::ceil(kDrawingSize * ratio));
    QImage image(side, side, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(ToQRgb(kWhite));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Figure& figure : figures_) {
        const BallSlot& s = figure.slot;
        painter.setPen(QPen(QColor(ToQRgb(figure.pen)), 1));
        painter.setBrush(figure.brush ? QBrush(QColor(ToQRgb(*figure.brush))) : QBrush(Qt::NoBrush));
        painter.drawEllipse(QRectF(s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    return image;
}
