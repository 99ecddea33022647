// The operating-system services the program calls directly.
#include "platform/win32/Win32Native.h"

#include "platform/Backend.h"
#include "platform/CommandLine.h"

// The arguments come from the system's command line, not from argv.
void Backend::TakeArguments(int, char**) {}

// Windows sends a program with windows no such signals: it asks through window messages
// (WM_CLOSE, WM_QUERYENDSESSION), which the forms answer.
void Backend::CatchEndRequests() {}

std::vector<std::string> Backend::ParamStrs() {
    return SplitCommandLine(GetCommandLineA());
}

// In UTF-8, as all of the program's text: the ANSI code page may not hold the file's name.
std::string Backend::ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n < path.size() || path.size() >= 32768) {
            path.resize(n < path.size() ? n : path.size());
            return win32::Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

Backend::GuardResult Backend::CreateGuard(const char* name) {
    // The handle is never closed: the guard lives until the process ends.
    HANDLE guard = CreateSemaphoreA(nullptr, 1, 1, name);
    if (guard == nullptr) {
        return GuardResult::Failed;
    }
    return GetLastError() == ERROR_ALREADY_EXISTS ? GuardResult::AlreadyExists
                                                  : GuardResult::Created;
}

bool Backend::FindWindowByClass(const char* className) {
    return FindWindowA(className, nullptr) != nullptr;
}

void Backend::Beep() {
    MessageBeep(0);
}

TPoint Backend::GetCursorPos() {
    POINT p{};
    if (!::GetCursorPos(&p)) {
        return TPoint{};
    }
    return TPoint{p.x, p.y};
}

TPoint Backend::PrimaryScreenSize() {
    return TPoint{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::string Backend::AnsiUpperCase(std::string text) {
    if (!text.empty()) {
        CharUpperBuffA(text.data(), DWORD(text.size()));
    }
    return text;
}
