#pragma once

#include <QFont>

// The two faces the windows are laid out for; mapped once to installed faces of
// similar metrics (see InstallFontSubstitutes).
enum class Face { SansSerif, Serif };

struct FontSpec {
    Face face = Face::SansSerif;
    int pixelSize = 11;
    bool bold = false;
    bool italic = false;
};

QFont UiFont(const FontSpec& wanted);

inline QFont Sans(int pixelSize, bool bold = false, bool italic = false) {
    return UiFont(FontSpec{Face::SansSerif, pixelSize, bold, italic});
}

// Call once after the application object exists.
void InstallFontSubstitutes();
