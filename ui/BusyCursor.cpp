#include "ui/BusyCursor.h"

#include <QApplication>

BusyCursor::~BusyCursor() {
    while (depth_ > 0) EndBusy();
}

void BusyCursor::BeginBusy() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++depth_;
}

void BusyCursor::EndBusy() {
    if (depth_ == 0) return;
    QApplication::restoreOverrideCursor();
    --depth_;
}
