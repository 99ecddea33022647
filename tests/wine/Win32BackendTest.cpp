// The Win32 backend from inside the process, under Wine on an X server: what the window class and
// the window carry, what reaches the screen, and the system services.
#include "platform/win32/Win32Native.h"

#include "platform/Startup.h"
#include "platform/System.h"
#include "platform/TApplication.h"
#include "platform/TBitmap.h"
#include "platform/TForm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const TFormDescription kProbeDescription{
    .ClassName = "TBackendProbe",
    .Caption = "Backend probe",
    .BorderStyle = TFormBorderStyle::bsNone,
    .FormStyle = TFormStyle::fsStayOnTop,
    .Color = clBtnFace,
    .Left = 20,
    .Top = 30,
    .ClientWidth = 64,
    .ClientHeight = 48,
};

// Values that use the top bits of each field, whatever the width: cut to 32 bits in a 64-bit
// program, each turns into another value.
const TWParam kWideWParam = ~TWParam(0) - 0x0FF2;
const TLParam kWideLParam = TLParam(TWParam(1) << (sizeof(TLParam) * 8 - 1)) + 5;
const TLResult kWideResult = TLResult(TWParam(1) << (sizeof(TLResult) * 8 - 2)) + 0x5A;

// A form that sees every message first and records the order of paint and erase. It keeps the
// fields of a WM_APP message and answers it with kWideResult.
class TProbeForm : public TForm {
public:
    explicit TProbeForm(TApplication* owner) : TForm(owner) { LoadDescription(kProbeDescription); }
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_SYSCOMMAND && m.WParam == SC_SCREENSAVE) {
            m.Result = 1;
            return;
        }
        if (m.Msg == WM_APP) {
            app = m;
            m.Result = kWideResult;
            return;
        }
        if (m.Msg == WM_PAINT) {
            ++paints;
        }
        TForm::Dispatch(m);
    }
    int paints = 0;
    TMessage app;
};

// One page of memory as high in the address space as the system gives it: above 4 GiB in a
// 64-bit program, where a pointer cut to 32 bits points elsewhere.
class HighPage {
public:
    HighPage() {
        data_ = static_cast<char*>(
            VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE));
    }
    ~HighPage() {
        if (data_ != nullptr) {
            VirtualFree(data_, 0, MEM_RELEASE);
        }
    }
    HighPage(const HighPage&) = delete;
    HighPage& operator=(const HighPage&) = delete;
    char* Data() const { return data_; }

private:
    char* data_ = nullptr;
};

class Win32Backend : public ::testing::Test {
protected:
    void SetUp() override {
        Application = &app;
        app.Initialize();
    }
    void TearDown() override { Application = nullptr; }
    TApplication app;
};

// What the window shows at client pixel (x, y).
uint32_t WindowPixel(HWND hwnd, int32_t x, int32_t y) {
    HDC dc = GetDC(hwnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&msg);
    }
}

TEST_F(Win32Backend, WindowClassAndStyleFollowTheDescription) {
    TProbeForm* form = nullptr;
    app.CreateForm(form);
    HWND hwnd = FindWindowA("TBackendProbe", nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(form->Native()->hwnd, hwnd);
    EXPECT_EQ(GetClassLongPtrA(hwnd, GCLP_HCURSOR), 0);
    EXPECT_EQ(GetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND), 0);
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & (WS_POPUP | WS_CAPTION), LONG(WS_POPUP));
    EXPECT_NE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    char caption[64] = "";
    GetWindowTextA(hwnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Backend probe");

    form->SetBounds(0, 0, 100, 50);
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.bottom, 50);
    EXPECT_TRUE(System::FindWindowByClass("TBackendProbe"));
    EXPECT_FALSE(System::FindWindowByClass("TNoSuchClassHere"));
}

