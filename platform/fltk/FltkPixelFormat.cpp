#include "platform/fltk/FltkPixelFormat.h"

#include <FL/Fl.H>

#include <bit>

namespace {

// The bits per pixel of the server's images of this depth; 0 when it has none.
int BitsPerPixel(int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(fl_display, &count);
    int bits = 0;
    for (int k = 0; k < count; ++k) {
        if (formats[k].depth == depth) {
            bits = formats[k].bits_per_pixel;
        }
    }
    XFree(formats);
    return bits;
}

// True where the server's pixels are our words: a 24-bit TrueColor visual with our masks, stored
// as 32-bit words in this machine's byte order.
bool TakesOurs(const XVisualInfo& v) {
    const int ours = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return v.c_class == TrueColor && v.depth == 24 && v.red_mask == 0xFF0000 &&
           v.green_mask == 0x00FF00 && v.blue_mask == 0x0000FF &&
           ImageByteOrder(fl_display) == ours && BitsPerPixel(24) == 32;
}

// Where the 8 bits of a channel land under mask: its top bits, or, for a wider mask, repeated
// into the low bits so that full intensity fills it.
void Spread(unsigned long mask, std::array<uint32_t, 256>& table) {
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    for (uint32_t c = 0; c < 256; ++c) {
        uint32_t v = bits <= 8 ? c >> (8 - bits) : (c << (bits - 8)) | (c >> (16 - bits));
        table[c] = uint32_t(v << shift) & uint32_t(mask);
    }
}

} // namespace

std::optional<FltkPixelFormat> FltkPixelFormat::Of(const XVisualInfo& visual) {
    FltkPixelFormat f;
    if (TakesOurs(visual)) {
        f.kind_ = Kind::Ours;
        return f;
    }
    if (fl_visual != nullptr && visual.visualid == fl_visual->visualid) {
        f.kind_ = Kind::Fltk;
        return f;
    }
    const unsigned long channels = visual.red_mask | visual.green_mask | visual.blue_mask;
    if (visual.c_class != TrueColor || visual.depth > 32 || visual.red_mask == 0 ||
        visual.green_mask == 0 || visual.blue_mask == 0 || std::popcount(visual.red_mask) > 16 ||
        std::popcount(visual.green_mask) > 16 || std::popcount(visual.blue_mask) > 16) {
        return std::nullopt;
    }
    f.kind_ = Kind::Masks;
    Spread(visual.red_mask, f.red_);
    Spread(visual.green_mask, f.green_);
    Spread(visual.blue_mask, f.blue_);
    const uint32_t depthBits = visual.depth >= 32 ? 0xFFFFFFFFu : (1u << visual.depth) - 1;
    f.rest_ = depthBits & ~uint32_t(channels);
    return f;
}

unsigned long FltkPixelFormat::Pixel(TColor c) const {
    switch (kind_) {
    case Kind::Ours:
        return c;
    case Kind::Masks:
        return FromOurs(c);
    case Kind::Fltk:
        break;
    }
    return fl_xpixel(RedOf(c), GreenOf(c), BlueOf(c));
}
