// The headless backend: no display, a bitmap as the screen, and a queue of events that the tests
// fill. It runs the real forms and the real entry point, so whole runs can be tested.
#include "platform/headless/Headless.h"

#include "platform/Backend.h"
#include "platform/NativeDeleter.h"
#include "platform/Startup.h"
#include "platform/TApplication.h"
#include "platform/TButton.h"
#include "platform/TForm.h"
#include "platform/TScrollBar.h"
#include "platform/TTimer.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <variant>

// Per-form backend state. invalid collects what needs painting: PaintEvent grows it,
// InvalidateForm sets it to the whole client area, and DeliverPaint empties it. parent is the host
// window's id, where 0 is the root window, and is read only when parented is set.
struct TFormNative {
    size_t recordIndex = 0;
    bool paintPending = false;
    TRect invalid;
    bool parented = false;
    uint64_t parent = 0;
};

// Index of this control's entry in record.controls, taken at creation so ShowControlChange updates
// the same ControlState later.
struct TControlNative {
    size_t recordIndex = 0;
};

// Timers and the application need no backend data; enabled timers are tracked by pointer in
// Machine::timers instead.
struct TTimerNative {};
struct TApplicationNative {};
// Owns a block lent by LendPixels; it is freed when the native pointer that holds it is released.
struct TPixelsNative {
    std::unique_ptr<uint32_t[]> pixels;
};

// Explicit instantiations, so the deleters are compiled here, where each native type is complete.
template struct TNativeDeleter<TApplicationNative>;
template struct TNativeDeleter<TFormNative>;
template struct TNativeDeleter<TControlNative>;
template struct TNativeDeleter<TTimerNative>;
template struct TNativeDeleter<TPixelsNative>;

