// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "ui/common/Table.h"
#include "ui/plan/PlanInput.h"

class QPainter;

// A view of the window "Prüfplan" beside its own two, as a tab of its own. The window hands
// every tab the checked plan and its locale, and tells it when it is shown; a tab computes only
// while shown (Refresh), so that tabs out of sight cost nothing while the user types. While a
// tab is shown the window's buttons take its picture and table, when it has them.
class PlanTab : public QWidget {
    Q_OBJECT

public:
    PlanTab(const QLocale& locale, QWidget* parent);

    // The tab bar's text.
    virtual QString Title() const = 0;

    // From the window: the plan after every change of its fields, none while a field has a fault.
    void SetInput(const std::optional<PlanInput>& input);
    // From the window: whether this tab is the one in front.
    void SetShown(bool shown);

    const std::optional<PlanInput>& Input() const { return input_; }
    // Every number the tab writes goes through the window's locale.
    const QLocale& Locale() const { return locale_; }
    bool IsShown() const { return shown_; }

    // What the window's buttons take while this tab is shown. Without a picture the picture
    // buttons wait; without a table the table buttons take the window's table of values.
    virtual bool HasPicture() const { return false; }
    // In logical pixels, into an area of kPictureSize (ui/common/Export.h).
    virtual void PaintPicture(QPainter& painter, const QRectF& area) const;
    // The line printed above the picture.
    virtual QString PrintHeading() const { return {}; }
    virtual std::optional<TableContents> Table() const { return std::nullopt; }

signals:
    // The picture or table the tab offers has changed; the window sets its buttons anew.
    void contentsChanged();
    // The tab offers a plan: the window writes n and c into its fields.
    void planChosen(std::int64_t n, std::int64_t c);

protected:
    // Computes what the tab shows from Input(), which may be empty. Called while the tab is
    // shown, whenever the input has changed since the last call.
    virtual void Refresh() = 0;

private:
    void RefreshIfDue();

    QLocale locale_;
    std::optional<PlanInput> input_;
    bool shown_ = false;
    bool due_ = true;  // the input has changed since the last Refresh
};

// How the registration list (ui/plan/PlanTabs.cpp) makes a tab.
using PlanTabMaker = PlanTab* (*)(const QLocale& locale, QWidget* parent);

template <class Tab>
PlanTab* MakePlanTab(const QLocale& locale, QWidget* parent) {
    return new Tab(locale, parent);
}
