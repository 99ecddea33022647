#include "platform/fltk/FltkRawInput.h"

#include "platform/fltk/FltkFormWindow.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <vector>

namespace {

// One input event: its raw event type and detail (key code or button), and the server time that
// the raw event and the core event for the same input share.
struct Input {
    int type;
    unsigned detail;
    Time time;
};

struct RawInput {
    bool probed = false;
    int opcode = -1; // the extension's major opcode; -1 where the server has no XInput 2.1
    std::vector<FltkFormWindow*> windows;
    // What one round of the event loop brought: raw events, and the core events that reached one
    // of this program's windows.
    std::vector<Input> raw;
    std::vector<Input> core;
};

RawInput& R() {
    static RawInput r;
    return r;
}

bool Available() {
    RawInput& r = R();
    if (!r.probed) {
        r.probed = true;
        int opcode = 0, event = 0, error = 0;
        int major = 2, minor = 2;
        // Raw events reach every client that selects them, grab or not, from version 2.1 on.
        if (XQueryExtension(fl_display, "XInputExtension", &opcode, &event, &error) &&
            XIQueryVersion(fl_display, &major, &minor) == Success &&
            (major > 2 || (major == 2 && minor >= 1))) {
            r.opcode = opcode;
        }
    }
    return r.opcode >= 0;
}

void SelectRawEvents(bool on) {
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

// The raw event type of a core input event, 0 for other events.
Input CoreInput(const XEvent& e) {
    switch (e.type) {
    case KeyPress:
        return {XI_RawKeyPress, e.xkey.keycode, e.xkey.time};
    case ButtonPress:
        return {XI_RawButtonPress, e.xbutton.button, e.xbutton.time};
    case MotionNotify:
        return {XI_RawMotion, 0, e.xmotion.time};
    default:
        return {0, 0, 0};
    }
}

// Sees every event before FLTK does.
int Watch(void* event, void*) {
    RawInput& r = R();
    XEvent& e = *static_cast<XEvent*>(event);
    const Input core = CoreInput(e);
    if (core.type != 0) {
        r.core.push_back(core);
        return 0;
    }
    if (e.type != GenericEvent || e.xcookie.extension != r.opcode) {
        return 0;
    }
    if (XGetEventData(fl_display, &e.xcookie)) {
        const auto* raw = static_cast<const XIRawEvent*>(e.xcookie.data);
        if (raw->evtype == XI_RawKeyPress || raw->evtype == XI_RawButtonPress ||
            raw->evtype == XI_RawMotion) {
            r.raw.push_back({raw->evtype, unsigned(raw->detail), raw->time});
        }
        XFreeEventData(fl_display, &e.xcookie);
    }
    return 1;
}

FltkFormWindow* Target() {
    for (FltkFormWindow* w : R().windows) {
        if (w->shown() && w->Active()) {
            return w;
        }
    }
    return nullptr;
}

bool ReachedUs(const Input& raw) {
    const std::vector<Input>& core = R().core;
    return std::any_of(core.begin(), core.end(),
                       [&](const Input& c) { return c.type == raw.type && c.time == raw.time; });
}

// Runs when the event loop has handled everything the server sent and is about to wait: by then
// the core event of each input that reached a window of ours has been seen.
void Deliver(void*) {
    RawInput& r = R();
    std::vector<Input> raw;
    raw.swap(r.raw);
    for (const Input& input : raw) {
        FltkFormWindow* target = Target();
        if (target == nullptr) {
            break;
        }
        if (ReachedUs(input)) {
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
    r.core.clear();
}

} // namespace

void FltkWatchRawInput(FltkFormWindow* window) {
    RawInput& r = R();
    if (!Available() || std::find(r.windows.begin(), r.windows.end(), window) != r.windows.end()) {
        return;
    }
    if (r.windows.empty()) {
        Fl::add_system_handler(Watch, nullptr);
        Fl::add_check(Deliver);
        SelectRawEvents(true);
    }
    r.windows.push_back(window);
}

void FltkForgetRawInput(FltkFormWindow* window) {
    RawInput& r = R();
    const auto it = std::find(r.windows.begin(), r.windows.end(), window);
    if (it == r.windows.end()) {
        return;
    }
    r.windows.erase(it);
    if (r.windows.empty()) {
        SelectRawEvents(false);
        Fl::remove_check(Deliver);
        Fl::remove_system_handler(Watch);
        r.raw.clear();
        r.core.clear();
    }
}
