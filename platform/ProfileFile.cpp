/*
 * Reads or rewrites one profile value inside a file's bytes. Everything works on views and offsets
 * into the whole file. LineAt splits off a line, Classify turns it into a section, key or other
 * Entry, and Locate walks the lines to the first matching section and key. ReadIn unquotes the
 * value found, and WriteIn splices a new one in. Both are templates, so the same code runs on
 * 8-bit text and on UTF-16 code units. ReadValue and WriteValue choose the encoding from the byte
 * order mark, convert UTF-16 files and UTF-8 names to units, and convert results back.
 */
#include "platform/ProfileFile.h"

namespace ProfileFile {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeByteOrderMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeByteOrderMark = "\xFE\xFF";
// Both UTF-16 marks are this long; unit conversion starts after them.
constexpr std::size_t kUtf16MarkSize = 2;

// One line of the file: [begin, end) is its text, next is where the following line begins.
struct Line {
    // end excludes the line end. next lies past it, or equals file.size() for a last line without
    // one.
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

enum class Kind { Other, Section, Key };

// The rules below work alike on 8-bit text and on UTF-16 code units: every character they look
// at is ASCII.
template <class Char> using View = std::basic_string_view<Char>;

// What a line holds. Offsets are into the file.
template <class Char> struct Entry {
    Kind kind = Kind::Other;
    // name views the file. valueBegin and valueEnd bound the value without its surrounding blanks,
    // and are zero for a section.
    View<Char> name;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

template <class Char> bool IsBlank(Char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a';
}

template <class Char> View<Char> Trim(View<Char> text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

template <class Char> View<Char> CutAtNul(View<Char> text) {
    // Without a NUL, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find(Char{0}));
}

template <class Char> Char FoldCase(Char c) {
    // Only ASCII letters fold, so non-ASCII names must match exactly.
    return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <class Char> bool NamesEqual(View<Char> a, View<Char> b) {
    // An empty name never matches, not even another empty one, so "[]" and a key line "=x" can
    // never be found.
    if (a.empty() || a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

// UTF-16 text starts after its mark, which is no part of it.
std::size_t ContentStart(View<char> file) {
    // Offsets keep counting the UTF-8 mark, so writing leaves it in place.
    return file.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
}
// Utf16Units has already dropped the mark, so UTF-16 units start at 0.
std::size_t ContentStart(View<char16_t>) {
    return 0;
}

// Terminated with 0 so that find_first_of reads it as a two-character set.
template <class Char> constexpr Char kLineEnds[] = {'\r', '\n', 0};

template <class Char> Line LineAt(View<Char> file, std::size_t begin) {
    std::size_t end = file.find_first_of(kLineEnds<Char>, begin);
    if (end == View<Char>::npos) {
        return {begin, file.size(), file.size()};
    }
    // "\r\n" is one line end. A lone "\r" or "\n" ends a line by itself, so "\n\r" makes two line
    // ends with an empty line between.
    const bool crlf = file[end] == '\r' && end + 1 < file.size() && file[end + 1] == '\n';
    return {begin, end, end + (crlf ? 2 : 1)};
}

template <class Char> Entry<Char> Classify(View<Char> file, const Line& line) {
    const View<Char> raw = file.substr(line.begin, line.end - line.begin);
    const View<Char> text = Trim(raw);
    if (text.empty()) {
        return {};
    }
    // Offset of the trimmed text in the file, so that value offsets are in file terms.
    const std::size_t textBegin = line.begin + static_cast<std::size_t>(text.data() - raw.data());
    const std::size_t close = text.rfind(']');
    // Uses the last "]": "[a]b]" names section "a]b". Anything after it is ignored, so "[x] = 1"
    // is a section, not a key.
    if (text.front() == '[' && close != View<Char>::npos && close > 0) {
        return {Kind::Section, CutAtNul(Trim(text.substr(1, close - 1))), 0, 0};
    }
    // Only the first "=" splits the line: "a=b=c" is key a with value "b=c".
    const std::size_t equals = text.find('=');
    if (equals == View<Char>::npos) {
        return {};
    }
    std::size_t valueBegin = equals + 1;
    while (valueBegin < text.size() && IsBlank(text[valueBegin])) {
        ++valueBegin;
    }
    // The value ends where the trimmed line ends; an empty value has valueBegin equal to valueEnd.
    return {Kind::Key, CutAtNul(Trim(text.substr(0, equals))), textBegin + valueBegin,
            textBegin + text.size()};
}

template <class Char> std::basic_string<Char> Unquote(View<Char> value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    if (quoted) {
        value = value.substr(1, value.size() - 2);
    }
    // For UTF-16 this cuts code units; ReadValue cuts the converted bytes again.
    return std::basic_string<Char>(value.substr(0, MaxValueLength));
}

// Where the first section of the name and its key stand in the file.
struct Location {
    bool sectionFound = false;
    std::size_t sectionEnd = 0; // just after the section's last non-blank line
    bool keyFound = false;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

template <class Char> Location Locate(View<Char> file, View<Char> section, View<Char> key) {
    section = Trim(section);
    key = Trim(key);
    Location found;
    // sectionFound follows the most recent header. Non-matching sections are passed over until the
    // first matching one.
    for (std::size_t pos = ContentStart(file); pos < file.size();) {
        const Line line = LineAt(file, pos);
        pos = line.next;
        const Entry<Char> entry = Classify(file, line);
        const bool blank = Trim(file.substr(line.begin, line.end - line.begin)).empty();
        // Returning before sectionFound is reassigned stops the search at the header after the
        // first matching section, keeping that section's end.
        if (entry.kind == Kind::Section && found.sectionFound) {
            return found;
        }
        if (entry.kind == Kind::Section) {
            found.sectionFound = NamesEqual(entry.name, section);
        }
        if (!found.sectionFound) {
            continue;
        }
        if (!blank) {
            // Comment lines count here, so a new key goes after them but before trailing blank
            // lines. The header itself sets this, so an empty section ends after its header.
            found.sectionEnd = line.next;
        }
        if (entry.kind == Kind::Key && NamesEqual(entry.name, key)) {
            found.keyFound = true;
            found.valueBegin = entry.valueBegin;
            found.valueEnd = entry.valueEnd;
            return found;
        }
    }
    return found;
}

template <class Char> constexpr Char kCrLf[] = {'\r', '\n', 0};

template <class Char> View<Char> LineEndOf(View<Char> file) {
    const View<Char> crlf = kCrLf<Char>;
    const std::size_t end = file.find_first_of(crlf);
    // substr(1) gives "\n" and substr(0, 1) a lone "\r"; the first line end found decides.
    if (end == View<Char>::npos || file[end] == '\n') {
        return crlf.substr(1);
    }
    return end + 1 < file.size() && file[end + 1] == '\n' ? crlf : crlf.substr(0, 1);
}

template <class Char> bool EndsWithLineEnd(View<Char> text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

template <class Char>
std::basic_string<Char> Splice(View<Char> file, std::size_t begin, std::size_t end,
                               View<Char> insert) {
    std::basic_string<Char> result;
    // begin == end inserts without removing anything.
    result.reserve(file.size() - (end - begin) + insert.size());
    result.append(file.substr(0, begin));
    result.append(insert);
    result.append(file.substr(end));
    return result;
}

template <class Char>
std::optional<std::basic_string<Char>> ReadIn(View<Char> file, View<Char> section, View<Char> key) {
    const Location found = Locate(file, section, key);
    if (!found.keyFound) {
        return std::nullopt;
    }
    return Unquote(CutAtNul(file.substr(found.valueBegin, found.valueEnd - found.valueBegin)));
}

template <class Char>
std::basic_string<Char> WriteIn(View<Char> file, View<Char> section, View<Char> key,
                                View<Char> value) {
    using String = std::basic_string<Char>;
    const Location found = Locate(file, section, key);
    if (found.keyFound) {
        // Only the value span is replaced, so the key's spelling, the blanks around "=" and the
        // line end stay; quotes around the old value go with it.
        return Splice(file, found.valueBegin, found.valueEnd, value);
    }
    const View<Char> lineEnd = LineEndOf(file);
    const String entry = String(Trim(key)) + Char('=') + String(value);
    if (found.sectionFound) {
        const std::size_t at = found.sectionEnd;
        // If the section's last non-blank line has a line end, the entry goes after it followed by
        // a line end. If that line ends the file without one, the line end goes first.
        const bool endsLine = EndsWithLineEnd(file.substr(0, at));
        const String insert = endsLine ? entry + String(lineEnd) : String(lineEnd) + entry;
        return Splice<Char>(file, at, at, insert);
    }
    String result(file);
    // A file that is empty or holds only the UTF-8 mark gets no leading line end; an unterminated
    // last line is closed before the new section.
    if (file.size() > ContentStart(file) && !EndsWithLineEnd(file)) {
        result.append(lineEnd);
    }
    result.append(1, Char('[')).append(Trim(section)).append(1, Char(']')).append(lineEnd);
    result.append(entry).append(lineEnd);
    return result;
}

enum class Encoding { EightBit, Utf16Le, Utf16Be };

Encoding EncodingOf(std::string_view file) {
    // A file under two bytes, or one with the UTF-8 mark, matches neither UTF-16 mark and is
    // treated as 8-bit.
    const std::string_view mark = file.substr(0, kUtf16MarkSize);
    return mark == kUtf16LeByteOrderMark   ? Encoding::Utf16Le
           : mark == kUtf16BeByteOrderMark ? Encoding::Utf16Be
                                           : Encoding::EightBit;
}

// The code units after the mark; an odd last byte is left out.
std::u16string Utf16Units(std::string_view file, Encoding encoding) {
    // Index of the low byte in each pair: first for little-endian, second for big-endian.
    const unsigned low = encoding == Encoding::Utf16Le ? 0 : 1;
    std::u16string units;
    units.reserve(file.size() / 2);
    // i + 1 < size leaves out an odd last byte; Utf16Bytes puts it back.
    for (std::size_t i = kUtf16MarkSize; i + 1 < file.size(); i += 2) {
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(file[i + low]) |
                                              static_cast<unsigned char>(file[i + 1 - low]) << 8));
    }
    return units;
}

// The file's mark, the units, and the odd last byte of file where it had one.
std::string Utf16Bytes(std::u16string_view units, std::string_view file, Encoding encoding) {
    const bool littleEndian = encoding == Encoding::Utf16Le;
    // Copies the file's own mark, so the byte order and mark survive a write.
    std::string bytes(file.substr(0, kUtf16MarkSize));
    bytes.reserve(kUtf16MarkSize + 2 * units.size() + 1);
    for (const char16_t unit : units) {
        const auto low = static_cast<char>(unit & 0xFF);
        const auto high = static_cast<char>(unit >> 8);
        bytes.push_back(littleEndian ? low : high);
        bytes.push_back(littleEndian ? high : low);
    }
    if (file.size() % 2 != 0) {
        bytes.push_back(file.back());
    }
    return bytes;
}

// Encodes one code point in 1 to 4 bytes by range; callers pass no surrogates and nothing above
// 0x10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | c >> 6));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | c >> 12));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | c >> 18));
        out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::string ToUtf8(std::u16string_view units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (IsHighSurrogate(c) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            // High 0xD83D with low 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; an
            // unpaired surrogate becomes U+FFFD.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Malformed sequences give one replacement character per byte.
std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        // A stray continuation byte as lead gets length 2 but then fails the 0xC2 test, as do the
        // overlong leads 0xC0 and 0xC1.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // 0x7F >> length keeps the lead's payload: 5 bits for 2 bytes, 4 for 3, 3 for 4.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = lead < 0x80 || (lead >= 0xC2 && lead <= 0xF4 && i + length <= text.size());
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            c = c << 6 | (byte(i + k) & 0x3F);
        }
        // Rejects overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogates encoded in UTF-8
        // are rejected too.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= least[length] && c <= 0x10FFFF && !IsHighSurrogate(c) &&
                !IsLowSurrogate(c);
        if (!valid) {
            out.push_back(static_cast<char16_t>(kReplacement));
            // Only the lead byte is consumed, so the bytes after it are tried again as leads,
            // giving one replacement per bad byte.
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            // The inverse of the pairing in ToUtf8: 0x1F600 gives 0xD83D, 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += length;
    }
    return out;
}

// The longest start of text that has at most limit bytes and ends with a whole character.
std::string CutToWholeCharacters(std::string text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    std::size_t end = limit;
    // text[limit] exists because size > limit. Stepping back over continuation bytes stops on a
    // lead byte, and that byte's character is cut off. With limit 4 and a three-byte character in
    // bytes 3 to 5, end moves to 3.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return text;
}

} // namespace

std::optional<std::string> ReadValue(std::string_view file, std::string_view section,
                                     std::string_view key) {
    const Encoding encoding = EncodingOf(file);
    if (encoding == Encoding::EightBit) {
        // In an 8-bit file, names compare byte by byte with no conversion.
        return ReadIn(file, section, key);
    }
    const std::optional<std::u16string> value =
        ReadIn<char16_t>(Utf16Units(file, encoding), FromUtf8(section), FromUtf8(key));
    if (!value) {
        return std::nullopt;
    }
    // ReadIn cut to MaxValueLength units, but each unit can become up to three UTF-8 bytes, so the
    // result is cut again in bytes.
    return CutToWholeCharacters(ToUtf8(*value), MaxValueLength);
}

std::string WriteValue(std::string_view file, std::string_view section, std::string_view key,
                       std::string_view value) {
    const Encoding encoding = EncodingOf(file);
    if (encoding == Encoding::EightBit) {
        return WriteIn(file, section, key, value);
    }
    const std::u16string written = WriteIn<char16_t>(Utf16Units(file, encoding), FromUtf8(section),
                                                     FromUtf8(key), FromUtf8(value));
    // WriteIn kept every other unit, so only the changed span differs in the bytes.
    return Utf16Bytes(written, file, encoding);
}

} // namespace ProfileFile
