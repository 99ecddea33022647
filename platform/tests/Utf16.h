#pragma once

#include <ostream>
#include <string>

// Text as UTF-16 bytes, without and with the byte order mark that Windows Notepad puts before
// what it saves as "Unicode" (little-endian) or "Unicode big endian".
inline std::string Utf16Units(const std::u16string& text, bool bigEndian = false) {
    std::string bytes;
    for (const char16_t unit : text) {
        const auto low = static_cast<char>(unit & 0xFF);
        const auto high = static_cast<char>(unit >> 8);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    return bytes;
}

inline std::string Utf16(const std::u16string& text) {
    return "\xFF\xFE" + Utf16Units(text);
}

inline std::string Utf16Be(const std::u16string& text) {
    return "\xFE\xFF" + Utf16Units(text, true);
}

// Both byte orders, for tests that hold for either.
struct Utf16Order {
    const char* Name;
    bool BigEndian;

    std::string Units(const std::u16string& text) const { return Utf16Units(text, BigEndian); }
    std::string File(const std::u16string& text) const {
        return BigEndian ? Utf16Be(text) : Utf16(text);
    }
};

inline void PrintTo(const Utf16Order& order, std::ostream* out) {
    *out << order.Name;
}

inline constexpr Utf16Order kUtf16Orders[] = {{"LittleEndian", false}, {"BigEndian", true}};
