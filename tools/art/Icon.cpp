#include "tools/art/Art.h"

#include "tools/art/Palette.h"

#include <algorithm>
#include <cmath>

namespace {

// The drawing is made in a square of 256 units and scaled to the icon's size.
constexpr double kUnits = 256;

// The drawing's flat tones.
struct Tones {
    Rgb ink;       // the outline and the pupil
    Rgb back;      // the head
    Rgb backLight; // the rim of the crown, where the light falls
    Rgb white;     // the throat and the eye's ring
    Rgb shade;     // the shadow along the back of the throat
    Rgb beak;
    Rgb beakShade;
    Rgb beakLight;
};

const Tones kTrueColour{{8, 8, 48},      {30, 32, 70},  {52, 74, 150}, {255, 255, 255},
                        {166, 202, 240}, {236, 140, 0}, {200, 90, 0},  {255, 190, 60}};
// The same tones among the sixteen standard colours: the head black with a navy rim, the throat's
// shadow silver, the beak yellow above and olive below. Mixed edge pixels take the nearest
// colour, which gives the lines a little smoothing.
const Tones kSixteenColours{{0, 0, 0},       {0, 0, 0},     {0, 0, 128},   {255, 255, 255},
                            {192, 192, 192}, {255, 255, 0}, {128, 128, 0}, {255, 255, 0}};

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

// The drawing at size x size pixels on a canvas whose uncovered samples stay black, so that a
// pixel's colour is the sum of its covered samples.
Canvas Draw(int size, const Tones& tones) {
    // Enough samples for smooth edges; fewer at large sizes, where each pixel is small already.
    const int samples = size >= 128 ? 4 : 8;
    const double scale = size / kUnits;
    const Affine toIcon = Affine::Scale(scale, scale);
    const Detail detail = DetailFor(size);
    Canvas canvas(size, size, samples, Rgb{0, 0, 0});

    canvas.Fill(Beak().Transformed(toIcon), tones.beak);
    canvas.Paint(canvas.Rasterise(LowerBeak().Transformed(toIcon)), tones.beakShade);
    canvas.Paint(canvas.Rasterise(Path::Ellipse({60, 118}, 22, 4, 12).Transformed(toIcon)),
                 tones.beakLight);

    // Shaded as the penguins are, in flat tones: a light rim where the light falls on the crown
    // and a shadow along the back of the white throat.
    const Path headPath = Head();
    const SampleMask head = canvas.Rasterise(headPath.Transformed(toIcon));
    canvas.Paint(head, tones.back);
    canvas.Paint(
        head.Minus(canvas.Rasterise(headPath.Transformed(toIcon * Affine::Translate({16, 22})))),
        tones.backLight);
    const Path throatPath = ThroatRegion();
    const SampleMask throat = head.Intersect(canvas.Rasterise(throatPath.Transformed(toIcon)));
    canvas.Paint(throat, tones.white);
    const Affine back = toIcon * Affine::Translate({-22, -6});
    const SampleMask lit = canvas.Rasterise(headPath.Transformed(back))
                               .Intersect(canvas.Rasterise(throatPath.Transformed(back)));
    canvas.Paint(throat.Minus(lit), tones.shade);

    const Vec eye{132, 100};
    canvas.Fill(Path::Ellipse(eye, detail.eye, detail.eye * 0.94).Transformed(toIcon), tones.white);
    canvas.Fill(
        Path::Ellipse(eye + Vec{-7, 1}, detail.eye * 0.5, detail.eye * 0.52).Transformed(toIcon),
        tones.ink);
    if (detail.glint)
        canvas.Fill(Path::Ellipse(eye + Vec{-12, -5}, detail.eye * 0.16, detail.eye * 0.16)
                        .Transformed(toIcon),
                    tones.white);

    canvas.Outline(int(std::lround(detail.outline * samples)), tones.ink);
    return canvas;
}

// The mean colour of the pixel's covered samples, or black where none is covered.
Rgb Unblended(const Canvas& canvas, int x, int y) {
    const double coverage = canvas.Coverage(x, y);
    if (coverage <= 0)
        return {};
    const Rgb sum = canvas.Pixel(x, y);
    return {sum.r / coverage, sum.g / coverage, sum.b / coverage};
}

uint8_t Byte(double v) {
    return uint8_t(std::lround(std::clamp(v, 0.0, 255.0)));
}

} // namespace

RgbaImage DrawIcon(int size) {
    const Canvas canvas = Draw(size, kTrueColour);
    RgbaImage icon(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double coverage = canvas.Coverage(x, y);
            if (coverage <= 0)
                continue;
            const Rgb c = Unblended(canvas, x, y);
            uint8_t* p = icon.At(x, y);
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = Byte(coverage * 255);
        }
    return icon;
}

SixteenColourIcon DrawSixteenColourIcon() {
    constexpr int kSize = 32;
    const Canvas canvas = Draw(kSize, kSixteenColours);
    SixteenColourIcon icon{IndexImage(kSize, kSize), IndexImage(kSize, kSize)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool opaque = canvas.Coverage(x, y) >= 0.5;
            icon.colours.At(x, y) = opaque ? Palette::NearestIcon(Unblended(canvas, x, y)) : 0;
            icon.transparent.At(x, y) = opaque ? 0 : 1;
        }
    return icon;
}
