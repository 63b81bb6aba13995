// SPDX-License-Identifier: GPL-3.0-or-later
// A window moved between two screens of different scales in one run: two screens side by side
// (two-screens.json), the one named "fine" at scale 2 as a desktop with a scale per screen sets
// it (QT_SCREEN_SCALE_FACTORS, from CMake), the other at 1. The picture drawn for one screen
// must not be shown on the other.
#include <QBackingStore>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/ui/PageTestSupport.h"
#include "ui/main/SurfaceView.h"
#include "ui/main/Unit1.h"

namespace {

QScreen* ScreenAt(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio) return screen;
    return nullptr;
}

// The window's top-left corner on that screen, and its pixel ratio once it is there.
bool MoveTo(QWidget& window, QScreen* screen) {
    window.move(screen->geometry().topLeft() + QPoint(40, 40));
    return QTest::qWaitFor([&] { return window.devicePixelRatioF() == screen->devicePixelRatio(); });
}

// What the window's own store holds where the picture lies, in device pixels: what the
// last paint left there, not a paint made for the test.
QImage Shown(SurfaceView& view) {
    QWidget& window = *view.window();
    QPaintDevice* store = window.backingStore()->paintDevice();
    if (store->devType() != QInternal::Image) return {};
    const qreal ratio = window.devicePixelRatioF();
    const QRect area(view.mapTo(&window, QPoint(0, 0)) * ratio, view.size() * ratio);
    return static_cast<QImage*>(store)->copy(area).convertToFormat(QImage::Format_RGB32);
}
QImage DrawnFor(SurfaceView& view, qreal ratio) {
    return view.Surface().ImageAt(ratio).convertToFormat(QImage::Format_RGB32);
}

// The window shows the drawing as it is drawn for this ratio, once its paints have come.
bool ShowsDrawingFor(SurfaceView& view, qreal ratio) {
    return QTest::qWaitFor([&] { return Shown(view) == DrawnFor(view, ratio); });
}

TEST(ScreenChange, TheScreensHaveTwoScales) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_NE(ScreenAt(1), nullptr);
    EXPECT_NE(ScreenAt(2), nullptr);
}

// A sample drawn on the plain screen, then the window moved to the fine one and back: each
// time the balls are drawn afresh in the new screen's pixels, not the old picture scaled.
TEST(ScreenChange, ThePictureIsDrawnAgainForTheNewScreen) {
    TForm1 form;
    ASSERT_TRUE(ShowActive(form));
    ASSERT_TRUE(MoveTo(form, ScreenAt(1)));
    auto* list = Find<QComboBox>(form, "Stichauswahl_bin");
    list->setCurrentIndex(list->findText("400"));
    QTest::mouseClick(Find<QPushButton>(form, "start_bin"), Qt::LeftButton);
    SurfaceView& view = *Find<SurfaceView>(form, "Image1");
    ASSERT_TRUE(ShowsDrawingFor(view, 1));

    for (const qreal ratio : {2.0, 1.0}) {
        SCOPED_TRACE(testing::Message() << "moved to the screen at " << ratio);
        ASSERT_TRUE(MoveTo(form, ScreenAt(ratio)));
        ASSERT_EQ(view.devicePixelRatioF(), ratio);
        EXPECT_TRUE(ShowsDrawingFor(view, ratio));
    }
}

}  // namespace
