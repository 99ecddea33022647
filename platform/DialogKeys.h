#pragma once

#include "platform/Types.h"
#include "platform/VirtualKeys.h"

#include <cstdint>
#include <span>

class TButton;
class TControl;

// The keyboard interface of a form with controls, for window systems without a dialog manager of
// their own: Tab and Shift+Tab walk the tab order, Enter presses the focused button or else the
// default one, Escape the cancel button, a caption's accelerator letter its button, and the
// arrows, Page Up/Down, Home and End move a focused scroll bar.
namespace DialogKeys {

// Handles key, pressed with shift held, among a form's controls (in creation order; those that
// take the focus in tab order); false when it is no dialog key.
bool Handle(std::span<TControl* const> controls, std::span<TControl* const> tabOrder, uint16_t key,
            TShiftState shift);

// The first of controls that is a button in role (TButton::Default or TButton::Cancel); nullptr
// when there is none.
TButton* FindButton(std::span<TControl* const> controls, bool (TButton::*role)() const);

} // namespace DialogKeys
