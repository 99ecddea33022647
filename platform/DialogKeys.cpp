/*
 * Handles a dialog's keys and returns true when a key is consumed. Tab and Shift+Tab cycle the
 * focus through the tab order, Return presses the focused button or else the default one, and
 * Escape presses the cancel button. The focused control takes the arrow and paging keys: a scroll
 * bar scrolls, and a button walks the focus. Letters and digits press the button whose accelerator
 * matches. Any key held with Ctrl passes through unhandled.
 */
#include "platform/DialogKeys.h"

#include "platform/TButton.h"
#include "platform/TScrollBar.h"

#include <algorithm>
#include <optional>

namespace {

// The controls of the form whose key is being handled.
struct Controls {
    // All is searched for focus and for buttons; tabOrder is the cycle that the focus walks.
    std::span<TControl* const> all;
    std::span<TControl* const> tabOrder;

    // The first focused control in all, or nullptr when none is focused.
    TControl* Focused() const {
        const auto at =
            std::find_if(all.begin(), all.end(), [](TControl* c) { return c->Focused(); });
        return at != all.end() ? *at : nullptr;
    }
};

void MoveFocus(const Controls& controls, bool forward) {
    const auto order = controls.tabOrder;
    if (order.empty()) {
        return;
    }
    const auto at = std::find(order.begin(), order.end(), controls.Focused());
    const size_t n = order.size();
    // Without a focused control in the order, forward starts at the first entry and backward at
    // the last.
    size_t next = forward ? 0 : n - 1;
    if (at != order.end()) {
        const size_t i = size_t(at - order.begin());
        // Wraps at both ends: with n = 3, forward from i = 2 gives 0, and backward from i = 0
        // gives (0 + 2) % 3 = 2.
        next = forward ? (i + 1) % n : (i + n - 1) % n;
    }
    order[next]->SetFocus();
}

bool Press(TButton* button) {
    if (button == nullptr) {
        // No button means the key is left unconsumed.
        return false;
    }
    button->Press();
    return true;
}

std::optional<TScrollCode> ScrollKey(uint16_t key) {
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        return TScrollCode::scLineUp;
    case VK_RIGHT:
    case VK_DOWN:
        return TScrollCode::scLineDown;
    case VK_PRIOR:
        return TScrollCode::scPageUp;
    case VK_NEXT:
        return TScrollCode::scPageDown;
    case VK_HOME:
        return TScrollCode::scTop;
    case VK_END:
        return TScrollCode::scBottom;
    default:
        return std::nullopt;
    }
}

bool ScrollBarKey(TScrollBar& bar, uint16_t key) {
    const std::optional<TScrollCode> code = ScrollKey(key);
    if (!code) {
        return false;
    }
    // Each key sends its scroll code followed by scEndScroll, so a single press acts as one
    // complete scroll.
    bar.Scroll(*code, 0);
    bar.Scroll(TScrollCode::scEndScroll, 0);
    return true;
}

// On a button, the arrows walk the focus as Tab does.
bool ButtonKey(const Controls& controls, TButton& button, uint16_t key) {
    switch (key) {
    case VK_SPACE:
        button.Press();
        return true;
    case VK_LEFT:
    case VK_UP:
        MoveFocus(controls, false);
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        MoveFocus(controls, true);
        return true;
    default:
        return false;
    }
}

bool AcceleratorKey(const Controls& controls, uint16_t key) {
    // Only capital letters are tested, since letter key codes are upper case. The first button in
    // all whose accelerator matches wins, and it takes the focus before it is pressed.
    const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (!letterOrDigit) {
        return false;
    }
    for (TControl* c : controls.all) {
        auto* b = ControlAs<TButton>(c);
        if (b != nullptr && b->Accelerator() == char(key)) {
            b->SetFocus();
            b->Press();
            return true;
        }
    }
    return false;
}

bool FocusedControlKey(const Controls& controls, uint16_t key) {
    TControl* focused = controls.Focused();
    // The focused control is asked first, so its keys never reach the accelerator search.
    if (auto* bar = ControlAs<TScrollBar>(focused)) {
        return ScrollBarKey(*bar, key);
    }
    if (auto* button = ControlAs<TButton>(focused)) {
        return ButtonKey(controls, *button, key);
    }
    return false;
}

} // namespace

// Returns the first button for which role holds, such as &TButton::Default, or nullptr when there
// is none.
TButton* DialogKeys::FindButton(std::span<TControl* const> controls,
                                bool (TButton::*role)() const) {
    for (TControl* c : controls) {
        auto* button = ControlAs<TButton>(c);
        if (button != nullptr && (button->*role)()) {
            return button;
        }
    }
    return nullptr;
}

bool DialogKeys::Handle(std::span<TControl* const> all, std::span<TControl* const> tabOrder,
                        uint16_t key, TShiftState shift) {
    if ((shift & ssCtrl) != 0) {
        return false;
    }
    const Controls controls{all, tabOrder};
    switch (key) {
    case VK_TAB:
        MoveFocus(controls, (shift & ssShift) == 0);
        return true;
    case VK_RETURN: {
        auto* focused = ControlAs<TButton>(controls.Focused());
        // With a scroll bar focused, for example, Return presses the default button.
        return Press(focused != nullptr ? focused : FindButton(all, &TButton::Default));
    }
    case VK_ESCAPE:
        return Press(FindButton(all, &TButton::Cancel));
    default:
        break;
    }
    // A key that neither the focused control nor an accelerator takes is returned unhandled.
    return FocusedControlKey(controls, key) || AcceleratorKey(controls, key);
}
