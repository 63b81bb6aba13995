// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/plan/PlanTab.h"

class SeriesView;

// The view "Stichprobenserie" as a tab of the plan window: its n and c follow the plan fields
// whenever they hold a valid plan. The view has its own buttons for its pictures and table.
class SeriesTab : public PlanTab {
    Q_OBJECT

public:
    SeriesTab(const QLocale& locale, QWidget* parent);

    QString Title() const override;

protected:
    void Refresh() override;

private:
    SeriesView* view_;
};
