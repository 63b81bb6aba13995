// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in pictures: the program picture as stored and as decoded, the decoder's errors,
// the application icon and the button glyph.
#include <QBuffer>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

#include "ui/Assets.h"
#include "ui/Jpeg.h"
#include "ui/Unit1.h"

namespace {

QByteArray StoredPicture() {
    QFile file(":/assets/program-picture.jpg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int Byte(const QByteArray& data, qsizetype at) { return static_cast<unsigned char>(data.at(at)); }
int Word(const QByteArray& data, qsizetype at) { return Byte(data, at) << 8 | Byte(data, at + 1); }

// The frame markers (0xC0 ... 0xCF except DHT, JPG and DAC) met before the first scan.
std::vector<int> FrameMarkers(const QByteArray& data, qsizetype* sof) {
    std::vector<int> frames;
    for (qsizetype at = 2; at + 4 <= data.size() && Byte(data, at) == 0xFF;) {
        const int marker = Byte(data, at + 1);
        if (marker == 0xDA) break;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            frames.push_back(marker);
            *sof = at;
        }
        at += 2 + Word(data, at + 2);
    }
    return frames;
}

TEST(Pictures, StoredPictureIsABaselineJfifOf300x278WithThreeComponents) {
    const QByteArray jpeg = StoredPicture();
    ASSERT_GT(jpeg.size(), 20);
    EXPECT_EQ(Word(jpeg, 0), 0xFFD8);
    EXPECT_EQ(Word(jpeg, 2), 0xFFE0);
    EXPECT_EQ(jpeg.mid(6, 5), QByteArray("JFIF\0", 5));
    qsizetype sof = 0;
    EXPECT_EQ(FrameMarkers(jpeg, &sof), std::vector<int>{0xC0});
    EXPECT_EQ(Byte(jpeg, sof + 4), 8);    // sample precision
    EXPECT_EQ(Word(jpeg, sof + 5), 278);  // height
    EXPECT_EQ(Word(jpeg, sof + 7), 300);  // width
    EXPECT_EQ(Byte(jpeg, sof + 9), 3);    // components
}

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

QByteArray Damaged(const QByteArray& jpeg, qsizetype at, const QByteArray& bytes) {
    QByteArray damaged = jpeg;
    damaged.replace(at, bytes.size(), bytes);
    return damaged;
}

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
        EXPECT_TRUE(DecodeJpeg(data, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
    QImage colour(5, 3, QImage::Format_RGB32);
    colour.fill(qRgb(0, 0, 255));
    QString error;
    EXPECT_EQ(DecodeJpeg(WrittenByQt(colour), &error).size(), QSize(5, 3));
}

TEST(Pictures, IconIsA16ColourRedBellOnWhite) {
    const QIcon icon = AppIcon();
    ASSERT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    int red = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            colours.insert(image.pixel(x, y));
            red += image.pixel(x, y) == qRgb(255, 0, 0);
        }
    EXPECT_LE(colours.size(), 16);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(31, 0), qRgb(255, 255, 255));
    EXPECT_GT(red, 32 * 32 / 5);
    EXPECT_EQ(image.pixel(16, 20), qRgb(255, 0, 0));  // the bell's middle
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
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) EXPECT_NE(normal.pixel(x, y), qRgb(128, 128, 0)) << x << "," << y;
}

// A state of a glyph file as a button shows it: the olive ground transparent.
QImage FileState(const char* path, int state) {
    QImage strip = QImage(path).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            if (strip.pixel(x, y) == qRgb(128, 128, 0)) strip.setPixel(x, y, qRgba(0, 0, 0, 0));
    const int side = strip.height();
    return strip.copy(state * side, 0, side, side);
}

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
        for (int y = 0; y < twice.height(); ++y)
            for (int x = 0; x < twice.width(); ++x) same += twice.pixel(x, y) == single.pixel(x / 2, y / 2);
        const int all = twice.width() * twice.height();
        EXPECT_GT(same, all * 19 / 20) << state;
        EXPECT_LT(same, all) << state;
    }
}

}  // namespace