TEST_F(Win32Backend, MessagesReachTheFormBeforeTheSystem) {
    TProbeForm* form = nullptr;
    app.CreateForm(form);
    HWND hwnd = form->Native()->hwnd;
    EXPECT_EQ(SendMessageA(hwnd, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 1);
    // The platform's erase of a form that does not intercept it: its colour, answered 1.
    EXPECT_EQ(SendMessageA(hwnd, WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(Win32Backend, MessageFieldsReachTheFormAndComeBackWhole) {
    TProbeForm* form = nullptr;
    app.CreateForm(form);
    EXPECT_EQ(SendMessageA(form->Native()->hwnd, WM_APP, kWideWParam, kWideLParam), kWideResult);
    EXPECT_EQ(form->app.WParam, kWideWParam);
    EXPECT_EQ(form->app.LParam, kWideLParam);
}

// What the form leaves goes to DefWindowProcA with the pointer in lParam as it came, and the
// system's answer, a handle that it kept, comes back whole.
TEST_F(Win32Backend, PointersAndHandlesPassTheDefaultHandlingWhole) {
    TProbeForm* form = nullptr;
    app.CreateForm(form);
    HWND hwnd = form->Native()->hwnd;
    HighPage page;
    char* text = page.Data();
    ASSERT_NE(text, nullptr);
    if (sizeof(void*) > 4) {
        ASSERT_GT(uintptr_t(text) >> 16 >> 16, 0u) << "no memory above 4 GiB";
    }
    std::strcpy(text, "Caption from high memory");
    EXPECT_EQ(SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)), TRUE);
    char caption[64] = "";
    GetWindowTextA(hwnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Caption from high memory");

    char* buffer = text + 2048;
    EXPECT_EQ(SendMessageA(hwnd, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer)),
              LRESULT(std::strlen("Caption from high memory")));
    EXPECT_STREQ(buffer, "Caption from high memory");

    // The system keeps the icon handle it is given and hands it back as the answer.
    const LPARAM icon = kWideLParam;
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, icon);
    EXPECT_EQ(SendMessageA(hwnd, WM_GETICON, ICON_BIG, 0), icon);
}

TEST_F(Win32Backend, PresentCopiesExactPixelsFromTheBitmap) {
    TProbeForm* form = nullptr;
    app.CreateForm(form);
    form->SetBounds(0, 0, 64, 48);
    form->Show();
    Pump();
    EXPECT_GE(form->paints, 1);
    TBitmap bitmap;
    bitmap.SetSize(64, 48);
    for (int32_t y = 0; y < 48; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            bitmap.SetPixel(x, y, uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | 0x5A);
        }
    }
    // Bitmap rectangle (10, 7)-(30, 27) to the window at (2, 3).
    form->Present(bitmap, TRect{2, 3, 22, 23}, 10, 7);
    GdiFlush();
    HWND hwnd = form->Native()->hwnd;
    EXPECT_EQ(WindowPixel(hwnd, 2, 3), bitmap.Pixel(10, 7));
    EXPECT_EQ(WindowPixel(hwnd, 21, 22), bitmap.Pixel(29, 26));
    EXPECT_EQ(WindowPixel(hwnd, 12, 13), bitmap.Pixel(20, 17));
    // Outside dest the window keeps what its erase painted.
    EXPECT_EQ(WindowPixel(hwnd, 1, 3), clBtnFace);
    EXPECT_EQ(WindowPixel(hwnd, 22, 23), clBtnFace);
    form->Hide();
}

struct MouseDownCase {
    UINT msg;
    WPARAM wParam;
    POINT at; // client coordinates for the buttons, screen coordinates for the wheel
    TMouseButton button;
    POINT client;
};

