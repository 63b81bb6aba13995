#pragma once

#include "busy/BusyFeedback.h"

// The hourglass over all of the program's windows while a large sample is drawn or a
// calculation works. Whatever ends the work early, the normal cursor is back when this
// object goes out of scope.
class BusyCursor : public BusyFeedback {
public:
    BusyCursor() = default;
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() override;

    void BeginBusy() override;
    void EndBusy() override;

private:
    int depth_ = 0;
};
