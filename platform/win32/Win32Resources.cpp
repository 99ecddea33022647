/*
 * Finds a named bitmap resource in the program's own module and returns its bytes, or an empty
 * span when finding, loading or locking it fails.
 */
#include "platform/win32/Win32Native.h"

#include "platform/Backend.h"

std::span<const uint8_t> Backend::FindBitmap(const char* name) {
    HRSRC info = FindResourceA(nullptr, name, RT_BITMAP);
    if (info == nullptr) {
        return {};
    }
    HGLOBAL handle = LoadResource(nullptr, info);
    if (handle == nullptr) {
        return {};
    }
    const void* data = LockResource(handle);
    const DWORD size = SizeofResource(nullptr, info);
    // A resource of zero size gives the same empty span as a missing one.
    if (data == nullptr || size == 0) {
        return {};
    }
    return {static_cast<const uint8_t*>(data), size_t(size)};
}
