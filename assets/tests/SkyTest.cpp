// The sky as the saver shows it: BACK stretched over a screen, where the dither that holds its
// colours in the 8-bit table must not show as grain.
#include "platform/TBitmap.h"
#include "platform/TCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// In a cloudless stretch of the sky, the mean absolute difference per channel between each pixel
// and the mean of the box around it that spans two pixels of the 640 x 480 drawing, enlarged (the
// measure of tools/sky/SkyGrain.cpp).
double Grain(const TBitmap& screen) {
    const double sx = screen.Width() / 640.0, sy = screen.Height() / 480.0;
    const int rx = std::max(1, int(std::ceil(sx))), ry = std::max(1, int(std::ceil(sy)));
    double difference = 0, count = 0;
    for (int y = int(std::ceil(80 * sy)); y < int(112 * sy); ++y) {
        for (int x = int(std::ceil(4 * sx)); x < int(116 * sx); ++x) {
            for (int shift : {16, 8, 0}) {
                double total = 0;
                int n = 0;
                for (int v = y - ry; v <= y + ry; ++v) {
                    for (int u = x - rx; u <= x + rx; ++u) {
                        total += screen.Pixel(u, v) >> shift & 0xFF;
                        ++n;
                    }
                }
                difference += std::fabs(double(screen.Pixel(x, y) >> shift & 0xFF) - total / n);
                count += 1;
            }
        }
    }
    return difference / count;
}

TEST(Sky, StretchedOverAScreenItsDitherDoesNotShow) {
    TBitmap back;
    back.LoadFromResourceName("BACK");
    // Enlarged as on most screens, and reduced.
    const int32_t sizes[][2] = {{1920, 1080}, {800, 600}, {320, 240}};
    for (const auto& s : sizes) {
        TBitmap screen;
        screen.SetSize(s[0], s[1]);
        screen.Canvas()->StretchDraw(Rect(0, 0, s[0], s[1]), &back);
        // An 8 x 8 dither interpolated without averaging scored 7.9 here at 1920 x 1080, its
        // mesh plain to see; the averaged 4 x 4 dither leaves a fine noise of 0.26 to 0.48.
        EXPECT_LT(Grain(screen), 1.0) << s[0] << "x" << s[1];
    }
}

} // namespace
