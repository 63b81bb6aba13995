#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

class QWidget;

// A fixed dialog-style border: a caption bar with only the close button, no resizing; the
// client area has exactly clientSize pixels and the button-face background.
void SetFixedDialogBorder(QWidget& window, Qt::WindowType type, QSize clientSize);

// The button-face background for a window or panel.
void SetButtonFaceBackground(QWidget& widget);

// The window's outer size, border included. Before a window has been shown, its border is
// taken as wide as the reference's (same kind of decoration); without one, as none.
QSize FrameSize(const QWidget& window, const QWidget* reference = nullptr);

// Moves the window so that its outer rectangle is centred on the desktop.
void CentreOnDesktop(QWidget& window);

// The top-left of a window of outer size `size` centred over the owner's outer rectangle:
// left = owner's left + (owner's width - width) / 2, top likewise, integer division rounding
// toward zero, a negative result taken as 0.
QPoint PlaceOver(const QRect& ownerFrame, QSize size);
