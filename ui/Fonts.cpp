#include "ui/Fonts.h"

namespace {
constexpr const char* kSansFamily = "MS Sans Serif";
constexpr const char* kSerifFamily = "Times New Roman";
}  // namespace

QFont UiFont(const FontSpec& wanted) {
    QFont font(wanted.face == Face::Serif ? kSerifFamily : kSansFamily);
    font.setPixelSize(wanted.pixelSize);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    return font;
}

// The windows were laid out for two faces that Linux desktops lack. The Liberation faces
// (from fonts-liberation) have the advance widths of the common desktop sans and serif
// faces; at the pixel sizes of the windows the fixed texts fit their boxes with them, all
// but the exit question, 6 pixels wider than its box, whose label widens to it. The
// default sans face would overflow a dozen boxes.
void InstallFontSubstitutes() {
    QFont::insertSubstitution(kSansFamily, "Liberation Sans");
    QFont::insertSubstitution(kSerifFamily, "Liberation Serif");
}
