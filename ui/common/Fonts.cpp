// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/Fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QtDebug>

namespace {
constexpr const char* kSansFamily = "MS Sans Serif";
constexpr const char* kSerifFamily = "Times New Roman";
constexpr char kBuiltInFaces[] = ":/assets/fonts";
}  // namespace

QFont UiFont(const FontSpec& wanted) {
    QFont font(wanted.face == Face::Serif ? kSerifFamily : kSansFamily);
    font.setPixelSize(wanted.pixelSize);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    return font;
}

// The windows were laid out for two faces that Linux desktops lack. The Liberation faces
// have the advance widths of the common desktop sans and serif faces; at the pixel sizes
// of the windows the fixed texts fit their boxes with them, all but the exit question,
// 6 pixels wider than its box, whose label widens to it. A desktop's own sans face (DejaVu,
// say) would overflow the group boxes, the Berechnen buttons and the info panel, so the
// program brings its faces along.
void InstallBuiltInFonts() {
    const QDir faces(QString::fromLatin1(kBuiltInFaces));
    for (const QString& file : faces.entryList(QDir::Files))
        if (QFontDatabase::addApplicationFont(faces.filePath(file)) < 0)
            qWarning().noquote() << "Built-in face not loaded:" << file;
    QFont::insertSubstitution(kSansFamily, "Liberation Sans");
    QFont::insertSubstitution(kSerifFamily, "Liberation Serif");
}
