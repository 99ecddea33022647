/*
 * Watch selects XInput 2 raw key, button and motion events on the root window and installs a
 * system handler and an idle check when the first target arrives; Forget removes all of them when
 * the last target leaves. During one round of the event loop, Intercept records the core presses
 * and moves that reach this program's windows in core_ and collects the raw events in raw_.
 * Deliver then gives each raw event that matches no core event to the first target that takes raw
 * input, and clears both lists. Available asks the server about the extension only once.
 */
#include "platform/fltk/FltkRawInput.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/extensions/XInput2.h>

#include <algorithm>

namespace {

void SelectRawEvents(bool on) {
    // The mask covers every XI event type; with on false every bit stays zero, and that removes
    // the raw selection for the master devices.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (on) {
        XISetMask(bits, XI_RawKeyPress);
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawMotion);
    }
    XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
    XISelectEvents(fl_display, RootWindow(fl_display, fl_screen), &mask, 1);
    XFlush(fl_display);
}

} // namespace

bool FltkRawInput::Available() {
    if (!probed_) {
        probed_ = true;
        int opcode = 0, event = 0, error = 0;
        // On input these hold the version the client supports; the server writes back the version
        // it offers.
        int major = 2, minor = 2;
        // Raw events reach every client that selects them, grab or not, from version 2.1 on.
        if (XQueryExtension(fl_display, "XInputExtension", &opcode, &event, &error) &&
            XIQueryVersion(fl_display, &major, &minor) == Success &&
            (major > 2 || (major == 2 && minor >= 1))) {
            // Otherwise opcode_ stays -1, Available returns false, and Watch does nothing.
            opcode_ = opcode;
        }
    }
    return opcode_ >= 0;
}

// Sees every event before FLTK does: notes the core input events and takes the raw ones.
int FltkRawInput::Intercept(void* event, void* data) {
    auto* r = static_cast<FltkRawInput*>(data);
    XEvent& e = *static_cast<XEvent*>(event);
    switch (e.type) {
    case KeyPress:
        r->core_.push_back({XI_RawKeyPress, e.xkey.keycode, e.xkey.time});
        // Returning 0 lets FLTK handle the core event as usual.
        return 0;
    case ButtonPress:
        r->core_.push_back({XI_RawButtonPress, e.xbutton.button, e.xbutton.time});
        return 0;
    case MotionNotify:
        r->core_.push_back({XI_RawMotion, 0, e.xmotion.time});
        return 0;
    default:
        break;
    }
    if (e.type != GenericEvent || e.xcookie.extension != r->opcode_) {
        return 0;
    }
    if (XGetEventData(fl_display, &e.xcookie)) {
        const auto* raw = static_cast<const XIRawEvent*>(e.xcookie.data);
        if (raw->evtype == XI_RawKeyPress || raw->evtype == XI_RawButtonPress ||
            raw->evtype == XI_RawMotion) {
            r->raw_.push_back({raw->evtype, unsigned(raw->detail), raw->time});
        }
        XFreeEventData(fl_display, &e.xcookie);
    }
    // Returning 1 keeps every GenericEvent of this extension from FLTK, including types that are
    // not recorded.
    return 1;
}

FltkRawInputTarget* FltkRawInput::Target() const {
    for (FltkRawInputTarget* t : targets_) {
        if (t->TakesRawInput()) {
            return t;
        }
    }
    return nullptr;
}

bool FltkRawInput::ReachedUs(const Input& raw) const {
    return std::any_of(core_.begin(), core_.end(),
                       [&](const Input& c) { return c.type == raw.type && c.time == raw.time; });
}

// Runs when the event loop has handled everything the server sent and is about to wait: by then
// the core event of each input that reached a window of ours has been seen.
void FltkRawInput::Deliver(void* data) {
    auto* r = static_cast<FltkRawInput*>(data);
    std::vector<Input> raw;
    raw.swap(r->raw_);
    for (const Input& input : raw) {
        // The target is looked up again for each event, because a send may change which window
        // takes raw input. With no target, the rest of this round's raw events are dropped.
        FltkRawInputTarget* target = r->Target();
        if (target == nullptr) {
            break;
        }
        // For example, a raw key press at server time 5000 that matches a core KeyPress at 5000
        // already reached our window, so it is not sent again.
        if (r->ReachedUs(input)) {
            continue;
        }
        switch (input.type) {
        case XI_RawKeyPress:
            target->SendRawKey(input.detail);
            break;
        case XI_RawButtonPress:
            target->SendRawButton(input.detail);
            break;
        default:
            target->SendRawMove();
            break;
        }
    }
    r->core_.clear();
}

void FltkRawInput::Watch(FltkRawInputTarget* target) {
    // A duplicate target, or a server without XInput 2.1, leaves everything as it was.
    if (!Available() || std::find(targets_.begin(), targets_.end(), target) != targets_.end()) {
        return;
    }
    if (targets_.empty()) {
        Fl::add_system_handler(Intercept, this);
        Fl::add_check(Deliver, this);
        SelectRawEvents(true);
    }
    targets_.push_back(target);
}

void FltkRawInput::Forget(FltkRawInputTarget* target) {
    const auto it = std::find(targets_.begin(), targets_.end(), target);
    if (it == targets_.end()) {
        return;
    }
    targets_.erase(it);
    if (targets_.empty()) {
        SelectRawEvents(false);
        Fl::remove_check(Deliver, this);
        Fl::remove_system_handler(Intercept);
        raw_.clear();
        core_.clear();
    }
}
