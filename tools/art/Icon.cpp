#include "tools/art/Art.h"

#include <algorithm>
#include <cmath>

namespace {

// The drawing is made in a square of 256 units and scaled to the icon's size.
constexpr double kUnits = 256;

const Rgb kInk{8, 8, 48};
const Rgb kBack{30, 32, 70};
const Rgb kBackLight{52, 74, 150};
const Rgb kWhite{255, 255, 255};
const Rgb kShade{166, 202, 240};
const Rgb kBeak{236, 140, 0};
const Rgb kBeakShade{200, 90, 0};
const Rgb kBeakLight{255, 190, 60};

// The head and neck of a penguin facing left, its chest rounding off at the bottom.
Path Head() {
    return Path::Smooth({{138, 20},
                         {192, 30},
                         {228, 64},
                         {242, 116},
                         {244, 172},
                         {234, 222},
                         {204, 246},
                         {150, 252},
                         {104, 242},
                         {80, 214},
                         {82, 182},
                         {70, 150},
                         {66, 110},
                         {80, 58}});
}

// Everything below the line from the beak's base down across the throat to the chest.
Path ThroatRegion() {
    Path p;
    p.MoveTo({40, 136});
    p.CubicTo({100, 146}, {140, 156}, {168, 184});
    p.CubicTo({190, 206}, {200, 226}, {204, 262});
    p.LineTo({40, 262});
    return p;
}

Path Beak() {
    return Path::Smooth({{90, 108}, {56, 112}, {12, 134}, {54, 146}, {90, 150}});
}

Path LowerBeak() {
    return Path::Smooth({{90, 134}, {54, 140}, {16, 136}, {54, 148}, {90, 152}});
}

// Small icons are seen at a glance: their eye is drawn larger and their outline thicker for
// their size, so that both still show.
struct Detail {
    double eye;     // the eye's white ring, in units
    double outline; // in pixels
    bool glint;     // a light spot in the eye
};

Detail DetailFor(int size) {
    if (size <= 16)
        return {34, 1, false};
    if (size <= 32)
        return {30, 1, false};
    if (size <= 48)
        return {28, 1.5, true};
    return {26, size / 52.0, true};
}

} // namespace

RgbaImage DrawIcon(int size) {
    // Enough samples for smooth edges; fewer at large sizes, where each pixel is small already.
    const int samples = size >= 128 ? 4 : 8;
    const double scale = size / kUnits;
    const Affine toIcon = Affine::Scale(scale, scale);
    const Detail detail = DetailFor(size);
    // Uncovered samples stay black, so that a pixel's colour is its covered samples' sum.
    Canvas canvas(size, size, samples, Rgb{0, 0, 0});

    canvas.Fill(Beak().Transformed(toIcon), kBeak);
    canvas.Paint(canvas.Rasterise(LowerBeak().Transformed(toIcon)), kBeakShade);
    canvas.Paint(canvas.Rasterise(Path::Ellipse({60, 118}, 22, 4, 12).Transformed(toIcon)),
                 kBeakLight);

    // Shaded as the penguins are, in flat tones: a light rim where the light falls on the crown
    // and a shadow along the back of the white throat.
    const Path headPath = Head();
    const SampleMask head = canvas.Rasterise(headPath.Transformed(toIcon));
    canvas.Paint(head, kBack);
    canvas.Paint(
        head.Minus(canvas.Rasterise(headPath.Transformed(toIcon * Affine::Translate({16, 22})))),
        kBackLight);
    const Path throatPath = ThroatRegion();
    const SampleMask throat = head.Intersect(canvas.Rasterise(throatPath.Transformed(toIcon)));
    canvas.Paint(throat, kWhite);
    const Affine back = toIcon * Affine::Translate({-22, -6});
    const SampleMask lit = canvas.Rasterise(headPath.Transformed(back))
                               .Intersect(canvas.Rasterise(throatPath.Transformed(back)));
    canvas.Paint(throat.Minus(lit), kShade);

    const Vec eye{132, 100};
    canvas.Fill(Path::Ellipse(eye, detail.eye, detail.eye * 0.94).Transformed(toIcon), kWhite);
    canvas.Fill(
        Path::Ellipse(eye + Vec{-7, 1}, detail.eye * 0.5, detail.eye * 0.52).Transformed(toIcon),
        kInk);
    if (detail.glint)
        canvas.Fill(Path::Ellipse(eye + Vec{-12, -5}, detail.eye * 0.16, detail.eye * 0.16)
                        .Transformed(toIcon),
                    kWhite);

    canvas.Outline(int(std::lround(detail.outline * samples)), kInk);

    RgbaImage icon(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double coverage = canvas.Coverage(x, y);
            if (coverage <= 0)
                continue;
            const Rgb sum = canvas.Pixel(x, y);
            uint8_t* p = icon.At(x, y);
            p[0] = uint8_t(std::lround(std::clamp(sum.r / coverage, 0.0, 255.0)));
            p[1] = uint8_t(std::lround(std::clamp(sum.g / coverage, 0.0, 255.0)));
            p[2] = uint8_t(std::lround(std::clamp(sum.b / coverage, 0.0, 255.0)));
            p[3] = uint8_t(std::lround(coverage * 255));
        }
    return icon;
}
