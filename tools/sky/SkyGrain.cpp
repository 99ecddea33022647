// Measures how grainy the sky of a rendered screen is: in flat parts of the sky, the mean absolute
// difference, per channel, between each pixel and the mean of the box around it that spans two
// background pixels as the sky was drawn (640 x 480) enlarged to the screen. A smooth sky scores
// near 0; a dither that shows scores its amplitude. Usage:
//   glacimo-sky-grain FRAME.bmp...     frames of glacimo-render (24-bit .bmp), any screen size
// Prints the grain of each flat area and of all of them together, one line per frame.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The sky's design size. The boxes and the flat areas are given in its pixels, so that every
// candidate picture, whatever its own size, is measured over the same places with the same boxes.
constexpr double kDesignWidth = 640;
constexpr double kDesignHeight = 480;

// Cloudless stretches of the sky, in design pixels (left, top, right, bottom): within two design
// pixels around each, no streak changes the colour by a quarter of a level. Pixels whose box
// reaches the logo are left out.
struct Area {
    const char* name;
    double left, top, right, bottom;
};
constexpr Area kAreas[] = {{"upper left", 4, 80, 116, 112},
                           {"left of centre", 96, 120, 208, 152},
                           {"above the logo", 216, 140, 328, 172},
                           {"left", 4, 192, 76, 216},
                           {"top right", 580, 4, 632, 20}};

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // rows top to bottom, 3 bytes a pixel
    int At(int x, int y, int channel) const {
        return rgb[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(channel)];
    }
};

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    if (at + 4 > b.size()) {
        throw std::runtime_error("short file");
    }
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

Frame Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    const std::vector<uint8_t> b{std::istreambuf_iterator<char>(file),
                                 std::istreambuf_iterator<char>()};
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || (U32(b, 28) & 0xFFFF) != 24) {
        throw std::runtime_error(path + ": not a 24-bit bitmap");
    }
    Frame f;
    f.width = int(U32(b, 18));
    const auto height = int32_t(U32(b, 22));
    f.height = std::abs(height);
    const size_t stride = (size_t(f.width) * 3 + 3) / 4 * 4;
    const size_t bits = U32(b, 10);
    if (f.width <= 0 || f.height <= 0 || bits + stride * size_t(f.height) > b.size()) {
        throw std::runtime_error(path + ": bad size");
    }
    f.rgb.resize(size_t(f.width) * size_t(f.height) * 3);
    for (int y = 0; y < f.height; ++y) {
        const size_t row = bits + stride * size_t(height > 0 ? f.height - 1 - y : y);
        for (int x = 0; x < f.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Stored blue, green, red.
                f.rgb[(size_t(y) * size_t(f.width) + size_t(x)) * 3 + size_t(c)] =
                    b[row + size_t(x) * 3 + size_t(2 - c)];
            }
        }
    }
    return f;
}

// Sum of the absolute differences over the area and the number of values summed.
struct Sum {
    double difference = 0;
    double count = 0;
};

Sum Measure(const Frame& f, const Area& a) {
    const double sx = f.width / kDesignWidth;
    const double sy = f.height / kDesignHeight;
    // The box reaches one enlarged design pixel to each side of its centre pixel.
    const int rx = std::max(1, int(std::ceil(sx)));
    const int ry = std::max(1, int(std::ceil(sy)));
    const int left = int(std::ceil(a.left * sx));
    const int top = int(std::ceil(a.top * sy));
    const int right = int(a.right * sx);
    const int bottom = int(a.bottom * sy);
    // The logo's place: 360 x 140, centred.
    const int logoLeft = (f.width - 360) / 2;
    const int logoTop = (f.height - 140) / 2;
    Sum s;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (x + rx >= logoLeft && x - rx < logoLeft + 360 && y + ry >= logoTop &&
                y - ry < logoTop + 140) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                double total = 0;
                int n = 0;
                for (int v = std::max(0, y - ry); v <= std::min(f.height - 1, y + ry); ++v) {
                    for (int u = std::max(0, x - rx); u <= std::min(f.width - 1, x + rx); ++u) {
                        total += f.At(u, v, c);
                        ++n;
                    }
                }
                s.difference += std::fabs(f.At(x, y, c) - total / n);
                s.count += 1;
            }
        }
    }
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: glacimo-sky-grain FRAME.bmp...\n");
        return 2;
    }
    try {
        for (int i = 1; i < argc; ++i) {
            const Frame f = Load(argv[i]);
            Sum all;
            std::printf("%s (%dx%d):", argv[i], f.width, f.height);
            for (const Area& a : kAreas) {
                const Sum s = Measure(f, a);
                if (s.count == 0) {
                    std::printf(" %s -;", a.name);
                    continue;
                }
                std::printf(" %s %.2f;", a.name, s.difference / s.count);
                all.difference += s.difference;
                all.count += s.count;
            }
            std::printf(" grain %.2f\n", all.difference / all.count);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glacimo-sky-grain: %s\n", e.what());
        return 1;
    }
    return 0;
}
