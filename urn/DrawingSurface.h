// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <optional>
#include <vector>

#include "urn/BallColour.h"
#include "urn/SampleLayout.h"

// A simulation page's 500 x 500 raster. Figures are drawn without antialiasing in pure
// colours with a 1-pixel pen, the only width the runs use; an ellipse lies exactly within
// x1 ... x2 - 1 and y1 ... y2 - 1. The figures are kept too, so that a screen with more
// device pixels than drawing pixels can be shown them drawn afresh at its own resolution
// rather than the raster blown up.
class DrawingSurface {
public:
    DrawingSurface();

    // The whole raster white, then pen black and brush hollow.
    void ClearSurface();
    void SetPenColour(Rgb colour);
    void SetBrushColour(Rgb colour);  // a brush colour makes the brush solid
    void SetBrushHollow();
    void Ellipse(const BallSlot& slot);

    // Null until the first ClearSurface: the page's background shows.
    const QImage& Image() const { return image_; }
    bool IsEmpty() const { return image_.isNull(); }

    // The drawing for a screen with `ratio` device pixels per drawing pixel: at 1 the raster
    // itself; otherwise the same figures on white, smoothed, in ceil(500 * ratio) pixels
    // square with that device pixel ratio. Null while the drawing is empty.
    QImage ImageAt(qreal ratio) const;

private:
    struct Figure {
        BallSlot slot;
        Rgb pen;
        std::optional<Rgb> brush;
    };

    QImage image_;
    std::vector<Figure> figures_;
    Rgb pen_ = kBlack;
    std::optional<Rgb> brush_;
};
