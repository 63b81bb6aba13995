#include "ui/Unit3.h"

TIntroWin::TIntroWin(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("IntroWin");
    setFixedSize(384, 409);
}
