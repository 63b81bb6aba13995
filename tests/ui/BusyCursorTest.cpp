// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <gtest/gtest.h>

#include "ui/common/BusyCursor.h"

namespace {

TEST(BusyCursor, IsAlwaysRestored) {
    {
        BusyCursor busy;
        busy.BeginBusy();
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    BusyCursor busy;
    busy.BeginBusy();
    busy.EndBusy();
    busy.EndBusy();  // one too many leaves nothing to restore
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
