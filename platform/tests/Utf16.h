#pragma once

#include <string>

// Text as UTF-16LE bytes, without and with the byte order mark that Windows Notepad puts before
// what it saves as "Unicode".
inline std::string Utf16Units(const std::u16string& text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

inline std::string Utf16(const std::u16string& text) {
    return "\xFF\xFE" + Utf16Units(text);
}
