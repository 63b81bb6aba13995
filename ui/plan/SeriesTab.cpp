// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/SeriesTab.h"

#include <QVBoxLayout>

#include "ui/series/SeriesTexts.h"
#include "ui/series/SeriesView.h"

SeriesTab::SeriesTab(const QLocale& locale, QWidget* parent) : PlanTab(locale, parent), view_(new SeriesView(locale)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

QString SeriesTab::Title() const { return QString::fromUtf8(series_texts::kViewTitle); }

void SeriesTab::Refresh() {
    if (Input()) view_->SetPlan(Input()->plan.n, Input()->plan.c);
}