namespace {

// One struct per kind of queued event; each becomes an alternative of Event and is handled by the
// matching Deliverer overload.
struct KeyEvent {
    uint16_t key;
    TShiftState shift;
};
struct ClickEvent {
    std::string control;
};
struct ScrollEvent {
    std::string control;
    TScrollCode code;
    int32_t pos;
};
struct MouseDownEvent {
    TMouseButton button;
    int32_t x, y;
};
struct MouseMoveEvent {
    int32_t x, y;
};
// result belongs to the test; it is written after the form handles the message, and skipped when
// null.
struct MessageEvent {
    TMessage m;
    TLResult* result;
};
// Only widens the form's invalid area when delivered; the paint itself is chosen later by
// DeliverNext.
struct PaintEvent {
    TRect invalid;
};
struct TickEvent {};
struct CallEvent {
    std::function<void()> fn;
};
// The new size of host id; its top-left corner is kept.
struct HostResizeEvent {
    uint64_t id;
    int32_t width, height;
};
struct HostDestroyEvent {
    uint64_t id;
};
struct EndRequestEvent {};
struct CloseBoxEvent {};

// The message Windows sends for the press: the wheel's carries the pointer on the screen, the
// buttons' in the window.
TMessage ButtonMessage(const MouseDownEvent& e, const TForm& form) {
    // Example: a press at (130, 90) on a form at Left 100, Top 50 gives client (30, 40) for
    // buttons; the wheel message keeps (130, 90).
    const TLParam screen = PointParam(e.x, e.y);
    const TLParam client = PointParam(e.x - form.Left(), e.y - form.Top());
    switch (e.button) {
    case TMouseButton::mbLeft:
        return TMessage{WM_LBUTTONDOWN, 0, client, 0};
    case TMouseButton::mbRight:
        return TMessage{WM_RBUTTONDOWN, 0, client, 0};
    case TMouseButton::mbMiddle:
        return TMessage{WM_MBUTTONDOWN, 0, client, 0};
    case TMouseButton::mbExtra1:
        return TMessage{WM_XBUTTONDOWN, XButtonParam(XBUTTON1, 0), client, 0};
    case TMouseButton::mbExtra2:
        return TMessage{WM_XBUTTONDOWN, XButtonParam(XBUTTON2, 0), client, 0};
    case TMouseButton::mbWheel:
        // mbWheel, and any value the switch does not list, falls out to the wheel message below:
        // one step with a negative delta.
        break;
    }
    return TMessage{WM_MOUSEWHEEL, WheelParam(-WHEEL_DELTA, 0), screen, 0};
}

using Event = std::variant<KeyEvent, ClickEvent, ScrollEvent, MouseDownEvent, MouseMoveEvent,
                           MessageEvent, PaintEvent, TickEvent, CallEvent, HostResizeEvent,
                           HostDestroyEvent, EndRequestEvent, CloseBoxEvent>;

// The whole simulated system, one static instance shared by the test side and the Backend
// functions. Reset reinitialises most fields, but forms and timers are kept in step only by the
// window and timer calls.
struct Machine {
    TBitmap screen;
    TPoint cursor;
    std::set<std::string> guards;
    bool failNextGuard = false;
    std::vector<std::string> foreignWindows;
    std::vector<std::pair<uint64_t, TRect>> hostWindows; // besides the root window
    std::deque<Event> queue;
    headless::Record record;
    std::vector<TForm*> forms;   // live forms
    std::vector<TTimer*> timers; // enabled timers
    // Set only while DeliverPaint runs, so that Present and the background erase clip to the
    // invalid area; at other times they use the whole client area.
    TForm* painting = nullptr;
    TRect paintClip;
    // Set only around the delivery of a KeyEvent, so KeyboardShiftState reports that key's
    // modifiers and 0 at any other time.
    TShiftState keyShift = 0; // modifiers of the key being delivered
    int32_t ppi = 96;
    // Each points at the open flag of a ShowBox call still on the stack; CloseLastBox clears the
    // flag of the innermost box.
    std::vector<bool*> openBoxes; // the boxes that run their loops, the last opened last
    // LendPixels lends when a raster asks for at least this many pixels.
    size_t lendFrom = SIZE_MAX;   // the least raster that gets the backend's pixels
};

// A function-local static is built on first use, so it exists before any test or form reaches it.
Machine& M() {
    static Machine machine;
    return machine;
}

// Needs a form whose native part exists; recordIndex selects its entry in record.windows.
headless::WindowState& State(const TForm* form) {
    return M().record.windows[form->Native()->recordIndex];
}

// The client area is taken as the form's full width and height, with the origin at (0, 0).
TRect ClientRect(const TForm* form) {
    return TRect::OfSize(form->Width(), form->Height());
}

TRect ScreenRect() {
    return TRect::OfSize(M().screen.Width(), M().screen.Height());
}

// Where the host window id lies on the screen; nothing when there is no such window.
std::optional<TRect> HostRect(uint64_t id) {
    if (id == 0) {
        return ScreenRect();
    }
    for (const auto& [hostId, rect] : M().hostWindows) {
        if (hostId == id) {
            return rect;
        }
    }
    return std::nullopt;
}

// A window's size as a form hears it: its sides, beyond the 32-bit range cut to the range.
TPoint SizeOf(const TRect& r) {
    const TRect size = TRect::OfSize(r.Width(), r.Height());
    return TPoint{size.Right, size.Bottom};
}

// Where the form's client area begins on the screen, and the part of the screen that it reaches:
// its own window's, or its host window's.
struct Placement {
    int64_t left, top;
    TRect reach;
};

// A parented form draws from its host's top-left corner and reaches the whole host rectangle
// clipped to the screen, whatever its own size. A vanished host gives an empty reach, so nothing
// is drawn. Example: an own window at (-20, 10) of 100×50 on an 800×600 screen reaches (0,
// 10)-(80, 60).
Placement PlacementOf(const TForm* form) {
    const TFormNative* n = form->Native();
    if (n->parented) {
        const std::optional<TRect> host = HostRect(n->parent);
        if (!host) {
            return Placement{0, 0, TRect{}};
        }
        return Placement{host->Left, host->Top, host->Intersected(ScreenRect())};
    }
    const int64_t left = form->Left(), top = form->Top();
    return Placement{left, top, ClientRect(form).Translated(left, top).Intersected(ScreenRect())};
}

// The part of clip, in the form's client coordinates, that the form's window shows on the screen,
// in screen coordinates.
TRect OnScreen(const Placement& p, const TRect& clip) {
    // Example: clip (10, 10)-(40, 40) with the client area at (100, 50) becomes (110, 60)-(140,
    // 90), then is cut to the reach.
    return clip.Translated(p.left, p.top).Intersected(p.reach);
}

// True once PostHostDestroy has removed the host that a parented form is shown in.
bool HostGone(const TForm* form) {
    return form->Native()->parented && !HostRect(form->Native()->parent);
}

// Only the visible main form, with its host still present, receives events. A null result makes
// DeliverNext report nothing, which is how hiding the main form or destroying its host ends a
// loop.
TForm* Target() {
    TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
    return main != nullptr && main->Visible() && !HostGone(main) ? main : nullptr;
}

void Deliver(TForm* form, TMessage m) {
    form->Receive(m);
}

// The first control of that name; null when there is none, and click and scroll events then do
// nothing.
TControl* FindControl(const TForm* form, const std::string& name) {
    for (TControl* c : form->Controls()) {
        if (c->Name == name) {
            return c;
        }
    }
    return nullptr;
}

// The flag and the invalid area are cleared before the messages go out, so an invalidation made by
// the handlers marks a fresh paint for a later turn. The erase comes before the paint, as a
// message loop sends them.
void DeliverPaint(TForm* form) {
    TFormNative* n = form->Native();
    n->paintPending = false;
    M().painting = form;
    M().paintClip = n->invalid.Intersected(ClientRect(form));
    n->invalid = TRect{};
    ++M().record.paints;
    Deliver(form, TMessage{WM_ERASEBKGND, 0, 0, 0});
    Deliver(form, TMessage{WM_PAINT, 0, 0, 0});
    M().painting = nullptr;
}

// Works on a copy, because Tick may enable or disable timers and RestartTimer then edits
// M().timers. A tick is counted only when at least one timer is enabled.
void DeliverTick() {
    const auto timers = M().timers;
    if (!timers.empty()) {
        ++M().record.ticksDelivered;
    }
    for (TTimer* t : timers) {
        t->Tick();
    }
}

// Closes the box that was opened last.
void CloseLastBox() {
    // Does nothing when no box is open; otherwise the innermost ShowBox loop ends after its
    // current delivery.
    if (!M().openBoxes.empty()) {
        *M().openBoxes.back() = false;
        M().openBoxes.pop_back();
    }
}

// Turns each queued event into calls on the target form, which is always the main form.
struct Deliverer {
    TForm* form;
    // Input in a host's window goes to the host; while a box is open, to the box.
    bool InputIsTheHosts() const { return form->Native()->parented || !M().openBoxes.empty(); }
    void operator()(const KeyEvent& e) {
        if (InputIsTheHosts()) {
            return;
        }
        // Alt chooses WM_SYSKEYDOWN; other modifiers reach the form only through
        // KeyboardShiftState.
        M().keyShift = e.shift;
        Deliver(form, TMessage{(e.shift & ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN, e.key, 0, 0});
        M().keyShift = 0;
    }
    void operator()(const ClickEvent& e) {
        if (InputIsTheHosts()) {
            return;
        }
        TControl* control = FindControl(form, e.control);
        if (control == nullptr) {
            return;
        }
        // The control takes focus first; only a button is then pressed, so any other control just
        // gains focus.
        control->SetFocus();
        if (auto* button = ControlAs<TButton>(control)) {
            button->Press();
        }
    }
    void operator()(const ScrollEvent& e) {
        if (InputIsTheHosts()) {
            return;
        }
        // Only a control of that name that is a scroll bar is worked. It is focused before Scroll,
        // so it holds the focus when its handlers run.
        if (auto* bar = ControlAs<TScrollBar>(FindControl(form, e.control))) {
            bar->SetFocus();
            bar->Scroll(e.code, e.pos);
        }
    }
    void operator()(const MouseDownEvent& e) {
        if (InputIsTheHosts()) {
            return;
        }
        Deliver(form, ButtonMessage(e, *form));
    }
    void operator()(const MouseMoveEvent& e) {
        // The cursor moves even when the input is the host's or a box's, so GetCursorPos follows
        // the test.
        M().cursor = TPoint{e.x, e.y};
        if (InputIsTheHosts()) {
            return;
        }
        Deliver(form,
                TMessage{WM_MOUSEMOVE, 0, PointParam(e.x - form->Left(), e.y - form->Top()), 0});
    }
    void operator()(const MessageEvent& e) {
        // So is the focus: a host's window never activates the form.
        if (e.m.Msg == WM_ACTIVATE && InputIsTheHosts()) {
            return;
        }
        // Raw messages other than WM_ACTIVATE reach the form even in a host or under a box. The
        // copy carries the form's Result back to the test.
        TMessage m = e.m;
        form->Receive(m);
        if (e.result != nullptr) {
            *e.result = m.Result;
        }
    }
    // Only marks the paint; DeliverNext delivers it when the queue empties or a call comes next.
    void operator()(const PaintEvent& e) {
        TFormNative* n = form->Native();
        n->invalid = n->invalid.United(e.invalid);
        n->paintPending = true;
    }
    void operator()(const TickEvent&) { DeliverTick(); }
    void operator()(const CallEvent& e) { e.fn(); }
    // Noted only: the form hears of the last size before the loop delivers anything else.
    void operator()(const HostResizeEvent& e) {
        for (auto& [id, rect] : M().hostWindows) {
            if (id == e.id) {
                // Example: a host at (100, 50)-(500, 350) resized to 200×100 becomes (100,
                // 50)-(300, 150). Every entry with that id is updated.
                rect = TRect::OfSize(e.width, e.height).Translated(rect.Left, rect.Top);
                if (form->Native()->parented && form->Native()->parent == e.id) {
                    // Only noted; DeliverSize reports it once the burst of host events ends.
                    form->NoteParentSize(SizeOf(rect));
                }
            }
        }
    }
    void operator()(const HostDestroyEvent& e) {
        auto& hosts = M().hostWindows;
        // Once the host is removed, HostRect no longer finds it. Target then drops a form shown in
        // it and the loop ends, while other forms are untouched.
        hosts.erase(std::remove_if(hosts.begin(), hosts.end(),
                                   [&](const auto& host) { return host.first == e.id; }),
                    hosts.end());
    }
    // The end request goes to the application, like a signal would.
    void operator()(const EndRequestEvent&) { Application->EndRequested(); }
    void operator()(const CloseBoxEvent&) { CloseLastBox(); }
};

// A call looks at the screen as the user sees it. A tick gets its paint from the application
// (TApplication::PrepareTick).
bool WaitsForPaint(const Event& e) {
    // Only a call lets a pending paint go first; any other event is delivered before the paint.
    return std::holds_alternative<CallEvent>(e);
}

// What the owner of a host window does to it; a burst of these comes in as one.
bool IsHostWindowEvent(const Event& e) {
    return std::holds_alternative<HostResizeEvent>(e) ||
           std::holds_alternative<HostDestroyEvent>(e);
}

void DeliverSize(TForm* form) {
    // SettleParentSize gives a size only when one is pending; only such a size is recorded.
    if (const std::optional<TPoint> size = form->SettleParentSize()) {
        M().record.hostSizes.push_back(*size);
    }
}

bool QueueHolds(bool (*kind)(const Event&)) {
    return std::any_of(M().queue.begin(), M().queue.end(), kind);
}

bool IsCloseBox(const Event& e) {
    return std::holds_alternative<CloseBoxEvent>(e);
}

// Hands out the next thing the loop delivers to the main window; false when there is nothing left
// to deliver, or no window to deliver it to.
bool DeliverNext() {
    Machine& m = M();
    TForm* form = Target();
    if (form == nullptr) {
        return false;
    }
    if (form->ParentSizePending() && (m.queue.empty() || !IsHostWindowEvent(m.queue.front()))) {
        DeliverSize(form);
        return true;
    }
    const bool paintPending = form->Native()->paintPending;
    if (paintPending && (m.queue.empty() || WaitsForPaint(m.queue.front()))) {
        DeliverPaint(form);
        return true;
    }
    if (m.queue.empty()) {
        return false;
    }
    // The event leaves the queue before it is handled. A handler may open a box whose loop calls
    // DeliverNext again, or push a mouse move to the front, and neither must meet this event
    // again.
    Event e = std::move(m.queue.front());
    m.queue.pop_front();
    std::visit(Deliverer{form}, e);
    return true;
}

} // namespace

// ---- test side ----

void headless::Reset(int32_t w, int32_t h) {
    // Forms, timers and the paint state are left as they are. Reset restores the pixel density,
    // the cursor and the lending threshold.
    Machine& m = M();
    m.lendFrom = SIZE_MAX;
    m.screen.SetSize(0, 0);
    m.screen.SetSize(w, h);
    m.screen.Fill(0x00FF00FF);
    m.cursor = TPoint{};
    m.guards.clear();
    m.failNextGuard = false;
    m.foreignWindows.clear();
    m.hostWindows.clear();
    m.queue.clear();
    m.record = Record{};
    m.ppi = 96;
    m.openBoxes.clear();
}

void headless::LendPixelsFrom(size_t count) {
    M().lendFrom = count;
}

void headless::SetPixelsPerInch(int32_t ppi) {
    M().ppi = ppi;
}

void headless::SetCursorPos(int32_t x, int32_t y) {
    M().cursor = TPoint{x, y};
}
void headless::AddForeignWindow(const std::string& c) {
    M().foreignWindows.push_back(c);
}
void headless::AddHostWindow(uint64_t id, const TRect& onScreen) {
    M().hostWindows.emplace_back(id, onScreen);
}
void headless::PostHostResize(uint64_t id, int32_t width, int32_t height) {
    M().queue.push_back(HostResizeEvent{id, width, height});
}
void headless::PostHostDestroy(uint64_t id) {
    M().queue.push_back(HostDestroyEvent{id});
}
void headless::PostEndRequest() {
    M().queue.push_back(EndRequestEvent{});
}
void headless::PostCloseBox() {
    M().queue.push_back(CloseBoxEvent{});
}
void headless::HoldGuard(const std::string& name) {
    M().guards.insert(name);
}
void headless::FailNextGuard() {
    M().failNextGuard = true;
}
void headless::PostKey(uint16_t key, TShiftState shift) {
    M().queue.push_back(KeyEvent{key, shift});
}
void headless::PostClick(const std::string& control) {
    M().queue.push_back(ClickEvent{control});
}
void headless::PostScroll(const std::string& control, TScrollCode code, int32_t pos) {
    M().queue.push_back(ScrollEvent{control, code, pos});
}
void headless::PostMouseDown(TMouseButton b, int32_t x, int32_t y) {
    M().queue.push_back(MouseDownEvent{b, x, y});
}
void headless::PostMouseMove(int32_t x, int32_t y) {
    M().queue.push_back(MouseMoveEvent{x, y});
}
void headless::PostActivate(TWParam wParam) {
    PostMessage(WM_ACTIVATE, wParam, 0);
}
void headless::PostMessage(uint32_t msg, TWParam w, TLParam l, TLResult* result) {
    M().queue.push_back(MessageEvent{TMessage{msg, w, l, 0}, result});
}
void headless::PostPaint(const TRect& invalid) {
    M().queue.push_back(PaintEvent{invalid});
}
void headless::PostTick() {
    M().queue.push_back(TickEvent{});
}
void headless::PostCall(std::function<void()> fn) {
    M().queue.push_back(CallEvent{std::move(fn)});
}
const TBitmap& headless::Screen() {
    return M().screen;
}
const headless::Record& headless::Recorded() {
    return M().record;
}

// Searches from the end, so the last created control of that name wins, for instance when a form
// is made twice. The empty static default stands for none.
const headless::ControlState& headless::Control(const std::string& name) {
    const auto& controls = M().record.controls;
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        if (it->name == name) {
            return *it;
        }
    }
    static const ControlState none;
    return none;
}

