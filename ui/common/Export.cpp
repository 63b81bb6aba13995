// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/Export.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <optional>

#include "ui/common/CommonTexts.h"
#include "ui/common/Fonts.h"

namespace {

constexpr qreal kImageScale = 2;

QString NotWritten(const QString& path) { return QString::fromUtf8(common_texts::kNotWritten).arg(path); }

// The whole file is made in memory first; then it goes to a temporary file beside the old one,
// which replaces the old one only when every byte has reached the disk and the file's size says
// so. A full disk shows itself in the write, the flush or the size, and cancels the replacement.
QString WriteVerified(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return NotWritten(path);
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size()) {
        file.cancelWriting();
        return NotWritten(path);
    }
    return file.commit() ? QString() : NotWritten(path);
}

// Renders into memory; nothing when the rendering fails.
std::optional<QByteArray> Rendered(const std::function<bool(QIODevice&)>& write) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !write(buffer)) return std::nullopt;
    buffer.close();
    return bytes;
}

// The picture scaled to fit `page` and centred on it.
void PaintFitted(QPainter& painter, const QRectF& page, const PictureSource& paint) {
    const qreal scale = std::min(page.width() / kPictureSize.width(), page.height() / kPictureSize.height());
    painter.save();
    painter.translate(page.center() - QPointF(kPictureSize.width(), kPictureSize.height()) * scale / 2);
    painter.scale(scale, scale);
    paint(painter, QRectF(QPointF(0, 0), kPictureSize));
    painter.restore();
}

bool WritePng(QIODevice& device, const PictureSource& paint) { return PictureImage(paint).save(&device, "PNG"); }

bool WriteSvg(QIODevice& device, const PictureSource& paint) {
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(kPictureSize.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), kPictureSize));
    svg.setTitle(QString::fromUtf8(common_texts::kPlanWindowTitle));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    paint(painter, QRectF(QPointF(0, 0), kPictureSize));
    return painter.end();
}

bool WritePdf(QIODevice& device, const PictureSource& paint) {
    QPdfWriter pdf(&device);
    pdf.setTitle(QString::fromUtf8(common_texts::kPlanWindowTitle));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    PaintFitted(painter, QRectF(0, 0, pdf.width(), pdf.height()), paint);
    return painter.end();
}

}  // namespace

QImage PictureImage(const PictureSource& paint) {
    QImage image((kPictureSize * kImageScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kImageScale);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(0, 0), kPictureSize));
    return image;
}

QString SavePicture(const QString& path, const PictureSource& paint) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    std::function<bool(QIODevice&)> write;
    if (suffix == "png") write = [&](QIODevice& device) { return WritePng(device, paint); };
    if (suffix == "svg") write = [&](QIODevice& device) { return WriteSvg(device, paint); };
    if (suffix == "pdf") write = [&](QIODevice& device) { return WritePdf(device, paint); };
    if (!write) return NotWritten(path) + ' ' + QString::fromUtf8(common_texts::kUnknownType);
    const std::optional<QByteArray> bytes = Rendered(write);
    return bytes ? WriteVerified(path, *bytes) : NotWritten(path);
}

QString SaveText(const QString& path, const QString& text) { return WriteVerified(path, text.toUtf8()); }

void PrintPicture(QPrinter& printer, const QString& heading, const PictureSource& paint) {
    QPainter painter(&printer);
    // The painter starts at the top left of the printable area.
    PaintPrintedPage(painter, QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()),
                     heading, paint);
}

// The heading wraps at the page's width, at most a third of the page high; the picture takes the
// rest below it.
void PaintPrintedPage(QPainter& painter, const QRectF& page, const QString& heading, const PictureSource& paint) {
    QFont font = Sans(12, true);
    font.setPointSizeF(12);
    painter.setFont(font);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QRectF room(page.topLeft(), QSizeF(page.width(), page.height() / 3));
    const QRectF used = painter.boundingRect(room, flags, heading);
    painter.drawText(room, flags, heading);
    const qreal gap = painter.fontMetrics().height() * 0.5;
    PaintFitted(painter, page.adjusted(0, std::min(used.height(), room.height()) + gap, 0, 0), paint);
}

QString AskSavePath(QWidget* parent, const QString& title, const QString& filters, const QString& fileName) {
    QFileDialog dialog(parent, title, QDir::home().filePath(fileName), filters);
    dialog.setObjectName("Plan_Dateiauswahl");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QFileInfo(fileName).suffix());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.section("*.", 1).section(')', 0, 0));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}
