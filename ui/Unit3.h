#pragma once

#include <QWidget>

// The splash window.
class TIntroWin : public QWidget {
    Q_OBJECT

public:
    explicit TIntroWin(QWidget* parent = nullptr);
};