// The copies give argv writable strings that outlive the call. argv ends with a null pointer,
// which argc does not count.
int headless::RunProgram(const std::vector<std::string>& args, int (*entry)()) {
    std::vector<std::string> strings = args;
    std::vector<char*> argv;
    for (std::string& arg : strings) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return StartProgram(int(args.size()), argv.data(), entry);
}

// ---- The program and the system ----

Backend::GuardResult Backend::CreateGuard(const char* name) {
    // A forced failure is used up by one call, goes before every other check, and holds no name.
    // Names held through HoldGuard, or created earlier in this run, give AlreadyExists and are not
    // recorded again.
    Machine& m = M();
    if (m.failNextGuard) {
        m.failNextGuard = false;
        return GuardResult::Failed;
    }
    if (!m.guards.insert(name).second) {
        return GuardResult::AlreadyExists;
    }
    m.record.guardsCreated.push_back(name);
    return GuardResult::Created;
}

// Foreign windows are checked first, then the program's own forms. Destroyed forms have left
// M().forms and so are not found.
bool Backend::FindWindowByClass(const char* className) {
    const auto& foreign = M().foreignWindows;
    if (std::find(foreign.begin(), foreign.end(), className) != foreign.end()) {
        return true;
    }
    return std::any_of(M().forms.begin(), M().forms.end(),
                       [&](TForm* f) { return State(f).className == className; });
}

