// The application object on Win32: the thread's message loop and the system's message boxes.
#include "platform/win32/Win32Native.h"

#include "platform/Backend.h"
#include "platform/NativeDeleter.h"
#include "platform/TApplication.h"
#include "platform/TForm.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// A function that only newer systems have, or nullptr. A DLL that the program does not import is
// loaded on first need, so that the program starts on every system and uses what it finds.
template <class F> void FindSystemFunction(F& function, const char* dll, const char* name) {
    HMODULE module = GetModuleHandleA(dll);
    if (module == nullptr) {
        module = LoadLibraryA(dll);
    }
    const FARPROC proc = module != nullptr ? GetProcAddress(module, name) : nullptr;
    function = reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc));
}

} // namespace

win32::State::State() {
    FindSystemFunction(getDpiForWindow, "user32.dll", "GetDpiForWindow");
    FindSystemFunction(getDpiForMonitor, "shcore.dll", "GetDpiForMonitor");
    FindSystemFunction(adjustWindowRectExForDpi, "user32.dll", "AdjustWindowRectExForDpi");
}

win32::State& win32::Data() {
    static State state;
    return state;
}

HINSTANCE win32::Instance() {
    return GetModuleHandleA(nullptr);
}

std::wstring win32::Widen(const std::string& utf8) {
    if (utf8.empty() || utf8.size() > size_t(INT_MAX)) {
        return std::wstring();
    }
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(size_t(length > 0 ? length : 0), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    }
    return wide;
}

std::string win32::Narrow(const std::wstring& utf16) {
    if (utf16.empty() || utf16.size() > size_t(INT_MAX)) {
        return std::string();
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string narrow(size_t(length > 0 ? length : 0), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), narrow.data(), length,
                            nullptr, nullptr);
    }
    return narrow;
}

namespace {

BOOL CALLBACK CollectTakingInput(HWND hwnd, LPARAM list) {
    if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    }
    return TRUE;
}

// The system's message box is a dialog of this class.
constexpr char kBoxClass[] = "#32770";

BOOL CALLBACK CollectBoxes(HWND hwnd, LPARAM list) {
    char name[16] = "";
    if (GetClassNameA(hwnd, name, int(sizeof name)) > 0 && std::strcmp(name, kBoxClass) == 0) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    }
    return TRUE;
}

UINT BoxType(TBoxKind kind) {
    switch (kind) {
    case TBoxKind::Error:
        return MB_ICONERROR | MB_OK;
    case TBoxKind::Message:
        break;
    }
    return MB_OK;
}

// Tab, Enter, Escape and the accelerators of a form with controls, for the window that has the
// focus in it: the system's dialog manager handles them.
bool IsDialogKey(const TForm* form, MSG& msg) {
    HWND root = msg.hwnd != nullptr ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root == nullptr || form == nullptr || form->Native() == nullptr) {
        return false;
    }
    const TFormNative& n = *form->Native();
    return n.dialogKeys && n.hwnd == root && IsDialogMessageA(root, &msg);
}

} // namespace

template struct TNativeDeleter<TApplicationNative>;

void Backend::OpenDisplay(TApplication&, TNativePtr<TApplicationNative>& native) {
    native.reset(new TApplicationNative);
}

void Backend::RunMessageLoop(TApplication& app) {
    if (app.MainForm() == nullptr) {
        return;
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogKey(app.MainForm(), msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void Backend::EndMessageLoop(TApplication&) {
    PostQuitMessage(0);
}

// The box is modal to all of the program's windows. It belongs to the window the user works in
// (or else the main form's), which the system disables while the box is up and activates again
// after it; the program's other windows are disabled here, so that none of them takes input
// meanwhile, and enabled again before the owner gets its activation back.
void Backend::ShowBox(TApplication& app, TBoxKind kind, const std::string& caption,
                      const std::string& text) {
    HWND owner = GetActiveWindow();
    const TForm* main = app.MainForm();
    if (owner == nullptr && main != nullptr && main->Native() != nullptr &&
        main->Native()->hwnd != nullptr && IsWindowVisible(main->Native()->hwnd)) {
        owner = main->Native()->hwnd;
    }
    std::vector<HWND> others;
    EnumThreadWindows(GetCurrentThreadId(), CollectTakingInput, reinterpret_cast<LPARAM>(&others));
    others.erase(std::remove(others.begin(), others.end(), owner), others.end());
    for (HWND w : others) {
        EnableWindow(w, FALSE);
    }
    MessageBoxW(owner, win32::Widen(text).c_str(), win32::Widen(caption).c_str(), BoxType(kind));
    for (HWND w : others) {
        EnableWindow(w, TRUE);
    }
}

// Each box ends as by its OK button, the one it has.
void Backend::CloseBoxes(TApplication&) {
    std::vector<HWND> boxes;
    EnumThreadWindows(GetCurrentThreadId(), CollectBoxes, reinterpret_cast<LPARAM>(&boxes));
    for (HWND box : boxes) {
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
}
