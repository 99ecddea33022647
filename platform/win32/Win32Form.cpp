// Forms as top-level Win32 windows. The window procedure hands every message to the form's
// Dispatch first, so a form class sees WM_ACTIVATE, WM_ERASEBKGND or WM_SYSCOMMAND before any
// default handling; what the form leaves goes to DefaultHandler and from there to DefWindowProcA.
#include "platform/win32/Win32Native.h"

#include "platform/Backend.h"
#include "platform/Exception.h"
#include "platform/NativeDeleter.h"
#include "platform/TApplication.h"
#include "platform/TForm.h"
#include "platform/TRaster.h"

#include <set>
#include <string>

namespace {

TForm* FormOf(HWND hwnd) {
    return reinterpret_cast<TForm*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

void Paint(TForm& form, HWND hwnd, TMessage& m) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    form.Native()->paintDC = dc;
    form.Receive(m);
    form.Native()->paintDC = nullptr;
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        form->Native()->hwnd = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    TForm* form = FormOf(hwnd);
    if (form == nullptr) {
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    TMessage m{msg, wParam, lParam, 0};
    if (msg == WM_PAINT) {
        Paint(*form, hwnd, m);
        return 0;
    }
    form->Receive(m);
    return m.Result;
}

// One window class per form class, named after it: other programs find the saver by this name.
void RegisterFormClass(const char* className) {
    std::set<std::string>& registered = win32::Data().formClasses;
    if (registered.count(className) != 0) {
        return;
    }
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = FormWindowProc;
    wc.hInstance = win32::Instance();
    wc.hIcon = LoadIconA(win32::Instance(), "MAINICON");
    wc.hCursor = nullptr;       // the form's cursor is set on WM_SETCURSOR
    wc.hbrBackground = nullptr; // nothing is painted but what the form draws
    wc.lpszClassName = className;
    if (RegisterClassExA(&wc) == 0) {
        throw Exception(std::string("The window class ") + className + " cannot be registered.");
    }
    registered.insert(className);
}

DWORD StyleOf(TFormBorderStyle border) {
    switch (border) {
    case TFormBorderStyle::bsNone:
        return WS_POPUP;
    case TFormBorderStyle::bsSingle:
        return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    case TFormBorderStyle::bsDialog:
        return WS_POPUP | WS_CAPTION | WS_SYSMENU;
    case TFormBorderStyle::bsSizeable:
        break;
    }
    return WS_OVERLAPPEDWINDOW;
}

DWORD ExStyleOf(const TFormDescription& d) {
    DWORD ex = d.FormStyle == TFormStyle::fsStayOnTop ? WS_EX_TOPMOST : 0;
    if (d.BorderStyle == TFormBorderStyle::bsDialog) {
        ex |= WS_EX_DLGMODALFRAME;
    }
    return ex;
}

constexpr int kEffectiveDpi = 0; // MDT_EFFECTIVE_DPI: what the user's display scaling makes it

// The display's resolution for the whole system: where there is no per-monitor one.
int32_t SystemPixelsPerInch() {
    HDC dc = GetDC(nullptr);
    const int ppi = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSX) : 0;
    if (dc != nullptr) {
        ReleaseDC(nullptr, dc);
    }
    return ppi > 0 ? ppi : 96;
}

// The display that the form's window lies on, or will appear on.
HMONITOR MonitorOf(const TForm& form) {
    const TFormNative* n = form.Native();
    if (n != nullptr && n->hwnd != nullptr) {
        return MonitorFromWindow(n->hwnd, MONITOR_DEFAULTTONEAREST);
    }
    if (form.Description().Position == TPosition::poScreenCenter) {
        return MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    }
    return MonitorFromPoint(POINT{form.Left(), form.Top()}, MONITOR_DEFAULTTONEAREST);
}

// The outer size of the form's window when its client area has this size: its frame as it is at
// the form's resolution.
SIZE OuterSize(const TForm& form, const TFormNative& n, int32_t width, int32_t height) {
    const auto forDpi = win32::Data().adjustWindowRectExForDpi;
    RECT r{0, 0, width, height};
    if (forDpi != nullptr) {
        forDpi(&r, n.style, FALSE, n.exStyle, UINT(form.PixelsPerInch()));
    } else {
        AdjustWindowRectEx(&r, n.style, FALSE, n.exStyle);
    }
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Moved to a display of another resolution, a framed form lays itself out anew and takes the
// place the system suggests. A frameless one (the saver's, covering its display) keeps what its
// program gave it.
bool OnDpiChanged(TForm& form, HWND hwnd, TMessage& m) {
    if (form.Description().BorderStyle == TFormBorderStyle::bsNone) {
        return false;
    }
    const RECT r = *reinterpret_cast<const RECT*>(m.LParam);
    form.ScaleTo(LOWORD(m.WParam));
    win32::LayOutControls(form);
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd, nullptr, TRUE);
    m.Result = 0;
    return true;
}

HCURSOR CursorHandle(TCursor cursor) {
    return cursor == crNone ? nullptr : LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
}

void FillClient(HWND hwnd, HDC dc, TColor color) {
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH brush = CreateSolidBrush(win32::ColorRef(color));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

} // namespace

// ---- Forms ----

template struct TNativeDeleter<TFormNative>;

// Per display where the system knows it (for a window since Windows 10 1607, for a display since
// 8.1), else the system's one.
int32_t Backend::FormPixelsPerInch(const TForm& form) {
    const auto forWindow = win32::Data().getDpiForWindow;
    const auto forMonitor = win32::Data().getDpiForMonitor;
    const TFormNative* n = form.Native();
    if (n != nullptr && n->hwnd != nullptr && forWindow != nullptr) {
        if (const UINT ppi = forWindow(n->hwnd); ppi != 0) {
            return int32_t(ppi);
        }
    }
    UINT x = 0, y = 0;
    if (forMonitor != nullptr && SUCCEEDED(forMonitor(MonitorOf(form), kEffectiveDpi, &x, &y)) &&
        x != 0) {
        return int32_t(x);
    }
    return SystemPixelsPerInch();
}

void Backend::CreateFormWindow(TForm& form, TNativePtr<TFormNative>& native) {
    const TFormDescription& d = form.Description();
    RegisterFormClass(d.ClassName);
    native.reset(new TFormNative);
    native->style = StyleOf(d.BorderStyle);
    native->exStyle = ExStyleOf(d);
    const SIZE outer = OuterSize(form, *native, form.Width(), form.Height());
    // The window procedure stores the handle in native while the window is being created.
    CreateWindowExA(native->exStyle, d.ClassName, d.Caption, native->style, form.Left(), form.Top(),
                    outer.cx, outer.cy, nullptr, nullptr, win32::Instance(), &form);
    if (native->hwnd == nullptr) {
        throw Exception(std::string("The window ") + d.Caption + " cannot be created.");
    }
}

void Backend::DestroyFormWindow(TForm& form) {
    TFormNative* n = form.Native();
    if (n == nullptr || n->hwnd == nullptr) {
        return;
    }
    HWND hwnd = n->hwnd;
    n->hwnd = nullptr;
    // What the window receives while it goes reaches the system only: the form class is gone.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
}

// A Windows saver's host has a convention of its own for its preview, which the program answers
// in preview mode; no form goes into another program's window.
bool Backend::ParentWindowsSupported() {
    return false;
}

bool Backend::ParentFormWindow(TForm&, TWindowHandle) {
    return false;
}

void Backend::ApplyFormBounds(TForm& form) {
    TFormNative* n = form.Native();
    if (n == nullptr || n->hwnd == nullptr) {
        return;
    }
    const SIZE outer = OuterSize(form, *n, form.Width(), form.Height());
    SetWindowPos(n->hwnd, nullptr, form.Left(), form.Top(), outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Backend::ApplyFormCursor(TForm& form) {
    TFormNative* n = form.Native();
    if (n == nullptr || n->hwnd == nullptr || !IsWindowVisible(n->hwnd)) {
        return;
    }
    POINT p;
    if (::GetCursorPos(&p) && WindowFromPoint(p) == n->hwnd) {
        ::SetCursor(CursorHandle(form.Cursor()));
    }
}

void Backend::DisableIme(TForm& form) {
    if (form.Native() != nullptr && form.Native()->hwnd != nullptr) {
        ImmAssociateContext(form.Native()->hwnd, nullptr);
    }
}

TPoint Backend::ScreenToClient(const TForm& form, TPoint screen) {
    POINT p{screen.x, screen.y};
    const TFormNative* n = form.Native();
    if (n != nullptr && n->hwnd != nullptr) {
        ::ScreenToClient(n->hwnd, &p);
    }
    return TPoint{p.x, p.y};
}

TPoint Backend::CentredPosition(const TForm& form) {
    const SIZE outer = OuterSize(form, *form.Native(), form.Width(), form.Height());
    return TPoint{(GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2,
                  (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2};
}

void Backend::ShowFormWindow(TForm& form) {
    HWND hwnd = form.Native()->hwnd;
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    // A form that keeps WM_ACTIVATE from the system gets no focus from it: keys need one.
    if (GetFocus() == nullptr) {
        SetFocus(hwnd);
    }
}

void Backend::HideFormWindow(TForm& form) {
    if (form.Native() != nullptr && form.Native()->hwnd != nullptr) {
        ShowWindow(form.Native()->hwnd, SW_HIDE);
    }
}

void Backend::InvalidateForm(TForm& form) {
    if (form.Native() != nullptr && form.Native()->hwnd != nullptr) {
        InvalidateRect(form.Native()->hwnd, nullptr, FALSE);
    }
}

bool Backend::PaintPending(const TForm& form) {
    HWND hwnd = form.Native() != nullptr ? form.Native()->hwnd : nullptr;
    return hwnd != nullptr && IsWindowVisible(hwnd) && GetUpdateRect(hwnd, nullptr, FALSE);
}

void Backend::PaintNow(TForm& form) {
    UpdateWindow(form.Native()->hwnd);
}

void Backend::Present(TForm& form, const TRaster& bitmap, const TRect& dest, int32_t sx,
                      int32_t sy) {
    TFormNative* n = form.Native();
    HWND hwnd = n != nullptr ? n->hwnd : nullptr;
    if (hwnd == nullptr || dest.IsEmpty()) {
        return;
    }
    const auto w = int32_t(dest.Width());
    const auto h = int32_t(dest.Height());
    // The rows dest needs, as a top-down DIB of the bitmap's full width: its pixels 0x00RRGGBB are
    // the bytes B, G, R, 0 that a 32-bit BI_RGB DIB holds.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = bitmap.Width();
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    HDC dc = n->paintDC != nullptr ? n->paintDC : GetDC(hwnd);
    SetDIBitsToDevice(dc, dest.Left, dest.Top, DWORD(w), DWORD(h), sx, 0, 0, UINT(h),
                      bitmap.ScanLine(sy), &bmi, DIB_RGB_COLORS);
    if (dc != n->paintDC) {
        ReleaseDC(hwnd, dc);
    }
}

// SetDIBitsToDevice has drawn the rows when it returns.
void Backend::FinishPresents(TForm&) {}

void Backend::DefaultHandler(TForm& form, TMessage& m) {
    TFormNative* n = form.Native();
    HWND hwnd = n != nullptr ? n->hwnd : nullptr;
    if (hwnd == nullptr) {
        return;
    }
    if (n->ChildMessage && n->ChildMessage(m)) {
        return;
    }
    if (m.Msg == WM_DPICHANGED && OnDpiChanged(form, hwnd, m)) {
        return;
    }
    if (m.Msg == WM_ERASEBKGND) {
        FillClient(hwnd, reinterpret_cast<HDC>(m.WParam), form.Description().Color);
        m.Result = 1;
        return;
    }
    if (m.Msg == WM_SETCURSOR && reinterpret_cast<HWND>(m.WParam) == hwnd &&
        LOWORD(m.LParam) == HTCLIENT) {
        ::SetCursor(CursorHandle(form.Cursor()));
        m.Result = TRUE;
        return;
    }
    m.Result = DefWindowProcA(hwnd, m.Msg, m.WParam, m.LParam);
}

// ---- Pixel memory ----

// Rasters keep plain memory: SetDIBitsToDevice reads any.
struct TPixelsNative {};
template struct TNativeDeleter<TPixelsNative>;

TNativePtr<TPixelsNative> Backend::LendPixels(size_t) {
    return nullptr;
}

uint32_t* Backend::PixelsOf(TPixelsNative&) {
    return nullptr;
}
