// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStyle>

// How the tabs "Normplan" and "Losfolge" lay out a control: its caption in the grid cell before
// it, the caption its buddy and, without the colon, its name for a screen reader.
template <class Control>
Control* PlaceCaptioned(QGridLayout* grid, int row, int column, Control* control, const char* name,
                        const char* caption) {
    control->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(QString::fromUtf8(caption));
    label->setBuddy(control);
    control->setAccessibleName(QString::fromUtf8(caption).remove(QLatin1Char(':')));
    grid->addWidget(label, row, column);
    grid->addWidget(control, row, column + 1);
    return control;
}

// Makes a line edit at least wide enough for `longest`: the text's advance, the edit's inner
// margin of 2 on each side (fixed in Qt), its frame and room for the cursor.
inline void FitTo(QLineEdit* field, const QString& longest) {
    constexpr int kInnerMargin = 2, kCursorRoom = 2;
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(longest) + 2 * (kInnerMargin + frame) + kCursorRoom);
}
