// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/Assets.h"

#include <QFile>
#include <QPixmap>
#include <QtDebug>

#include "ui/common/Jpeg.h"

namespace {
constexpr char kPicturePath[] = ":/assets/program-picture.jpg";
constexpr char kIconPath[] = ":/assets/app-icon.png";
// The glyph for screens of one and of two device pixels per pixel.
constexpr const char* kGlyphPaths[] = {":/assets/button-glyph.png", ":/assets/button-glyph@2x.png"};
constexpr QRgb kGlyphGround = qRgb(128, 128, 0);

QByteArray ReadResource(const char* path) {
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

QImage ProgramPicture() {
    QString error;
    QImage picture = DecodeJpeg(ReadResource(kPicturePath), &error);
    if (picture.isNull()) qWarning().noquote() << "Program picture:" << error;
    return picture;
}

QIcon AppIcon() { return QIcon(QString::fromLatin1(kIconPath)); }

QIcon ButtonGlyph() {
    QIcon glyph;
    for (const char* path : kGlyphPaths) {
        QImage strip = QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < strip.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
            for (int x = 0; x < strip.width(); ++x)
                if (line[x] == kGlyphGround) line[x] = qRgba(0, 0, 0, 0);
        }
        const int side = strip.height();
        glyph.addPixmap(QPixmap::fromImage(strip.copy(0, 0, side, side)), QIcon::Normal);
        glyph.addPixmap(QPixmap::fromImage(strip.copy(side, 0, side, side)), QIcon::Disabled);
    }
    return glyph;
}
