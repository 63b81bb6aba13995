// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in pictures: the program picture as stored and as decoded, the decoder's errors,
// the application icon and the button glyph.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "ui/common/Assets.h"
#include "ui/common/Jpeg.h"
#include "ui/main/Unit1.h"

namespace {

// Checks the built-in pictures from their raw bytes up to the icons on the form's buttons. The
// stored JPEG is first walked by hand through Byte, Word and FrameMarkers, then given to
// DecodeJpeg whole, cut or damaged. Icons are compared pixel by pixel with image files, which come
// either from the Qt resources or from the directory in BOLLENSPIND_ASSETS_DIR. Icon images are
// converted to ARGB32 first, so that a comparison depends on their pixels and not on how they were
// stored.
QByteArray StoredPicture() {
    QFile file(":/assets/program-picture.jpg");
    // A file that does not open gives an empty array, which the size check in the first test
    // reports before any byte is read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The cast keeps bytes from 0x80 up positive: as a signed char, 0xFF would be -1 and would not
// equal the marker prefix.
int Byte(const QByteArray& data, qsizetype at) { return static_cast<unsigned char>(data.at(at)); }
// High byte first, as JPEG stores its numbers: 0x01 0x2C gives 1 << 8 | 44 = 300.
int Word(const QByteArray& data, qsizetype at) { return Byte(data, at) << 8 | Byte(data, at + 1); }

// The frame markers (0xC0 ... 0xCF except DHT, JPG and DAC) met before the first scan.
std::vector<int> FrameMarkers(const QByteArray& data, qsizetype* sof) {
    std::vector<int> frames;
    // The walk starts behind the two-byte start marker. With at + 4 <= size, both the marker and
    // the length field after it can be read.
    for (qsizetype at = 2; at + 4 <= data.size() && Byte(data, at) == 0xFF;) {
        const int marker = Byte(data, at + 1);
        // Compressed data follows the scan's header, and it has no length field by which the walk
        // could go on.
        if (marker == 0xDA) break;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // The caller gets the offset of the last frame marker met; without one, *sof keeps the
            // value it came with.
            frames.push_back(marker);
            *sof = at;
        }
        // A segment's length counts its own two bytes but not the two of the marker: with a length
        // of 16 the next marker lies 18 bytes on.
        at += 2 + Word(data, at + 2);
    }
    return frames;
}

TEST(Pictures, StoredPictureIsABaselineJfifOf300x278WithThreeComponents) {
    const QByteArray jpeg = StoredPicture();
    ASSERT_GT(jpeg.size(), 20);
    EXPECT_EQ(Word(jpeg, 0), 0xFFD8);
    EXPECT_EQ(Word(jpeg, 2), 0xFFE0);
    // The explicit length keeps the zero byte, which belongs to the identifier; without it the
    // literal would end after four letters.
    EXPECT_EQ(jpeg.mid(6, 5), QByteArray("JFIF\0", 5));
    qsizetype sof = 0;
    // Exactly one frame, and a baseline one. Its offset points at the byte 0xFF, so two marker
    // bytes and two length bytes come before the precision at sof + 4.
    EXPECT_EQ(FrameMarkers(jpeg, &sof), std::vector<int>{0xC0});
    EXPECT_EQ(Byte(jpeg, sof + 4), 8);    // sample precision
    EXPECT_EQ(Word(jpeg, sof + 5), 278);  // height
    EXPECT_EQ(Word(jpeg, sof + 7), 300);  // width
    EXPECT_EQ(Byte(jpeg, sof + 9), 3);    // components
}

// The colours are compared channel by channel with some tolerance because JPEG is lossy: a red of
// 222 with tolerance 8 accepts 214 to 230.
bool Near(QRgb shown, QRgb meant, int tolerance) {
    return std::abs(qRed(shown) - qRed(meant)) <= tolerance && std::abs(qGreen(shown) - qGreen(meant)) <= tolerance &&
           std::abs(qBlue(shown) - qBlue(meant)) <= tolerance;
}

TEST(Pictures, DecodedPictureIsRedBarsOnPaleBlue) {
    QString error;
    const QImage picture = DecodeJpeg(StoredPicture(), &error);
    ASSERT_FALSE(picture.isNull()) << error.toStdString();
    EXPECT_EQ(picture.size(), QSize(300, 278));
    EXPECT_TRUE(Near(picture.pixel(5, 5), qRgb(214, 232, 250), 4));  // the ground
    EXPECT_TRUE(Near(picture.pixel(290, 270), qRgb(214, 232, 250), 4));
    EXPECT_TRUE(Near(picture.pixel(144, 140), qRgb(222, 0, 0), 8));  // the middle bar's face
    EXPECT_TRUE(Near(picture.pixel(87, 220), qRgb(222, 0, 0), 8));   // the fourth bar's face
    EXPECT_EQ(ProgramPicture().size(), QSize(300, 278));
}

// Replaces as many bytes as it puts in, so the length and the offsets of all other bytes stay the
// same.
QByteArray Damaged(const QByteArray& jpeg, qsizetype at, const QByteArray& bytes) {
    QByteArray damaged = jpeg;
    damaged.replace(at, bytes.size(), bytes);
    return damaged;
}

// An 8-bit grey image becomes a JPEG with one component and an RGB image one with three, which the
// test below uses for a bad and a good case.
QByteArray WrittenByQt(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return data;
}

TEST(Pictures, BadDataIsReportedAndTheProcessGoesOn) {
    const QByteArray jpeg = StoredPicture();
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(128);
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", {}},
        {"no JPEG", "GIF89a and then some"},
        {"header only", jpeg.left(600)},
        {"cut in the scan", jpeg.left(jpeg.size() / 2)},
        {"end marker in the scan", Damaged(jpeg, jpeg.size() / 2, "\xFF\xD9")},
        {"one component", WrittenByQt(grey)},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        QString error;
        // A failure must show in both ways, as a null image and as a message.
        EXPECT_TRUE(DecodeJpeg(data, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
    // Good data after the failures shows that the decoder still works. At 5 x 3 the picture fills
    // no whole 8 x 8 block, so the padding must not count towards its size.
    QImage colour(5, 3, QImage::Format_RGB32);
    colour.fill(qRgb(0, 0, 255));
    QString error;
    EXPECT_EQ(DecodeJpeg(WrittenByQt(colour), &error).size(), QSize(5, 3));
}

TEST(Pictures, IconIsA16ColourRedBellOnATransparentGround) {
    const QIcon icon = AppIcon();
    ASSERT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    int red = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            colours.insert(image.pixel(x, y));
            // qRgb gives a colour with full alpha, so just the opaque pure red pixels are counted.
            red += image.pixel(x, y) == qRgb(255, 0, 0);
        }
    // The transparent ground is in the set too and takes one of the 16 places.
    EXPECT_LE(colours.size(), 16);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(31, 0)), 0);
    // The limit is 1024 / 5 = 204 in whole numbers, so at least 205 pixels must be red.
    EXPECT_GT(red, 32 * 32 / 5);
    EXPECT_EQ(image.pixel(16, 20), qRgb(255, 0, 0));  // the bell's middle
}

