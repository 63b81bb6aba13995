// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "urn/DrawingSurface.h"

// A simulation page's picture: shows the page's drawing unscaled from its top-left
// corner, and nothing (the page's background) until the first run has painted it. On a
// screen with more device pixels than logical ones the figures are drawn at the screen's
// resolution: smooth rings rather than a blown-up raster.
class SurfaceView : public QWidget {
    Q_OBJECT

public:
    explicit SurfaceView(QWidget* parent = nullptr);

    DrawingSurface& Surface() { return surface_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawingSurface surface_;
    QImage shown_;  // the drawing at the screen's pixel ratio, when last painted
    qint64 shownDrawing_ = 0;
};
