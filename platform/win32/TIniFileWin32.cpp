#include "platform/win32/Win32Native.h"

#include "platform/Backend.h"

// The settings file through the Windows profile functions, which resolve the bare name to the
// Windows directory themselves.

namespace {

// The buffer size the value syntax is defined with; longer values arrive cut.
constexpr DWORD kValueBufferSize = 2048;

} // namespace

std::string Backend::ReadProfileValue(const std::string& file, const std::string& section,
                                      const std::string& key, const std::string& def) {
    char buffer[kValueBufferSize];
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buffer,
                                                  kValueBufferSize, file.c_str());
    return std::string(buffer, length < kValueBufferSize ? length : kValueBufferSize - 1);
}

bool Backend::WriteProfileValue(const std::string& file, const std::string& section,
                                const std::string& key, const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) !=
           FALSE;
}