void Backend::Beep() {
    ++M().record.beeps;
}
TPoint Backend::GetCursorPos() {
    return M().cursor;
}
// A host window that a form is shown in is the program's screen.
TPoint Backend::PrimaryScreenSize() {
    // The first parented form in creation order decides; if its host is gone, the size is (0, 0).
    for (const TForm* form : M().forms) {
        if (form->Native()->parented) {
            const std::optional<TRect> host = HostRect(form->Native()->parent);
            return host ? SizeOf(*host) : TPoint{};
        }
    }
    return TPoint{M().screen.Width(), M().screen.Height()};
}

// Requests to end the program come from the tests (PostEndRequest).
void Backend::CatchEndRequests() {}

// ---- The application ----

void Backend::OpenDisplay(TApplication&, TNativePtr<TApplicationNative>& native) {
    native.reset(new TApplicationNative);
}
void Backend::EndMessageLoop(TApplication&) {}

// The loop stops when the application terminates or nothing is left to deliver. loopRanDry is set
// only when the main window could still receive events, and once set it stays set until Reset.
void Backend::RunMessageLoop(TApplication& app) {
    Machine& m = M();
    m.record.loopRan = true;
    while (!app.Terminated()) {
        if (!DeliverNext()) {
            m.record.loopRanDry = m.record.loopRanDry || Target() != nullptr;
            break;
        }
    }
}

