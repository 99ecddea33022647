// The application object on Win32: the thread's message loop and the system's message boxes.
#include "platform/win32/Win32Native.h"

#include "platform/Backend.h"
#include "platform/NativeDeleter.h"
#include "platform/TApplication.h"
#include "platform/TForm.h"

#include <climits>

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

namespace {

void ShowBox(const std::string& text, const std::string& caption, UINT type) {
    ++win32::ModalDepth;
    MessageBoxW(nullptr, win32::Widen(text).c_str(), win32::Widen(caption).c_str(), type);
    --win32::ModalDepth;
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
    ShowBox(text, app.Title, MB_ICONERROR | MB_OK);
}

void Backend::ShowMessageBox(TApplication& app, const std::string& text) {
    ShowBox(text, app.Title, MB_OK);
}
