/*
 * Integer arithmetic for display resolutions: rounded scaling in 64 bits, the whole-number canvas
 * scale, clamping, and reading a resolution from text.
 */
#include "platform/Dpi.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

int32_t Dpi::MulDiv(int32_t a, int32_t b, int32_t c) {
    // C++ division truncates toward zero, so half is subtracted from a negative product: -5 * 3 /
    // 2 gives (-15 - 1) / 2 = -8, which is -7.5 rounded away from zero.
    const int64_t product = int64_t(a) * b;
    const int64_t half = c / 2;
    const int64_t q = product < 0 ? (product - half) / c : (product + half) / c;
    return int32_t(std::clamp<int64_t>(q, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

int32_t Dpi::IntegerScale(int32_t ppi) {
    // At 144 ppi, 144 / 96 = 1, so nothing is scaled; below 96 the quotient 0 is raised to 1.
    return std::max(ppi / Stored, int32_t{1});
}

int32_t Dpi::Limit(int32_t ppi) {
    return std::clamp(ppi, Lowest, Highest);
}

int32_t Dpi::FromText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // Written so that NaN fails the range test. The half-unit margins let 47.5 round to 48 and
    // pass, while 960.5 fails.
    if (error != std::errc() || rest != end || !(value >= Lowest - 0.5 && value < Highest + 0.5)) {
        return Stored;
    }
    return int32_t(std::lround(value));
}
