// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>
#include <functional>

class QWidget;

// A fixed dialog-style border: a caption bar with only the close button, no resizing; the
// client area has exactly clientSize pixels and the button-face background.
void SetFixedDialogBorder(QWidget& window, Qt::WindowType type, QSize clientSize);

// The button-face background for a window or panel.
void SetButtonFaceBackground(QWidget& widget);

// The window's outer size, border included. Before a window has been shown, its border is
// taken as wide as the reference's (same kind of decoration); without one, as none.
QSize FrameSize(const QWidget& window, const QWidget* reference = nullptr);

// Where a window's outer rectangle goes, given its outer size.
using Placement = std::function<QPoint(QSize frame)>;

// Moves the window's outer rectangle to where `place` puts it: at once, from the size that
// FrameSize(window, reference) expects, and again when the window manager has framed the
// window on its first showing, from the frame it really got.
void PlaceByFrame(QWidget& window, const Placement& place, const QWidget* reference = nullptr);

// The top-left of an outer rectangle of size `frame` centred in `area`, integer division
// rounding toward zero. Where the window is larger than the area, its top-left corner stays
// inside the area, so that the caption bar and the tabs remain in reach.
QPoint CentreIn(const QRect& area, QSize frame);

// Centres the window's outer rectangle in the desktop's available area (PlaceByFrame).
void CentreOnDesktop(QWidget& window);

// The top-left of a window of outer size `size` centred over the owner's outer rectangle:
// left = owner's left + (owner's width - width) / 2, top likewise, integer division rounding
// toward zero, a negative result taken as 0.
QPoint PlaceOver(const QRect& ownerFrame, QSize size);
// The same, moved as little as it takes to keep the whole outer rectangle inside `available`
// (a screen's available area) where it fits, its top-left corner inside where it does not.
QPoint PlaceOverWithin(const QRect& ownerFrame, QSize size, const QRect& available);
