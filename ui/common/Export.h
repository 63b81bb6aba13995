// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QIODevice;
class QImage;
class QPainter;
class QPrinter;
class QWidget;

// Taking the window's pictures and table out of the program. Every file is made in memory,
// written to a temporary file beside it, checked by its size and renamed over the old one only
// then, so a failed write (a full disk) leaves an existing file as it was.

// Paints a picture into the area given, in logical pixels.
using PictureSource = std::function<void(QPainter&, const QRectF&)>;

// The size, in logical pixels, that files, clipboard and paper get the pictures in.
inline constexpr QSizeF kPictureSize(900, 600);

// The picture at twice its logical size, for the clipboard and PNG files.
QImage PictureImage(const PictureSource& paint);

// Writes the picture as PNG, SVG or PDF, by the file's suffix. Empty on success, else the
// message for the user.
QString SavePicture(const QString& path, const PictureSource& paint);

// Writes UTF-8 text. Empty on success, else the message for the user.
QString SaveText(const QString& path, const QString& text);

// The picture on one page, scaled to fit and centred, under its heading, which wraps within the
// page's width.
void PrintPicture(QPrinter& printer, const QString& heading, const PictureSource& paint);
// The same page onto any painter, `page` being the printable area.
void PaintPrintedPage(QPainter& painter, const QRectF& page, const QString& heading, const PictureSource& paint);

// Qt's own save dialog, so that it speaks the program's language on every desktop: starts at
// `fileName` in the home folder and adds the chosen filter's suffix to a name without one.
// Empty when the user cancels.
QString AskSavePath(QWidget* parent, const QString& title, const QString& filters, const QString& fileName);