// The side buttons and the wheel reach OnMouseDown; the wheel's point, on the screen, becomes
// the form's (the probe's window lies at 20, 30).
TEST_F(Win32Backend, SideButtonsAndTheWheelReachOnMouseDown) {
    TProbeForm* form = nullptr;
    app.CreateForm(form);
    HWND hwnd = form->Native()->hwnd;
    const MouseDownCase cases[] = {
        {WM_XBUTTONDOWN, XButtonParam(XBUTTON1, 0), {5, 6}, TMouseButton::mbExtra1, {5, 6}},
        {WM_XBUTTONDOWN, XButtonParam(XBUTTON2, 0), {7, 8}, TMouseButton::mbExtra2, {7, 8}},
        {WM_MOUSEWHEEL, WheelParam(WHEEL_DELTA, 0), {25, 40}, TMouseButton::mbWheel, {5, 10}},
        {WM_MOUSEHWHEEL, WheelParam(-WHEEL_DELTA, 0), {30, 31}, TMouseButton::mbWheel, {10, 1}},
        {WM_MBUTTONDOWN, MK_MBUTTON, {1, 2}, TMouseButton::mbMiddle, {1, 2}},
    };
    for (const MouseDownCase& c : cases) {
        SCOPED_TRACE(c.msg);
        std::vector<std::pair<TMouseButton, POINT>> seen;
        form->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int32_t x, int32_t y) {
            seen.push_back({b, POINT{x, y}});
        };
        SendMessageA(hwnd, c.msg, c.wParam, MAKELPARAM(c.at.x, c.at.y));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].first, c.button);
        EXPECT_EQ(seen[0].second.x, c.client.x);
        EXPECT_EQ(seen[0].second.y, c.client.y);
    }
}

const TComponentDescription kScaledComponents[] = {
    {.Kind = TComponentKind::Button,
     .Name = "Button1",
     .Left = 10,
     .Top = 12,
     .Width = 60,
     .Height = 24,
     .Caption = "OK"},
};

const TFormDescription kScaledDescription{
    .ClassName = "TScaledProbe",
    .Caption = "Scaled probe",
    .BorderStyle = TFormBorderStyle::bsDialog,
    .Left = 40,
    .Top = 50,
    .ClientWidth = 120,
    .ClientHeight = 80,
    .Font = {.Height = 14},
    .Components = kScaledComponents,
};

class TScaledForm : public TForm {
public:
    explicit TScaledForm(TApplication* owner) : TForm(owner) {
        LoadDescription(kScaledDescription);
    }
};

RECT WindowRectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// What a timer saw while the box was up; it then dismissed the box.
struct BoxWatch {
    HWND windows[2] = {};
    bool enabled[2] = {true, true};
    HWND owner = nullptr;
    bool seen = false;
};
BoxWatch boxWatch;

