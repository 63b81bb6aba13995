// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;

// The splash window: borderless, centred on the desktop, the program picture with the
// program's name, version, rights notice and contact line. It reacts to nothing.
class TIntroWin : public QWidget {
    Q_OBJECT

public:
    explicit TIntroWin(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
};
