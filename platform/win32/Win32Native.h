#pragma once

// The Win32 backend's window state, shared by its source files, and their one way to the system's
// headers: <windows.h> and <imm.h> come in through this header only.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <imm.h>

// The platform's own constants (Messages.h, VirtualKeys.h, CopyMode.h) carry the names that the
// system's headers define as macros. Each macro's value is kept here and the macro removed, so
// that in this backend too each name is the platform's constant, whichever header came first;
// below, every constant is checked against the value the system gives it.
// clang-format off
#define GLACIMO_SYSTEM_NUMBERS(X)                                                                  \
    X(WM_SIZE) X(WM_ACTIVATE) X(WM_PAINT) X(WM_CLOSE) X(WM_ERASEBKGND) X(WM_KEYDOWN)               \
    X(WM_SYSKEYDOWN) X(WM_SYSCOMMAND) X(WM_MOUSEMOVE) X(WM_LBUTTONDOWN) X(WM_RBUTTONDOWN)          \
    X(WM_MBUTTONDOWN) X(WM_MOUSEWHEEL) X(WM_XBUTTONDOWN) X(WM_MOUSEHWHEEL) X(XBUTTON1) X(XBUTTON2) \
    X(WHEEL_DELTA)                                                                                 \
    X(WA_INACTIVE) X(WA_ACTIVE) X(SC_SCREENSAVE)                                                   \
    X(MK_LBUTTON) X(MK_RBUTTON) X(MK_SHIFT) X(MK_CONTROL) X(MK_MBUTTON)                            \
    X(VK_TAB) X(VK_RETURN) X(VK_ESCAPE) X(VK_SPACE) X(VK_PRIOR) X(VK_NEXT) X(VK_END) X(VK_HOME)    \
    X(VK_LEFT) X(VK_UP) X(VK_RIGHT) X(VK_DOWN)                                                     \
    X(SRCCOPY) X(SRCAND) X(SRCPAINT)
// clang-format on

namespace win32::system {
#define GLACIMO_KEEP(name) inline constexpr auto name##_ = name;
GLACIMO_SYSTEM_NUMBERS(GLACIMO_KEEP)
#undef GLACIMO_KEEP
} // namespace win32::system

#undef WM_SIZE
#undef WM_ACTIVATE
#undef WM_PAINT
#undef WM_CLOSE
#undef WM_ERASEBKGND
#undef WM_KEYDOWN
#undef WM_SYSKEYDOWN
#undef WM_SYSCOMMAND
#undef WM_MOUSEMOVE
#undef WM_LBUTTONDOWN
#undef WM_RBUTTONDOWN
#undef WM_MBUTTONDOWN
#undef WM_MOUSEWHEEL
#undef WM_XBUTTONDOWN
#undef WM_MOUSEHWHEEL
#undef XBUTTON1
#undef XBUTTON2
#undef WHEEL_DELTA
#undef WA_INACTIVE
#undef WA_ACTIVE
#undef SC_SCREENSAVE
#undef MK_LBUTTON
#undef MK_RBUTTON
#undef MK_SHIFT
#undef MK_CONTROL
#undef MK_MBUTTON
#undef VK_TAB
#undef VK_RETURN
#undef VK_ESCAPE
#undef VK_SPACE
#undef VK_PRIOR
#undef VK_NEXT
#undef VK_END
#undef VK_HOME
#undef VK_LEFT
#undef VK_UP
#undef VK_RIGHT
#undef VK_DOWN
#undef SRCCOPY
#undef SRCAND
#undef SRCPAINT
// TApplication has a member of this name; the macro would rename it in this backend only.
#undef MessageBox

#include "platform/CopyMode.h"
#include "platform/Messages.h"
#include "platform/Types.h"
#include "platform/VirtualKeys.h"

#define GLACIMO_CHECK(name)                                                                        \
    static_assert(name == win32::system::name##_, #name " differs from the system's value");
GLACIMO_SYSTEM_NUMBERS(GLACIMO_CHECK)
#undef GLACIMO_CHECK
#undef GLACIMO_SYSTEM_NUMBERS

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>

// TMessage's fields have the width and signedness of the system's own, in 32- and 64-bit programs
// alike: what a window procedure receives goes through the form and back to the system whole.
template <class T, class U> constexpr bool SameRange() {
    return sizeof(T) == sizeof(U) && std::is_signed_v<T> == std::is_signed_v<U>;
}
static_assert(SameRange<TWParam, WPARAM>() && SameRange<TLParam, LPARAM>() &&
                  SameRange<TLResult, LRESULT>(),
              "TMessage's fields differ from WPARAM, LPARAM and LRESULT");

class TForm;
class TTimer;

struct TFormNative {
    HWND hwnd = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    // The paint DC while the form handles WM_PAINT; drawing through it stays inside the invalid
    // area.
    HDC paintDC = nullptr;
    // Answers messages that the form's child controls send it (WM_COMMAND, WM_HSCROLL,
    // WM_CTLCOLOR...) ahead of DefWindowProcA; returns true when it set Result.
    std::function<bool(TMessage&)> ChildMessage;
    // A form with controls: the message loop hands its keys to the system's dialog manager.
    bool dialogKeys = false;
};

struct TApplicationNative {};

struct TTimerNative {
    UINT_PTR id = 0;
};

namespace win32 {

// All that the backend keeps for the process, in one place.
struct State {
    State(); // looks the system functions up

    // Timers: SetTimer timers of one hidden message-only window, made on first need.
    HWND timerWindow = nullptr;
    std::map<UINT_PTR, TTimer*> timers; // the running ones, by id
    UINT_PTR lastTimerId = 0;

    // Window classes, brushes and fonts live as long as the process: every form of a kind uses
    // the same few.
    std::set<std::string> formClasses; // one for each form class, named after it
    bool panelClass = false;
    std::map<TColor, HBRUSH> brushes;
    std::map<std::tuple<std::string, bool, int32_t>, HFONT> fonts; // name, bold, height

    // Functions that only newer systems have; nullptr where the system has none.
    UINT(WINAPI* getDpiForWindow)(HWND) = nullptr;                            // 10 1607
    HRESULT(WINAPI* getDpiForMonitor)(HMONITOR, int, UINT*, UINT*) = nullptr; // 8.1
    BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
};

// The backend's one state.
State& Data();

HINSTANCE Instance();

// UTF-8 to UTF-16 and back; invalid sequences become U+FFFD. The program's text is UTF-8
// throughout: what the system gives or takes as text goes through these and its W functions.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

inline COLORREF ColorRef(TColor c) {
    return RGB(RedOf(c), GreenOf(c), BlueOf(c));
}

// Puts the form's controls where its layout now has them, in its font: after the form was laid
// out for another display.
void LayOutControls(TForm& form);

} // namespace win32
