#pragma once

#include <QString>

#include "calc/CalculatorPanels.h"
#include "urn/SampleRun.h"

// Modal boxes centred on the screen, captioned with the application's title (its name, set
// at start-up), with one OK button; they return when the user has pressed OK. The text is
// shown as plain text, so whatever the user typed appears exactly as typed.
void ShowMessageBox(const QString& text);  // no icon
void ShowErrorBox(const QString& text);    // error icon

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
