// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's built-in pictures and writes them into the folder given:
//   program-picture.jpg  300 x 278 baseline JFIF, three components (encoded with libjpeg)
//   app-icon.png         32 x 32, 16-colour palette, transparent ground; app-icon-N.png the
//                        same bell at N x N for the desktop's icon theme, and app-icon.svg
//   button-glyph.png     36 x 18, 16-colour palette: normal and greyed glyph side by side;
//                        button-glyph@2x.png the same at 72 x 36 for high-DPI screens
// Everything is drawn without antialiasing from fixed numbers, so the files come out the
// same on every run. Only raster drawing is used, which needs no display.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// The sixteen colours of the classic desktop palette.
const QList<QRgb> kPalette16 = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

// The Binomial(bars - 1, 1/2) weights, scaled so that the middle bar is 1: n = 12 for the
// program picture's 13 bars, n = 8 for the icon's 9.
std::vector<double> BellHeights(int bars) {
    std::vector<double> heights;
    const int n = bars - 1;
    double c = 1.0;
    for (int k = 0; k <= n; ++k) {
        heights.push_back(c);
        c = c * (n - k) / (k + 1);
    }
    const double top = heights[n / 2];
    for (double& h : heights) h /= top;
    return heights;
}

QImage DrawProgramPicture() {
    constexpr int kWidth = 300, kHeight = 278;
    constexpr int kBars = 13, kBarWidth = 16, kGap = 3, kLeft = 22, kBase = 236, kTallest = 190;
    constexpr int kDepthX = 7, kDepthY = 6;  // the oblique depth of the three-dimensional edge
    const QColor ground(214, 232, 250), grid(176, 200, 228), axis(64, 64, 96);
    const QColor front(222, 0, 0), top(255, 120, 110), side(132, 0, 0), outline(80, 0, 0);

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);

    p.setPen(grid);
    for (int y = kBase - 40; y > kBase - kTallest - 10; y -= 40) p.drawLine(kLeft - 6, y, kWidth - 14, y);
    p.setPen(QPen(axis, 2));
    p.drawLine(kLeft - 6, kBase + 1, kWidth - 14, kBase + 1);
    p.drawLine(kLeft - 6, kBase + 1, kLeft - 6, kBase - kTallest - 16);

    const std::vector<double> heights = BellHeights(kBars);
    for (int i = 0; i < kBars; ++i) {
        const int h = std::max(3, int(std::lround(heights[i] * kTallest)));
        const int x = kLeft + i * (kBarWidth + kGap);
        const int y = kBase - h;
        p.setPen(outline);
        p.setBrush(side);
        p.drawPolygon(QPolygon({QPoint(x + kBarWidth, y), QPoint(x + kBarWidth + kDepthX, y - kDepthY),
                                QPoint(x + kBarWidth + kDepthX, kBase - kDepthY), QPoint(x + kBarWidth, kBase)}));
        p.setBrush(top);
        p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + kDepthX, y - kDepthY),
                                QPoint(x + kBarWidth + kDepthX, y - kDepthY), QPoint(x + kBarWidth, y)}));
        p.setBrush(front);
        p.drawRect(x, y, kBarWidth, h);
    }
    p.end();
    return image;
}

