// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/Unit3.h"

#include <QLabel>

#include "ui/common/Accessibility.h"
#include "ui/common/Assets.h"
#include "ui/common/Controls.h"
#include "ui/common/Fonts.h"
#include "ui/common/WindowFrame.h"
#include "ui/main/ProgramTexts.h"

namespace {
constexpr QSize kClientSize(384, 409);
}

TIntroWin::TIntroWin(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("IntroWin");
    setFixedSize(kClientSize);
    SetButtonFaceBackground(*this);
    setFont(Sans(11));

    Image1 = PlacePicture(this, "Image1", ProgramPicture(), {40, 72, 297, 281});
    DescribeProgramPicture(*Image1);
    Label1 = PlaceLabel(this, "Label1", kVersionText, {288, 48, 78, 16}, Sans(13, true));
    // The lines whose boxes are centred in the window are centred in their boxes.
    Label2 = PlaceLabel(this, "Label2", QString::fromUtf8(kProgramCaption), {32, 16, 316, 20}, Sans(16, true),
                        Qt::AlignHCenter);
    Label3 =
        PlaceLabel(this, "Label3", RightsWithAuthor(), {96, 362, 190, 15}, UiFont({Face::Serif, 13}), Qt::AlignHCenter);
    Label4 = PlaceLabel(this, "Label4", ContactLine(), {7, 388, 365, 13}, font(), Qt::AlignHCenter);
    CentreOnDesktop(*this);
}
