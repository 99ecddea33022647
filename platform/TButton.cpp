/*
 * Runs a button's click handler, either directly or with what escapes it sent to the form's
 * report.
 */
#include "platform/TButton.h"

#include "platform/TEventReport.h"

void TButton::Click() {
    if (OnClick) {
        OnClick(this);
    }
}

void TButton::Press() {
    Guarded(Report(), [this] { Click(); });
}
