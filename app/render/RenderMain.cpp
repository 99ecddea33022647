// glacimo-render for one build: runs the real run mode on the headless backend and writes the
// screen after the first paint and after every tick as 24-bit .bmp files, each as soon as it is
// drawn, so that memory stays the same however many ticks are asked for.
#include "RenderUsage.h"

#include "host/GlacimoMain.h"
#include "platform/Dpi.h"
#include "platform/headless/Headless.h"
#include "settings/SaverSettings.h"
#include "settings/SettingsNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    int32_t width = 1024, height = 768;
    int32_t speed = SettingsNames::Speed.Default;
    int32_t penguins = SettingsNames::Penguins.Default;
    int32_t ticks = 25;
    int32_t scale = 1;
    std::string out = ".";
};

Options options;

// An argument the tool cannot work with; what carries the one line that says why.
struct Refusal {
    std::string what;
};

void Put16(uint8_t*& p, uint32_t v) {
    *p++ = uint8_t(v);
    *p++ = uint8_t(v >> 8);
}
void Put32(uint8_t*& p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p, v >> 16);
}

// What stands at a frame's name when it is not a regular file; empty otherwise.
std::string OtherKind(const struct stat& status) {
    switch (status.st_mode & S_IFMT) {
    case S_IFREG:
        return "";
    case S_IFLNK:
        return "it is a symbolic link";
    case S_IFDIR:
        return "it is a folder";
    case S_IFIFO:
        return "it is a FIFO";
    case S_IFSOCK:
        return "it is a socket";
    case S_IFCHR:
    case S_IFBLK:
        return "it is a device";
    default:
        return "it is not a regular file";
    }
}

// The frame's file, open for writing and empty: made when missing, else a regular file emptied.
// Anything else at the name is refused, so that a frame neither waits for a FIFO's reader nor
// goes where a link leads or into a device: -1, with why in why.
int OpenFrame(const fs::path& path, std::string& why) {
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat status {};
    if (fd < 0) {
        const int error = errno;
        why = lstat(path.c_str(), &status) == 0 ? OtherKind(status) : "";
        why = why.empty() ? std::strerror(error) : why;
        return -1;
    }
    why = fstat(fd, &status) != 0 ? std::strerror(errno) : OtherKind(status);
    if (why.empty() && ftruncate(fd, 0) != 0) {
        why = std::strerror(errno);
    }
    if (why.empty()) {
        return fd;
    }
    close(fd);
    return -1;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            errno = n == 0 ? EIO : errno;
            return false;
        }
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

// Writes row by row: a frame never exists twice in memory. Sides of at most MaxSide keep every
// size below in 32 bits. Empty on success, else why not.
std::string WriteBmp24(const TBitmap& bitmap, const fs::path& path) {
    const uint32_t w = uint32_t(bitmap.Width()), h = uint32_t(bitmap.Height());
    const uint32_t stride = (w * 3 + 3) & ~3u;
    uint8_t header[54];
    uint8_t* p = header;
    Put16(p, 'B' | 'M' << 8);
    Put32(p, 54 + stride * h);
    Put32(p, 0);
    Put32(p, 54);
    Put32(p, 40);
    Put32(p, w);
    Put32(p, h);
    Put16(p, 1);
    Put16(p, 24);
    Put32(p, 0);
    Put32(p, stride * h);
    for (int i = 0; i < 4; ++i) {
        Put32(p, 0);
    }
    std::string why;
    const int fd = OpenFrame(path, why);
    if (fd < 0) {
        return why;
    }
    bool ok = WriteAll(fd, header, sizeof header);
    std::vector<char> row(stride, 0);
    for (int32_t y = int32_t(h) - 1; y >= 0 && ok; --y) {
        const uint32_t* pixels = bitmap.ScanLine(y);
        for (uint32_t x = 0; x < w; ++x) {
            row[3 * x] = char(pixels[x]);
            row[3 * x + 1] = char(pixels[x] >> 8);
            row[3 * x + 2] = char(pixels[x] >> 16);
        }
        ok = WriteAll(fd, row.data(), stride);
    }
    const int error = errno;
    if (close(fd) != 0 && ok) {
        return std::strerror(errno);
    }
    return ok ? std::string() : std::strerror(error);
}

// Digits only, between lowest and highest; no blanks, no plus sign.
std::optional<int64_t> ParseNumber(std::string_view text, int64_t lowest, int64_t highest) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = std::min<int64_t>(magnitude * 10 + (c - '0'), int64_t{1} << 40);
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

int32_t Number(const std::string& flag, std::string_view text, int64_t lowest, int64_t highest) {
    const std::optional<int64_t> value = ParseNumber(text, lowest, highest);
    if (!value) {
        throw Refusal{flag + " wants a whole number from " + std::to_string(lowest) + " to " +
                      std::to_string(highest) + ", not \"" + std::string(text) + "\""};
    }
    return int32_t(*value);
}

void ParseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    const auto side = [&](std::string_view part) {
        return part.empty() || part.front() == '-' ? std::nullopt
                                                   : ParseNumber(part, 1, RenderUsage::MaxSide);
    };
    const std::optional<int64_t> w =
        x == std::string_view::npos ? std::nullopt : side(text.substr(0, x));
    const std::optional<int64_t> h =
        x == std::string_view::npos ? std::nullopt : side(text.substr(x + 1));
    if (!w || !h) {
        throw Refusal{"--size wants WIDTHxHEIGHT, each side from 1 to " +
                      std::to_string(RenderUsage::MaxSide) + ", not \"" + std::string(text) + "\""};
    }
    options.width = int32_t(*w);
    options.height = int32_t(*h);
}

void ParseArgs(int argc, char** argv) {
    for (int i = 1; i < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag != "--build" && flag != "--size" && flag != "--speed" && flag != "--penguins" &&
            flag != "--ticks" && flag != "--scale" && flag != "--out") {
            throw Refusal{"unknown argument \"" + flag + "\" (see --help)"};
        }
        if (i + 1 >= argc) {
            throw Refusal{flag + " wants a value"};
        }
        const std::string_view value = argv[i + 1];
        if (flag == "--size") {
            ParseSize(value);
        } else if (flag == "--speed") {
            options.speed = Number(flag, value, INT32_MIN, INT32_MAX);
        } else if (flag == "--penguins") {
            options.penguins = Number(flag, value, INT32_MIN, INT32_MAX);
        } else if (flag == "--ticks") {
            options.ticks = Number(flag, value, 0, INT32_MAX);
        } else if (flag == "--scale") {
            options.scale = Number(flag, value, 1, RenderUsage::MaxScale);
        } else if (flag == "--out") {
            if (value.empty()) {
                throw Refusal{"--out wants a folder"};
            }
            options.out = value;
        }
    }
    const int64_t w = int64_t(options.width) * options.scale;
    const int64_t h = int64_t(options.height) * options.scale;
    if (w > RenderUsage::MaxSide || h > RenderUsage::MaxSide) {
        throw Refusal{"--size " + std::to_string(options.width) + "x" +
                      std::to_string(options.height) + " at --scale " +
                      std::to_string(options.scale) + " makes frames of " + std::to_string(w) +
                      "x" + std::to_string(h) + "; each side may be at most " +
                      std::to_string(RenderUsage::MaxSide)};
    }
}

// The output folder, made when missing; refused when it cannot hold the frames.
void PrepareOut() {
    std::error_code error;
    fs::create_directories(options.out, error);
    if (!error && !fs::is_directory(options.out, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (!error && access(options.out.c_str(), W_OK | X_OK) != 0) {
        error = std::error_code(errno, std::generic_category());
    }
    if (error) {
        throw Refusal{"cannot write frames into " + options.out + ": " + error.message()};
    }
}

// The real entry point, with the flags' values in place of the settings file's: the tool renders
// what the flags say, whatever a settings file holds.
int RenderEntry() {
    return GlacimoMain(SaverSettingsOverride{options.speed, options.penguins});
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(RenderUsage::Text, stdout);
            return 0;
        }
    }
    try {
        ParseArgs(argc, argv);
        PrepareOut();
    } catch (const Refusal& refusal) {
        std::fprintf(stderr, "glacimo-render: %s\n", refusal.what.c_str());
        return 2;
    }
    // A display of scale times 96 pixels per inch, whose screen holds the scene scale times.
    headless::Reset(options.width * options.scale, options.height * options.scale);
    headless::SetPixelsPerInch(Dpi::Stored * options.scale);
    std::string failed; // the line that says which frame could not be written, and why
    // Each frame, once written, queues the next tick and the next frame behind it: the queue
    // never holds more than one of each.
    std::function<void(int32_t)> frame = [&](int32_t k) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.bmp", int(k));
        const fs::path path = fs::path(options.out) / name;
        const std::string why = WriteBmp24(headless::Screen(), path);
        if (!why.empty()) {
            failed = path.string() + ": " + why;
            return;
        }
        if (k < options.ticks) {
            headless::PostTick();
            headless::PostCall([&frame, k] { frame(k + 1); });
        }
    };
    headless::PostCall([&frame] { frame(0); });
    headless::RunProgram({"glacimo-render", "/s"}, &RenderEntry);
    bool ok = failed.empty();
    if (!ok) {
        std::fprintf(stderr, "glacimo-render: could not write %s\n", failed.c_str());
    }
    for (const auto& box : headless::Recorded().errorBoxes) {
        std::fprintf(stderr, "glacimo-render: %s: %s\n", box.caption.c_str(), box.text.c_str());
        ok = false;
    }
    return ok ? 0 : 1;
}