// The box stays open while a PostCloseBox is queued, and its loop delivers what comes before.
void Backend::ShowBox(TApplication&, TBoxKind kind, const std::string& caption,
                      const std::string& text) {
    // The box is recorded first. With no close queued it returns at once, so it counts as closed
    // at once; otherwise it runs a nested loop. In that loop the Deliverer drops input, because
    // openBoxes is not empty.
    Machine& m = M();
    auto& boxes = kind == TBoxKind::Error ? m.record.errorBoxes : m.record.messageBoxes;
    boxes.push_back(headless::Box{caption, text});
    if (!QueueHolds(IsCloseBox)) {
        return;
    }
    // open lives in this frame; both paths remove its pointer from openBoxes before returning.
    bool open = true;
    m.openBoxes.push_back(&open);
    while (open && DeliverNext()) {
    }
    // Without a window to deliver to, the loop ends before the close comes: the box goes with it.
    if (open) {
        CloseLastBox();
    }
}

// Clears the flag of every open box, innermost first; each nested ShowBox loop then ends after its
// current delivery.
void Backend::CloseBoxes(TApplication&) {
    while (!M().openBoxes.empty()) {
        CloseLastBox();
    }
}

// ---- Forms ----

int32_t Backend::FormPixelsPerInch(const TForm&) {
    return M().ppi;
}

