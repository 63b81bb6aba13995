// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/main/Unit1.h"
#include "ui/plan/PlanWindow.h"

// The window "Prüfplan" opened from the binomial panel of page 3, as a user opens it, for the
// tests of its tabs.
class PlanWindowFixture : public ::testing::Test {
protected:
    PlanWindowFixture() {
        form.show();
        form.TabbedNotebook1->setCurrentIndex(2);
        QTest::mouseClick(form.Bin_Kennlinie, Qt::LeftButton);
        window = form.Pruefplan;
        if (window != nullptr) tabs = window->findChild<QTabWidget*>("Plan_Ansichten");
    }

    // The tab of that object name, or none when the window did not open.
    template <class Tab>
    Tab* TabNamed(const char* name) const {
        return window == nullptr ? nullptr : window->findChild<Tab*>(name);
    }

    TForm1 form{QStringLiteral(",")};
    FormPruefplan* window = nullptr;
    QTabWidget* tabs = nullptr;
};