void CALLBACK WatchTheBox(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = FindWindowA("#32770", nullptr);
    if (box == nullptr || !IsWindowVisible(box)) {
        return;
    }
    KillTimer(nullptr, id);
    boxWatch.seen = true;
    boxWatch.owner = GetWindow(box, GW_OWNER);
    for (int i = 0; i < 2; ++i) {
        boxWatch.enabled[i] = IsWindowEnabled(boxWatch.windows[i]) != FALSE;
    }
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// The error box is modal to the whole program: it belongs to the active window, and while it is
// up none of the program's windows takes input; afterwards all of them do again.
TEST_F(Win32Backend, WhileABoxIsUpNoWindowOfTheProgramTakesInput) {
    TProbeForm* first = nullptr;
    app.CreateForm(first);
    TScaledForm* second = nullptr;
    app.CreateForm(second);
    first->Show();
    second->Show();
    Pump();
    boxWatch = BoxWatch{{first->Native()->hwnd, second->Native()->hwnd}};
    ASSERT_EQ(GetActiveWindow(), boxWatch.windows[1]);
    SetTimer(nullptr, 0, 100, WatchTheBox);
    app.ShowException(Exception("The box."));
    ASSERT_TRUE(boxWatch.seen);
    EXPECT_EQ(boxWatch.owner, boxWatch.windows[1]);
    EXPECT_FALSE(boxWatch.enabled[0]);
    EXPECT_FALSE(boxWatch.enabled[1]);
    EXPECT_TRUE(IsWindowEnabled(boxWatch.windows[0]));
    EXPECT_TRUE(IsWindowEnabled(boxWatch.windows[1]));
    first->Hide();
    second->Hide();
}

// Moved to a monitor of twice the resolution, a framed form lays itself and its controls out
// anew and takes the rectangle that the system suggests; its canvas keeps its scale.
TEST_F(Win32Backend, AFramedFormFollowsItsWindowToAnotherResolution) {
    TScaledForm* form = nullptr;
    app.CreateForm(form);
    ASSERT_EQ(form->PixelsPerInch(), 96) << "the test's prefix is at 96";
    HWND hwnd = form->Native()->hwnd;
    HWND button = FindWindowExA(hwnd, nullptr, "BUTTON", "OK");
    ASSERT_NE(button, nullptr);
    RECT suggested{30, 40, 300, 260};
    SendMessageA(hwnd, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(form->PixelsPerInch(), 192);
    EXPECT_EQ(form->Width(), 240);
    EXPECT_EQ(form->Height(), 160);
    EXPECT_EQ(form->CanvasScale(), 1);
    const RECT w = WindowRectOf(hwnd);
    EXPECT_EQ((std::vector{w.left, w.top, w.right, w.bottom}),
              (std::vector<LONG>{30, 40, 300, 260}));
    RECT b = WindowRectOf(button);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&b), 2);
    EXPECT_EQ((std::vector{b.left, b.top, b.right - b.left, b.bottom - b.top}),
              (std::vector<LONG>{20, 24, 120, 48}));
}

// The saver's frameless window covers its display whatever its resolution: it keeps its place.
TEST_F(Win32Backend, AFramelessFormKeepsItsLayoutAtAnotherResolution) {
    TProbeForm* form = nullptr;
    app.CreateForm(form);
    HWND hwnd = form->Native()->hwnd;
    const RECT before = WindowRectOf(hwnd);
    RECT suggested{0, 0, 500, 400};
    SendMessageA(hwnd, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(form->PixelsPerInch(), 96);
    EXPECT_EQ(form->Width(), 64);
    const RECT after = WindowRectOf(hwnd);
    EXPECT_EQ((std::vector{after.left, after.top, after.right, after.bottom}),
              (std::vector{before.left, before.top, before.right, before.bottom}));
}

TEST_F(Win32Backend, TheRunLoopEndsWhenTheMainFormCloses) {
    TProbeForm* form = nullptr;
    app.CreateForm(form);
    PostMessageA(form->Native()->hwnd, WM_CLOSE, 0, 0);
    app.Run();
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(IsWindowVisible(form->Native()->hwnd));
}

TEST(Win32System, GuardExistsOnceItIsCreated) {
    const std::string name = "GlacimoBackendTest" + std::to_string(GetCurrentProcessId());
    EXPECT_EQ(System::CreateGuard(name.c_str()), System::GuardResult::Created);
    EXPECT_EQ(System::CreateGuard(name.c_str()), System::GuardResult::AlreadyExists);
}

TEST(Win32System, TextServices) {
    EXPECT_EQ(System::AnsiUpperCase("/s:abc"), "/S:ABC");
    EXPECT_EQ(System::AnsiUpperCase(""), "");
    EXPECT_EQ(win32::Widen("Password \xE6\x97\xA5\xE6\x9C\xAC"), L"Password \u65E5\u672C");
    EXPECT_EQ(win32::Widen("a\xFF"), L"a\uFFFD");
    const std::vector<std::string> args = System::ParamStrs();
    ASSERT_FALSE(args.empty());
    EXPECT_NE(args[0].find("glacimo_win32_backend_test"), std::string::npos);
    const TPoint screen = System::PrimaryScreenSize();
    EXPECT_EQ(screen.x, 1024);
    EXPECT_EQ(screen.y, 768);
}

} // namespace
