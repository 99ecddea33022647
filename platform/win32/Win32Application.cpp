// The application object on Win32: the thread's message loop and the system's message boxes.
#include "platform/win32/Win32Native.h"

#include "platform/Backend.h"
#include "platform/NativeDeleter.h"
#include "platform/TApplication.h"
#include "platform/TForm.h"

#include <algorithm>
#include <climits>
#include <vector>

int win32::ModalDepth = 0;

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

// The box is modal to all of the program's windows. It belongs to the window the user works in
// (or else the main form's), which the system disables while the box is up and activates again
// after it; the program's other windows are disabled here, so that none of them takes input
// meanwhile, and enabled again before the owner gets its activation back.
void ShowBox(const TApplication& app, const std::string& text, UINT type) {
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
    ++win32::ModalDepth;
    MessageBoxW(owner, win32::Widen(text).c_str(), win32::Widen(app.Title).c_str(), type);
    --win32::ModalDepth;
    for (HWND w : others) {
        EnableWindow(w, TRUE);
    }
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

void Backend::EndMessageLoop(TApplication& app) {
    PostQuitMessage(0);
    if (app.MainForm() != nullptr) {
        app.MainForm()->Hide();
    }
}

void Backend::ShowErrorBox(TApplication& app, const std::string& text) {
    ShowBox(app, text, MB_ICONERROR | MB_OK);
}

void Backend::ShowMessageBox(TApplication& app, const std::string& text) {
    ShowBox(app, text, MB_OK);
}
