// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/Export.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>
#include <csignal>
#include <vector>

#include "ui/common/CommonTexts.h"

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

#ifndef _WIN32
// A disk that is full after `bytes`: the process may write no file beyond that size, the way a
// disk with that much room left cuts a write short (the write fails with EFBIG instead of
// ENOSPC; the signal it would send is ignored meanwhile).
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

#endif

// Enough lines and text for files of tens of kilobytes in every format.
void Paint(QPainter& painter, const QRectF& area) {
    painter.fillRect(area, Qt::white);
    for (int i = 0; i < 400; ++i) {
        painter.setPen(QColor::fromHsv(i % 360, 200, 200));
        painter.drawLine(QPointF(i * 2.0, 0), QPointF(area.width() - i, area.height()));
        painter.drawText(QPointF(i % 50 * 17.0, i * 1.5), QString::number(i * 7919));
    }
}

// Each type of file over an old one on a disk with 4 KiB left: the old file stays byte for byte,
// no temporary file is left, and the message says so; with room, the same call writes the file.
TEST(Export, AWriteCutShortLeavesTheOldFileAndSaysSo) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no limit on a file's size to make a disk full with";
#else
    QTemporaryDir folder;
    const QString table = QString(30000, 'x');
    for (const char* name : {"bild.png", "bild.svg", "bild.pdf", "tabelle.csv"}) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(name);
        WriteFile(path, "alt");
        const bool isTable = QString(name).endsWith(".csv");
        QString failure;
        {
            FullDisk full(4096);
            failure = isTable ? SaveText(path, table) : SavePicture(path, Paint);
        }
        EXPECT_EQ(failure, QString::fromUtf8(common_texts::kNotWritten).arg(path));
        EXPECT_EQ(FileBytes(path), "alt");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1) << "a temporary file was left";
        EXPECT_EQ(isTable ? SaveText(path, table) : SavePicture(path, Paint), QString());
        EXPECT_GT(FileBytes(path).size(), 4096);
        QFile::remove(path);
    }
#endif
}

// A page that keeps every text drawn on it, with where it lies, instead of drawing it: what a
// clip would hide still counts.
class TextRecorder : public QPaintEngine {
public:
    struct Piece {
        QString text;
        QRectF where;
    };

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QRectF local(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        pieces.push_back({item.text(), transform_.mapRect(local)});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<Piece> pieces;

private:
    QTransform transform_;
};

class RecordingPage : public QPaintDevice {
public:
    RecordingPage(QSize size, int dpi) : size_(size), dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return 1 * QPaintDevice::devicePixelRatioFScale();
        default: return QPaintDevice::metric(metric);
        }
    }
    mutable TextRecorder engine;

private:
    QSize size_;
    int dpi_;
};

// The heading of a plan that misses both risks, on A4 at 300 dpi in both orientations: every
// piece of text lies within the printable area, and the heading's words all arrive, in order.
TEST(Export, ThePrintedHeadingWrapsWithinThePage) {
    const QString heading = QString::fromUtf8(
        "Kennlinie des Plans n = 89, c = 2 im Binomialmodell: bei AQL = 1 % ist α = 0,060306245040 "
        "(verlangt höchstens 0,05), bei LQ = 6 % ist β = 0,098030380754 (verlangt höchstens 0,1). "
        "Der Plan verfehlt das Lieferantenrisiko: α = 0,060306245040 > 0,05.");
    for (const QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const QPageLayout layout(QPageSize(QPageSize::A4), orientation, QMarginsF(15, 15, 15, 15));
        const QRect printable = layout.paintRectPixels(300);
        RecordingPage page(printable.size(), 300);
        {
            QPainter painter(&page);
            PaintPrintedPage(painter, QRectF(QPointF(0, 0), printable.size()), heading,
                             [](QPainter& p, const QRectF& area) { p.drawText(area, Qt::AlignCenter, "Bild"); });
        }
        QString words;
        for (const auto& piece : page.engine.pieces) {
            EXPECT_TRUE(QRectF(QPointF(0, 0), printable.size()).contains(piece.where))
                << piece.text.toStdString() << " leaves the page";
            words += piece.text;
        }
        // Lines and runs of other faces come as pieces of their own; the spaces between them go.
        EXPECT_EQ(words.remove(' ').toStdString(), (QString(heading).remove(' ') + "Bild").toStdString());
        EXPECT_GT(page.engine.pieces.size(), 2u) << "the heading is one line";
    }
}

}  // namespace