// Fixes the resolution written into the file (96 dpi), which Qt would otherwise take from
// the display, if there is one.
QImage At96Dpi(QImage image) {
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

QImage ToPalette16(const QImage& image) {
    return At96Dpi(image.convertToFormat(QImage::Format_Indexed8, kPalette16, Qt::ThresholdDither | Qt::AvoidDither));
}

// The application icon: a red stepped bell of nine steps on a grey base line, on a transparent
// ground. Pure red and the middle grey stand out as well from a dark panel as from a light
// one (about 5:1 against black, 4:1 against white), so the icon reads on either theme.
// Each size is laid out in whole pixels of its own; 16 px has room for seven steps only.
struct IconLayout {
    int bars, step, left, base, tallest, line, shortest;
};

IconLayout LayoutIcon(int size) {
    const auto scaled = [size](int at32) { return std::max(1, int(std::lround(size * at32 / 32.0))); };
    const int step = scaled(3);
    const int bars = 9 * step + 2 <= size ? 9 : 7;
    return {bars, step, (size - bars * step) / 2, scaled(28), scaled(24), scaled(2), scaled(2)};
}

struct IconRect {
    QRect rect;
    QColor colour;
};

std::vector<IconRect> IconRects(const IconLayout& l) {
    std::vector<IconRect> rects;
    const std::vector<double> heights = BellHeights(l.bars);
    for (int i = 0; i < l.bars; ++i) {
        const int h = std::max(l.shortest, int(std::lround(heights[i] * l.tallest)));
        rects.push_back({QRect(l.left + i * l.step, l.base - h, l.step, h), QColor(255, 0, 0)});
    }
    rects.push_back({QRect(l.left - 1, l.base, l.bars * l.step + 2, l.line), QColor(128, 128, 128)});
    return rects;
}

// The classic palette with its white, which the icon does not use, as the transparent ground.
QList<QRgb> IconPalette() {
    QList<QRgb> palette = kPalette16;
    palette.replace(palette.indexOf(qRgb(255, 255, 255)), qRgba(0, 0, 0, 0));
    return palette;
}

QImage DrawAppIcon(int size) {
    const QList<QRgb> palette = IconPalette();
    QImage image(size, size, QImage::Format_Indexed8);
    image.setColorTable(palette);
    image.fill(uint(palette.indexOf(qRgba(0, 0, 0, 0))));
    // Whole-pixel rectangles in palette colours: written as indices, no painter needed.
    for (const IconRect& r : IconRects(LayoutIcon(size))) {
        const uint index = uint(palette.indexOf(r.colour.rgb()));
        for (int y = r.rect.top(); y <= r.rect.bottom(); ++y)
            for (int x = r.rect.left(); x <= r.rect.right(); ++x) image.setPixel(x, y, index);
    }
    return At96Dpi(image);
}

// The scalable icon: the 32 px layout as rectangles, kept sharp at every size.
QByteArray AppIconSvg() {
    constexpr int kSize = 32;
    const auto rect = [](const QRect& r, const QColor& colour) {
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .arg(colour.name());
    };
    QString svg = QStringLiteral(
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\""
                      " viewBox=\"0 0 %1 %1\" shape-rendering=\"crispEdges\">\n")
                      .arg(kSize);
    for (const IconRect& r : IconRects(LayoutIcon(kSize))) svg += rect(r.rect, r.colour);
    return (svg + "</svg>\n").toLatin1();
}

// The windows use the 32 px icon (app-icon.png); the desktop picks among all sizes.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QString IconFileName(int size) {
    return size == 32 ? QStringLiteral("app-icon.png") : QStringLiteral("app-icon-%1.png").arg(size);
}

bool WriteIcons(const QDir& out) {
    for (int size : kIconSizes)
        if (!DrawAppIcon(size).save(out.filePath(IconFileName(size)))) return false;
    QFile svg(out.filePath("app-icon.svg"));
    return svg.open(QIODevice::WriteOnly) && svg.write(AppIconSvg()) >= 0 && svg.flush();
}

// A right-pointing arrow: green with a light edge when enabled; grey with a white
// shadow when greyed. The olive ground is made transparent by the program. Drawn from the
// same figure at `scale` times 18 x 18 pixels a state: at 2, for high-DPI screens, its
// slopes are twice as fine rather than the pixels doubled.
QImage DrawButtonGlyph(int scale) {
    QImage image(36 * scale, 18 * scale, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(scale, scale);
    // At scale 1 a one-pixel pen covers the pixel right of and below its point; scaled,
    // the figure is moved onto the middle of that pixel so that it covers the same place.
    if (scale > 1) p.translate(0.5, 0.5);
    const QPolygon arrow({QPoint(3, 6), QPoint(9, 6), QPoint(9, 2), QPoint(15, 8), QPoint(15, 9), QPoint(9, 15),
                          QPoint(9, 11), QPoint(3, 11)});
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(0, 128, 0));
    p.drawPolygon(arrow);
    p.setPen(QColor(0, 255, 0));
    p.drawLine(4, 7, 9, 7);
    p.drawLine(10, 4, 13, 7);

    const QPolygon greyed = arrow.translated(18, 0);
    p.setPen(QColor(255, 255, 255));
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(greyed.translated(1, 1));
    p.setPen(QColor(128, 128, 128));
    p.setBrush(QColor(128, 128, 128));
    p.drawPolygon(greyed);
    p.end();
    return ToPalette16(image);
}

bool WriteBaselineJpeg(const QImage& picture, const QString& path) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);  // the generator may stop on an encoder error
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = rgb.width();
    cinfo.image_height = rgb.height();
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);  // JFIF header, YCbCr, Huffman tables of the standard
    jpeg_set_quality(&cinfo, 92, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const bool ok = WriteBaselineJpeg(DrawProgramPicture(), out.filePath("program-picture.jpg")) && WriteIcons(out) &&
                    DrawButtonGlyph(1).save(out.filePath("button-glyph.png")) &&
                    DrawButtonGlyph(2).save(out.filePath("button-glyph@2x.png"));
    if (!ok) std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
    return ok ? 0 : 1;
}