// The contrast ratio of two colours as the accessibility guidelines define it, 1 ... 21.
double Contrast(QRgb a, QRgb b) {
    // Undoes the sRGB curve in each channel and weights the results. The weights add up to 1, so
    // black gives 0 and white gives 1.
    const auto luminance = [](QRgb c) {
        const auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top whichever argument it is. Black and white give 1.05 / 0.05 =
    // 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage IconFile(const QString& name) {
    return QImage(QStringLiteral(BOLLENSPIND_ASSETS_DIR "/") + name).convertToFormat(QImage::Format_ARGB32);
}

// Every size the desktop may show reads on a dark panel and on a light one: the ground is
// transparent and every pixel of the figure stands out from black and from white by 3:1 at least.
TEST(Pictures, IconReadsOnDarkAndLightAtEverySize) {
    const QStringList files = QDir(BOLLENSPIND_ASSETS_DIR).entryList({"app-icon*.png"});
    // Without this, a wrong directory would give an empty list and the loop would pass without
    // checking an icon.
    ASSERT_GE(files.size(), 8);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QImage image = IconFile(file);
        ASSERT_EQ(image.width(), image.height());
        const int last = image.width() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
        int figure = 0;
        for (int y = 0; y <= last; ++y)
            for (int x = 0; x <= last; ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) == 0) continue;
                ++figure;
                // Figure pixels must be fully opaque: a half-transparent one would mix with the
                // panel, and its contrast could not be judged from its own colour.
                ASSERT_EQ(qAlpha(pixel), 255) << x << "," << y;
                // The two limits together keep the luminance between 0.1 and 0.3. Pure red has
                // 0.2126 and so reaches about 5.3 against black and 4 against white.
                ASSERT_GE(Contrast(pixel, qRgb(0, 0, 0)), 3.0) << x << "," << y;
                ASSERT_GE(Contrast(pixel, qRgb(255, 255, 255)), 3.0) << x << "," << y;
            }
        // An image that failed to load has width 0 and no figure, and fails here because 0 > 0 is
        // false.
        EXPECT_GT(figure, image.width() * image.height() / 5);
    }
}

