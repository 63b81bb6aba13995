#include "ui/Fonts.h"

namespace {
constexpr const char* kSansFamily = "MS Sans Serif";
constexpr const char* kSerifFamily = "Times New Roman";
}  // namespace

QFont UiFont(const FontSpec& spec) {
    QFont font(spec.face == Face::Serif ? kSerifFamily : kSansFamily);
    font.setPixelSize(spec.pixelSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

void InstallFontSubstitutes() {
    QFont::insertSubstitution(kSansFamily, "Liberation Sans");
    QFont::insertSubstitution(kSerifFamily, "Liberation Serif");
}
