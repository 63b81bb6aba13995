// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabWidget>

// The views' tabs beside them, one under the other, their names written across: every name
// stands whole at the window's first size, where in a row above the views the later ones would
// scroll out of sight.
class SideTabs : public QTabWidget {
    Q_OBJECT

public:
    explicit SideTabs(QWidget* parent = nullptr);
};
