#pragma once

#include "platform/Messages.h"
#include "platform/TBitmap.h"
#include "platform/TFormDescription.h"
#include "platform/TScrollBar.h"
#include "platform/Types.h"
#include "platform/VirtualKeys.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The headless backend's side facing the tests: a bitmap is the screen, input and timer ticks are
// queued by the test and delivered one at a time, in the order a message loop delivers them, and
// what the program shows in boxes or sounds is recorded.
namespace headless {

struct Box {
    std::string caption;
    std::string text;
};

struct WindowState {
    std::string className;
    std::string caption;
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool visible = false;
    bool destroyed = false;
    bool stayOnTop = false;
    bool borderless = false;
    bool imeDisabled = false;
    TCursor cursor = crDefault;
    int32_t fontHeight = 0; // of the layout when the window was made
    bool parented = false;  // shown inside another program's window
    uint64_t parent = 0;    // that window; 0: the root window, which is the screen
};

// A control of a form as the user would see it, kept after the form is gone.
struct ControlState {
    std::string form; // the form's class name
    std::string name;
    TComponentKind kind = TComponentKind::Label;
    TRect bounds;                      // in the form's client coordinates
    std::string caption;               // as stored, '&' included
    std::vector<std::string> captions; // the stored caption, then one entry per caption set
    int32_t position = 0;              // scroll bars
    std::vector<int32_t> positions;    // scroll bars: the stored position, then every change
    bool focused = false;
};

// Everything the program did that a user would notice, apart from the screen.
struct Record {
    int beeps = 0;
    std::vector<Box> messageBoxes;
    std::vector<Box> errorBoxes;
    std::vector<std::string> guardsCreated; // names, in order
    std::vector<TMessage> defaultHandled;   // messages that reached the platform's handling
    int backgroundErases = 0;               // erases the platform painted itself
    int paints = 0;
    int ticksDelivered = 0;
    int pixelsLent = 0;            // the blocks of pixel memory lent to rasters (LendPixelsFrom)
    std::vector<TPoint> hostSizes; // each size that a form in a host's window heard (WM_SIZE)
    bool loopRan = false;
    bool loopRanDry = false;            // the queue emptied while the main window was still open
    std::vector<WindowState> windows;   // every form the program created, in creation order
    std::vector<ControlState> controls; // every control of those forms, in creation order
};

// Starts a fresh machine: screen of this size filled with 0x00FF00FF (a colour nothing draws), at
// 96 pixels per inch, cursor at (0, 0), no guards held, no foreign windows, empty queue and record.
void Reset(int32_t screenWidth, int32_t screenHeight);
// The display's pixels per inch, for the forms made from now on.
void SetPixelsPerInch(int32_t ppi);

void SetCursorPos(int32_t x, int32_t y);
// Another process's top-level window of this class.
void AddForeignWindow(const std::string& className);
// A window of another program that the program can be shown in (TForm::SetParentWindow): its id
// and where it lies on the screen. The root window, id 0, is always there and covers the screen.
void AddHostWindow(uint64_t id, const TRect& onScreen);
// Another process holds the guard of this name.
void HoldGuard(const std::string& name);
// The next guard creation fails for a reason other than an existing object.
void FailNextGuard();
// From now on rasters of at least count pixels get their pixels from the backend, as the FLTK
// backend lends shared memory to large ones, so that a raster's handling of lent memory runs here
// too. Reset lends none.
void LendPixelsFrom(size_t count);

// Queued events, delivered by the running message loop to the main window. Input and window
// messages come in queue order; a pending paint waits until the queue runs dry or a call comes
// (PostCall), and the application paints before a tick (TApplication::PrepareTick).
void PostKey(uint16_t key, TShiftState shift = 0);
// A mouse click on a control of the main window: a button takes the focus and is pressed, a
// scroll bar takes the focus.
void PostClick(const std::string& control);
// The user works a scroll bar of the main window (arrow or track click, thumb drag or release);
// it takes the focus first, as a clicked scroll bar does.
void PostScroll(const std::string& control, TScrollCode code, int32_t pos = 0);
// A press of a mouse button at (x, y) on the screen, as the message Windows sends for it (a step of
// the wheel, mbWheel, as WM_MOUSEWHEEL).
void PostMouseDown(TMouseButton button, int32_t x, int32_t y);
void PostMouseMove(int32_t x, int32_t y); // also moves the cursor; x, y in screen pixels
void PostActivate(TWParam wParam);        // WM_ACTIVATE
// A raw window message; result, when given, receives what the window answered.
void PostMessage(uint32_t msg, TWParam wParam, TLParam lParam, TLResult* result = nullptr);
void PostPaint(const TRect& invalid); // invalidates a rectangle of the window
void PostTick();                      // one tick of every enabled timer
// The owner of a host window resizes it (its top-left corner stays) or destroys it. A form shown
// in it hears of the size as WM_SIZE: once for resizes queued one after the other, of the last
// size, before the next event of another kind (a paint included), or when the queue runs dry. Its
// destruction ends the message loop, a size still pending or not. Input to a form shown in a
// host window is the host's: keys, clicks, scrolls, mouse events and activation (WM_ACTIVATE)
// never reach it.
void PostHostResize(uint64_t id, int32_t width, int32_t height);
void PostHostDestroy(uint64_t id);
// The system asks the program to end (SIGTERM, SIGINT or SIGHUP on Linux).
void PostEndRequest();
// The user closes the box that was opened last. A box that the program opens while one of these is
// queued stays open until then, and its own loop delivers what comes before it, as the message
// loop does, but for input, which the box takes; a box opened while none is queued is closed at
// once.
void PostCloseBox();
// Runs fn inside the loop at this point of the queue (to look at the screen between events).
void PostCall(std::function<void()> fn);

// Runs the program's entry point as the platform's start-up does, with these arguments (element 0
// is the program's path), and returns its exit code.
int RunProgram(const std::vector<std::string>& args, int (*entry)());

const TBitmap& Screen();
// The last created control of this name; a state with an empty name when there is none.
const ControlState& Control(const std::string& name);
const Record& Recorded();

} // namespace headless
