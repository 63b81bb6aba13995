// SPDX-License-Identifier: GPL-3.0-or-later
// A simulation page's picture on screens of every scale. CTest runs this without a scale
// factor and with QT_SCALE_FACTOR at 1.25, 1.5, 2 and 3: at 1 the picture is the drawing's
// raster itself; above, every ball is drawn afresh in the screen's pixels.
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>

#include "tests/ui/PageTestSupport.h"
#include "ui/main/SurfaceView.h"
#include "ui/main/Unit1.h"
#include "urn/SampleLayout.h"

namespace {

qreal ScaleAsked() {
    bool ok = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

const QRgb kWhite = qRgb(255, 255, 255);

// The device pixels a slot covers: from the one holding its left (top) edge to the one
// holding its right (bottom) edge.
QRect DeviceBounds(const BallSlot& s, qreal ratio) {
    const int left = int(std::floor(s.x1 * ratio)), top = int(std::floor(s.y1 * ratio));
    const int right = int(std::ceil(s.x2 * ratio)) - 1, bottom = int(std::ceil(s.y2 * ratio)) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect PaintedBounds(const QImage& image, const QRect& around) {
    QRect painted;
    const QRect area = around.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != kWhite) painted |= QRect(x, y, 1, 1);
    return painted;
}

// The share of device pixel (x, y) that the ideal figure covers, by 4 x 4 samples: the
// slot's ellipse, less for a ring the ellipse one drawing pixel inside it.
double Coverage(const BallSlot& s, qreal ratio, bool ring, int x, int y) {
    const double cx = (s.x1 + s.x2) / 2.0, cy = (s.y1 + s.y2) / 2.0;
    const double a = (s.x2 - s.x1) / 2.0, b = (s.y2 - s.y1) / 2.0;
    const auto within = [&](double px, double py, double inset) {
        const double u = (px - cx) / (a - inset), v = (py - cy) / (b - inset);
        return u * u + v * v <= 1;
    };
    int covered = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const double px = (x + (i + 0.5) / 4) / ratio, py = (y + (j + 0.5) / 4) / ratio;
            covered += within(px, py, 0) && !(ring && within(px, py, 1));
        }
    return covered / 16.0;
}

// How far a pixel has gone from white towards the ball's colour, 0 ... 1.
double Shade(QRgb pixel, QRgb colour) {
    // The channel in which the colour lies furthest from white: (pixel, colour) values.
    const std::pair<int, int> channels[] = {
        {qRed(pixel), qRed(colour)}, {qGreen(pixel), qGreen(colour)}, {qBlue(pixel), qBlue(colour)}};
    const auto [shown, full] =
        *std::min_element(std::begin(channels), std::end(channels), [](auto a, auto b) { return a.second < b.second; });
    return (255.0 - shown) / (255 - full);
}

// A fresh main window, shown: a list's keyboard search would run on into the next size.
struct Page1 {
    Page1() { EXPECT_TRUE(ShowActive(form)); }

    // Draws a sample of this size, as a user does.
    void Run(const QString& size) {
        auto* list = Find<QComboBox>(form, "Stichauswahl_bin");
        list->setFocus();
        QTest::keyClicks(list, size);
        ASSERT_EQ(list->currentText(), size);
        Start();
    }
    void Start() { QTest::mouseClick(Find<QPushButton>(form, "start_bin"), Qt::LeftButton); }

    SurfaceView& View() { return *Find<SurfaceView>(form, "Image1"); }
    // The picture in the screen's pixels.
    QImage Shown() { return View().grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TForm1 form;
};

TEST(PictureAtScale, TheScreenHasTheScaleAsked) { EXPECT_EQ(Page1().View().devicePixelRatioF(), ScaleAsked()); }

// Each run's picture is shown, not the one drawn for the screen before it.
TEST(PictureAtScale, EachRunIsShown) {
    Page1 page;
    page.Run("400");
    const QImage first = page.Shown();
    page.Start();
    const QImage second = page.Shown();
    EXPECT_NE(second, first);
    EXPECT_EQ(second,
              page.View().Surface().ImageAt(page.View().devicePixelRatioF()).convertToFormat(QImage::Format_RGB32));
}

// Every ball covers exactly its slot's device pixels, is its pure colour in the middle and
// is as smooth as the screen allows: each device pixel is as deep in the ball's colour as
// the share of it that the figure covers (within what antialiasing gives; a blown-up
// raster is off by whole pixels). At scale 1 the screen shows the raster itself.
TEST(PictureAtScale, EveryBallIsDrawnInTheScreensPixels) {
    for (const SampleLayout& layout : kSampleLayouts) {
        SCOPED_TRACE(std::string(layout.sizeText));
        Page1 page;
        page.Run(QString::fromLatin1(layout.sizeText.data(), layout.sizeText.size()));
        const qreal ratio = page.View().devicePixelRatioF();
        const QImage shown = page.Shown();
        const QImage& raster = page.View().Surface().Image();
        ASSERT_EQ(shown.size(), QSize(500, 500) * ratio);
        if (ratio == 1) {
            EXPECT_EQ(shown, raster.convertToFormat(QImage::Format_RGB32));
            continue;
        }
        for (const BallSlot& s : LayoutSlots(layout)) {
            SCOPED_TRACE(testing::Message() << "slot at " << s.x1 << "," << s.y1);
            const QRect bounds = DeviceBounds(s, ratio);
            ASSERT_EQ(PaintedBounds(shown, bounds.adjusted(-1, -1, 1, 1)), bounds);
            const QPointF centre = QPointF(s.x1 + s.x2, s.y1 + s.y2) * ratio / 2;
            const QRgb middle = raster.pixel((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2);
            ASSERT_EQ(shown.pixel(int(centre.x()), int(centre.y())), middle);
            const bool ring = middle == kWhite;
            const QRgb colour = ring ? qRgb(0, 0, 0) : middle;
            for (int y = bounds.top(); y <= bounds.bottom(); ++y)
                for (int x = bounds.left(); x <= bounds.right(); ++x)
                    ASSERT_NEAR(Shade(shown.pixel(x, y), colour), Coverage(s, ratio, ring, x, y), 0.35)
                        << "device pixel " << x << "," << y;
        }
    }
}

}  // namespace
