#pragma once

#include <QWidget>

#include "urn/DrawingSurface.h"

// A simulation page's picture: shows the page's drawing unscaled from its top-left
// corner, and nothing (the page's background) until the first run has painted it.
class SurfaceView : public QWidget {
    Q_OBJECT

public:
    explicit SurfaceView(QWidget* parent = nullptr);

    DrawingSurface& Surface() { return surface_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawingSurface surface_;
};
