// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <Qt>

class QFont;
class QLabel;
class QWidget;

// A label named `name` (its object name too) showing `text` from the top of `area`, left
// aligned unless told otherwise. A text wider than the area in our faces widens the label
// to the text, as a self-sizing label does: a text is never cut off.
QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, const QRect& area, const QFont& font,
                   Qt::Alignment horizontal = Qt::AlignLeft);

// A picture control named `name`: the image drawn unscaled from the top-left corner of
// `area`, cut off at its edges.
QLabel* PlacePicture(QWidget* parent, const char* name, const QImage& image, const QRect& area);
