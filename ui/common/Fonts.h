// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// The two faces the windows are laid out for; mapped once to the built-in faces of the
// same metrics (see InstallBuiltInFonts).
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

// Registers the built-in faces and maps the two families to them. Call once after the
// application object exists.
void InstallBuiltInFonts();