void Backend::CreateFormWindow(TForm& form, TNativePtr<TFormNative>& native) {
    Machine& m = M();
    native.reset(new TFormNative);
    // Taken before push_back, so it equals the position of the new entry. The window stays
    // invisible until ShowFormWindow.
    native->recordIndex = m.record.windows.size();
    const TFormDescription& d = form.Description();
    headless::WindowState s;
    s.className = d.ClassName;
    s.caption = d.Caption;
    s.borderless = d.BorderStyle == TFormBorderStyle::bsNone;
    s.stayOnTop = d.FormStyle == TFormStyle::fsStayOnTop;
    s.left = form.Left();
    s.top = form.Top();
    s.width = form.Width();
    s.height = form.Height();
    s.fontHeight = d.Font.Height;
    m.record.windows.push_back(s);
    m.forms.push_back(&form);
}

// The record entry stays, marked destroyed and hidden. Leaving M().forms hides the form from
// FindWindowByClass and PrimaryScreenSize.
void Backend::DestroyFormWindow(TForm& form) {
    if (form.Native() != nullptr) {
        State(&form).visible = false;
        State(&form).destroyed = true;
    }
    auto& forms = M().forms;
    forms.erase(std::remove(forms.begin(), forms.end(), &form), forms.end());
}

bool Backend::ParentWindowsSupported() {
    return true;
}

