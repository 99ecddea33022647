// Any bytes as a settings file: reading and writing never crash, never trip a sanitizer, and a
// write changes nothing outside the written key's line.
#include "platform/IntegerText.h"
#include "platform/ProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

template <class Char> using View = std::basic_string_view<Char>;

// Counts the leading characters that the two views share.
template <class Char> std::size_t CommonPrefix(View<Char> a, View<Char> b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) {
        ++n;
    }
    return n;
}

// limit stops the suffix from overlapping the prefix. For example, with before "ab" and after
// "abb", the prefix is 2, room is 0, so the suffix is 0.
template <class Char> std::size_t CommonSuffix(View<Char> a, View<Char> b, std::size_t limit) {
    std::size_t n = 0;
    while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n]) {
        ++n;
    }
    return n;
}

// The characters of before that after lacks all lie within one line.
template <class Char> void CheckOnlyOneLineChanged(View<Char> before, View<Char> after) {
    const std::size_t prefix = CommonPrefix(before, after);
    const std::size_t room = std::min(before.size(), after.size()) - prefix;
    const std::size_t suffix = CommonSuffix(before, after, room);
    // These are the characters that before has between the shared prefix and the shared suffix. A
    // line end among them means the write joined or removed a line.
    const View<Char> removed = before.substr(prefix, before.size() - prefix - suffix);
    // The array ends in 0 so that find_first_of reads it as a string of just '\r' and '\n'.
    const Char lineEnds[] = {'\r', '\n', 0};
    Check(removed.find_first_of(lineEnds) == View<Char>::npos);
}

// A file with a UTF-16 mark, little- or big-endian, is compared by its code units, where the
// line ends are.
bool IsUtf16(std::string_view file) {
    return file.substr(0, 2) == "\xFF\xFE" || file.substr(0, 2) == "\xFE\xFF";
}
std::u16string Units(std::string_view file) {
    // This is the index of the low byte in each pair: 0 after FF FE (little-endian) and 1 after FE
    // FF.
    const std::size_t low = file[0] == '\xFF' ? 0 : 1;
    std::u16string units;
    // The loop starts after the mark; an odd trailing byte is dropped.
    for (std::size_t i = 2; i + 1 < file.size(); i += 2) {
        units.push_back(static_cast<char16_t>(static_cast<uint8_t>(file[i + low]) |
                                              static_cast<uint8_t>(file[i + 1 - low]) << 8));
    }
    return units;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    // The first byte picks the letter case of the section and key, and the read-back below uses
    // other cases, so lookups must ignore case.
    const uint8_t selector = size > 0 ? data[0] : 0;
    const std::string_view section = (selector & 1) != 0 ? "gLaCiMo" : "Glacimo";
    const std::string_view key = (selector & 2) != 0 ? "SPEED" : "Speed";

    (void)ParseProfileInteger(file);
    const std::optional<std::string> speed = ProfileFile::ReadValue(file, section, key);
    const std::optional<std::string> penguins = ProfileFile::ReadValue(file, section, "Penguins");
    if (speed) {
        Check(speed->size() <= ProfileFile::MaxValueLength);
        (void)ParseProfileInteger(*speed);
    }

    // Multiplying by 2654435761 in 32 bits spreads sizes over the whole int32 range, negatives
    // included. For example, size 1 gives -1640531535.
    const int32_t value = static_cast<int32_t>(static_cast<uint32_t>(size) * 2654435761u);
    const std::string text = FormatProfileInteger(value);
    Check(ParseProfileInteger(text) == value);
    const std::string written = ProfileFile::WriteValue(file, section, key, text);
    Check(ProfileFile::ReadValue(written, "Glacimo", "Speed") == text);
    // The write must leave another key of the same section as it was.
    Check(ProfileFile::ReadValue(written, section, "Penguins") == penguins);
    if (IsUtf16(file)) {
        // A UTF-16 file keeps its mark and the parity of its byte count.
        Check(written.substr(0, 2) == file.substr(0, 2) && written.size() % 2 == file.size() % 2);
        CheckOnlyOneLineChanged<char16_t>(Units(file), Units(written));
    } else {
        CheckOnlyOneLineChanged<char>(file, written);
    }
    return 0;
}