// The scalable icon is the 32 px one: its rectangles, filled in, give the very pixels of
// app-icon.png, and nothing covers the transparent ground.
TEST(Pictures, ScalableIconIsThe32PixelOne) {
    QFile file(QStringLiteral(BOLLENSPIND_ASSETS_DIR "/app-icon.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QImage drawn(32, 32, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QXmlStreamReader svg(&file);
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement || svg.name() != QStringLiteral("rect")) continue;
        const QXmlStreamAttributes a = svg.attributes();
        // A missing attribute counts as 0, and a rectangle without width or height paints nothing
        // in the loops below.
        const QRect rect(a.value("x").toInt(), a.value("y").toInt(), a.value("width").toInt(),
                         a.value("height").toInt());
        // rgb() gives full alpha, so each rectangle paints opaque pixels, and a later one replaces
        // what lies under it.
        const QRgb fill = QColor(a.value("fill").toString()).rgb();
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) drawn.setPixel(x, y, fill);
    }
    // The reader is also at its end after a parse error, so a broken file must be told apart from
    // a finished one.
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(drawn, IconFile("app-icon.png"));
}

TEST(Pictures, GlyphHasANormalAndAGreyedStateOnATransparentGround) {
    const QIcon glyph = ButtonGlyph();
    const QImage normal = glyph.pixmap(QSize(18, 18), QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage greyed = glyph.pixmap(QSize(18, 18), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(normal.size(), QSize(18, 18));
    ASSERT_EQ(greyed.size(), QSize(18, 18));
    EXPECT_EQ(qAlpha(normal.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(greyed.pixel(17, 17)), 0);
    EXPECT_EQ(normal.pixel(6, 8), qRgb(0, 128, 0));      // green when it can be pressed
    EXPECT_EQ(greyed.pixel(6, 8), qRgb(128, 128, 128));  // grey when not
    // Olive is the ground colour in the glyph files, and none of it may be left in the icon.
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) EXPECT_NE(normal.pixel(x, y), qRgb(128, 128, 0)) << x << "," << y;
}

// A state of a glyph file as a button shows it: the olive ground transparent.
QImage FileState(const char* path, int state) {
    QImage strip = QImage(path).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            if (strip.pixel(x, y) == qRgb(128, 128, 0)) strip.setPixel(x, y, qRgba(0, 0, 0, 0));
    // The states stand side by side as squares as high as the strip: in a strip 18 pixels high,
    // state 1 starts at x = 18.
    const int side = strip.height();
    return strip.copy(state * side, 0, side, side);
}

// The size is in logical pixels: 18 at ratio 2 asks for an image of 36 x 36.
QImage Shown(const QIcon& icon, qreal ratio, QIcon::Mode mode) {
    return icon.pixmap(QSize(18, 18), ratio, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Each screen gets the glyph drawn for it: the 18-pixel one at ratio 1, the 36-pixel one at 2.
TEST(Pictures, GlyphIsDrawnForTheScreensPixelRatio) {
    const struct {
        qreal ratio;
        const char* file;
    } cases[] = {{1, ":/assets/button-glyph.png"}, {2, ":/assets/button-glyph@2x.png"}};
    const QIcon glyph = ButtonGlyph();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Shown(glyph, c.ratio, QIcon::Normal), FileState(c.file, 0));
        EXPECT_EQ(Shown(glyph, c.ratio, QIcon::Disabled), FileState(c.file, 1));
    }
    // The buttons' icons are asked for ratio 2 directly, so the test needs no such screen.
    TForm1 form;
    for (const char* name : {"start_bin", "Start_hyp", "Bin_Berech", "BitBtn5"})
        EXPECT_EQ(Shown(form.findChild<QPushButton*>(name)->icon(), 2, QIcon::Normal),
                  FileState(":/assets/button-glyph@2x.png", 0))
            << name;
}

// The 2x glyph is the same figure with finer slopes: 95 % of its pixels are those of the
// 18-pixel glyph doubled, but not all.
TEST(Pictures, GlyphAt2xIsTheSameFigureFiner) {
    for (int state : {0, 1}) {
        const QImage single = FileState(":/assets/button-glyph.png", state);
        const QImage twice = FileState(":/assets/button-glyph@2x.png", state);
        ASSERT_EQ(twice.size(), single.size() * 2);
        int same = 0;
        // Halving the coordinates maps each 2 x 2 block to one pixel of the small glyph: x = 10
        // and x = 11 both read column 5.
        for (int y = 0; y < twice.height(); ++y)
            for (int x = 0; x < twice.width(); ++x) same += twice.pixel(x, y) == single.pixel(x / 2, y / 2);
        const int all = twice.width() * twice.height();
        // For 36 x 36 = 1296 pixels the limit is 1231, so between 1232 and 1295 pixels must agree.
        EXPECT_GT(same, all * 19 / 20) << state;
        EXPECT_LT(same, all) << state;
    }
}

}  // namespace
