#include "ui/Assets.h"

// Placeholders until the pictures land.
QImage ProgramPicture() { return {}; }
QIcon AppIcon() { return {}; }
QIcon ButtonGlyph() { return {}; }