bool Backend::ParentFormWindow(TForm& form, TWindowHandle parent) {
    // An unknown host id is refused; id 0, the root window, is always accepted.
    if (!HostRect(parent)) {
        return false;
    }
    TFormNative* n = form.Native();
    n->parented = true;
    n->parent = parent;
    State(&form).parented = true;
    State(&form).parent = parent;
    return true;
}

void Backend::ApplyFormBounds(TForm& form) {
    // Before the window exists there is no entry to update; CreateFormWindow reads the bounds
    // itself.
    if (form.Native() == nullptr) {
        return;
    }
    auto& s = State(&form);
    s.left = form.Left();
    s.top = form.Top();
    s.width = form.Width();
    s.height = form.Height();
}

void Backend::ApplyFormCursor(TForm& form) {
    if (form.Native() != nullptr) {
        State(&form).cursor = form.Cursor();
    }
}

void Backend::DisableIme(TForm& form) {
    if (form.Native() != nullptr) {
        State(&form).imeDisabled = true;
    }
}

TPoint Backend::ScreenToClient(const TForm& form, TPoint screen) {
    // Example: screen (130, 90) on a form at (100, 50) gives (30, 40); parenting is not taken into
    // account.
    return TPoint{screen.x - form.Left(), screen.y - form.Top()};
}

TPoint Backend::CentredPosition(const TForm& form) {
    // Integer division: an 800×600 screen and a 301×200 form give (249, 200). The result is
    // negative when the form is larger than the screen.
    return TPoint{(M().screen.Width() - form.Width()) / 2,
                  (M().screen.Height() - form.Height()) / 2};
}

void Backend::ShowFormWindow(TForm& form) {
    // The whole client area is marked for painting. Pushing to the front makes the cursor report
    // come before any event already queued; a parented form is skipped because its input is the
    // host's.
    State(&form).visible = true;
    InvalidateForm(form);
    if (form.Native()->parented) {
        return;
    }
    // A window that appears under the cursor is told where the cursor is.
    const TPoint c = M().cursor;
    M().queue.push_front(MouseMoveEvent{c.x, c.y});
}

void Backend::HideFormWindow(TForm& form) {
    State(&form).visible = false;
}

void Backend::InvalidateForm(TForm& form) {
    // Replaces the invalid area instead of adding to it; the whole client area covers any earlier
    // part.
    form.Native()->invalid = ClientRect(&form);
    form.Native()->paintPending = true;
}

bool Backend::PaintPending(const TForm& form) {
    // A hidden form, or one whose host is gone, reports no pending paint even with the flag set.
    return form.Native()->paintPending && State(&form).visible && !HostGone(&form);
}

void Backend::PaintNow(TForm& form) {
    DeliverPaint(&form);
}

void Backend::Present(TForm& form, const TRaster& bitmap, const TRect& dest, int32_t sx,
                      int32_t sy) {
    // Copies row by row into the screen bitmap, clipped to the paint area during a paint and to
    // the client area otherwise, and always to the reach. Example: a form at (100, 50), dest (10,
    // 10)-(30, 20), sx = sy = 0: screen rows 60 to 69 and columns 110 to 129 take bitmap rows 0 to
    // 9 and columns 0 to 19.
    Machine& m = M();
    const Placement p = PlacementOf(&form);
    const TRect clip = m.painting == &form ? m.paintClip : ClientRect(&form);
    const TRect onScreen = OnScreen(p, clip.Intersected(dest));
    for (int32_t y = onScreen.Top; y < onScreen.Bottom; ++y) {
        const int64_t by = sy + (y - p.top - dest.Top);
        const uint32_t* src =
            bitmap.ScanLine(int32_t(by)) + sx + (onScreen.Left - p.left - dest.Left);
        std::copy(src, src + (onScreen.Right - onScreen.Left),
                  m.screen.ScanLine(y) + onScreen.Left);
    }
}

