#pragma once

#include <QImage>
#include <optional>

#include "urn/BallColour.h"
#include "urn/SampleLayout.h"

// A simulation page's 500 x 500 raster. Figures are drawn without antialiasing in pure
// colours with a 1-pixel pen, the only width the runs use; an ellipse lies exactly within
// x1 ... x2 - 1 and y1 ... y2 - 1.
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

private:
    QImage image_;
    Rgb pen_ = kBlack;
    std::optional<Rgb> brush_;
};
