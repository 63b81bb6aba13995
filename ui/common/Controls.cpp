// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/Controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <algorithm>

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, const QRect& area, const QFont& font,
                   Qt::Alignment horizontal) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    label->setGeometry(area.x(), area.y(), std::max(area.width(), textWidth), area.height());
    return label;
}

QLabel* PlacePicture(QWidget* parent, const char* name, const QImage& image, const QRect& area) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(QPixmap::fromImage(image));
    picture->setGeometry(area);
    return picture;
}