// Present has written the screen already.
void Backend::FinishPresents(TForm&) {}

void Backend::DefaultHandler(TForm& form, TMessage& msg) {
    // Every message that reaches here is recorded. Only the erase acts: it fills the clipped area
    // with the form's colour, and Result 1 reports it as erased.
    Machine& m = M();
    m.record.defaultHandled.push_back(msg);
    if (msg.Msg == WM_ERASEBKGND) {
        ++m.record.backgroundErases;
        const Placement p = PlacementOf(&form);
        const TRect clip = m.painting == &form ? m.paintClip : ClientRect(&form);
        const TRect onScreen = OnScreen(p, clip);
        for (int32_t y = onScreen.Top; y < onScreen.Bottom; ++y) {
            std::fill(m.screen.ScanLine(y) + onScreen.Left, m.screen.ScanLine(y) + onScreen.Right,
                      form.Description().Color);
        }
        msg.Result = 1;
    }
}

// ---- Pixel memory ----

TNativePtr<TPixelsNative> Backend::LendPixels(size_t count) {
    Machine& m = M();
    // Below the threshold no memory is lent, and the null pointer is returned. A lent block is
    // value-initialised, so its pixels start at zero.
    if (count < m.lendFrom) {
        return nullptr;
    }
    TNativePtr<TPixelsNative> lent(new TPixelsNative);
    lent->pixels = std::make_unique<uint32_t[]>(count);
    ++m.record.pixelsLent;
    return lent;
}

uint32_t* Backend::PixelsOf(TPixelsNative& pixels) {
    return pixels.pixels.get();
}

// ---- Controls ----

TShiftState Backend::KeyboardShiftState() {
    return M().keyShift;
}

// captions and positions begin with the stored values, so their first entries are the initial
// ones. Other kinds keep position 0 and an empty positions list.
void Backend::CreateControlWidget(TControl& control, TNativePtr<TControlNative>& native) {
    Machine& m = M();
    native.reset(new TControlNative);
    native->recordIndex = m.record.controls.size();
    headless::ControlState s;
    s.form = control.Form()->Description().ClassName;
    s.name = control.Name;
    s.kind = control.Description().Kind;
    s.bounds = control.BoundsInForm();
    s.caption = control.Caption();
    s.captions.push_back(s.caption);
    if (const auto* bar = ControlAs<TScrollBar>(&control)) {
        s.position = bar->Position();
        s.positions.push_back(s.position);
    }
    m.record.controls.push_back(s);
}

// A caption change is logged each time, even with the same text. A position is logged only when it
// differs from the last one, and focus is refreshed on any change.
void Backend::ShowControlChange(TControl& control, TControlChange change) {
    if (control.Native() == nullptr) {
        return;
    }
    headless::ControlState& s = M().record.controls[control.Native()->recordIndex];
    if (change == TControlChange::Caption) {
        s.caption = control.Caption();
        s.captions.push_back(s.caption);
    }
    if (const auto* bar = ControlAs<TScrollBar>(&control)) {
        if (bar->Position() != s.position) {
            s.position = bar->Position();
            s.positions.push_back(s.position);
        }
    }
    s.focused = control.Focused();
}

// ---- Timers ----

void Backend::RestartTimer(TTimer& timer, TNativePtr<TTimerNative>&) {
    // Removal first keeps each timer in the list at most once. It is re-added at the end only when
    // enabled with a positive interval, so ticks reach timers in the order of their last restart.
    auto& timers = M().timers;
    timers.erase(std::remove(timers.begin(), timers.end(), &timer), timers.end());
    if (timer.Enabled() && timer.Interval() > 0) {
        timers.push_back(&timer);
    }
}
