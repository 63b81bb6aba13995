// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/Export.h"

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

#include "ui/common/CommonTexts.h"
#include "ui/common/Fonts.h"

namespace {

constexpr qreal kImageScale = 2;

QString NotWritten(const QString& path) { return QString::fromUtf8(common_texts::kNotWritten).arg(path); }

// Runs write on a temporary file and puts it in place; false from write drops it.
QString WriteAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) return NotWritten(path);
    return {};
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
    return WriteAtomically(path, write);
}

QString SaveText(const QString& path, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return WriteAtomically(path, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); });
}

void PrintPicture(QPrinter& printer, const QString& heading, const PictureSource& paint) {
    QPainter painter(&printer);
    // The painter starts at the top left of the printable area.
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    QFont font = Sans(12, true);
    font.setPointSizeF(12);
    painter.setFont(font);
    const qreal line = painter.fontMetrics().height() * 1.5;
    painter.drawText(QRectF(page.left(), page.top(), page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, heading);
    PaintFitted(painter, page.adjusted(0, line, 0, 0), paint);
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
