// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>

// The program's built-in pictures.

// 300 x 278, decoded from the built-in JPEG; a null image (and a warning on the error
// stream) if it cannot be decoded.
QImage ProgramPicture();

// 32 x 32, 16 colours: a red stepped bell on white; the icon of every window.
QIcon AppIcon();

// 18 x 18, 16 colours, for the Start and Berechnen buttons: the Normal and the Disabled
// (greyed) mode; its olive ground is transparent. High-DPI screens get it drawn at 36 x 36.
QIcon ButtonGlyph();
