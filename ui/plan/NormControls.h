// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QString>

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
