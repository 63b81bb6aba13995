// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/PlanTab.h"

PlanTab::PlanTab(const QLocale& locale, QWidget* parent) : QWidget(parent), locale_(locale) {}

void PlanTab::SetInput(const std::optional<PlanInput>& input) {
    input_ = input;
    due_ = true;
    RefreshIfDue();
}

void PlanTab::SetShown(bool shown) {
    shown_ = shown;
    RefreshIfDue();
}

void PlanTab::PaintPicture(QPainter&, const QRectF&) const {}

void PlanTab::RefreshIfDue() {
    if (!shown_ || !due_) return;
    due_ = false;
    Refresh();
}
