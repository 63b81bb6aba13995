#pragma once

#include <QIcon>
#include <QImage>

// The program's built-in pictures.
QImage ProgramPicture();  // 300 x 278, decoded from the built-in JPEG
QIcon AppIcon();          // 32 x 32
QIcon ButtonGlyph();      // 18 x 18, normal and disabled states
