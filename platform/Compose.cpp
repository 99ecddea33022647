#include "platform/Compose.h"

#include "platform/TRaster.h"
#include "platform/Verify.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// The copy modes as operations on a pair of pixels (destination, source).
struct CopyOp {
    uint32_t operator()(uint32_t, uint32_t s) const { return s; }
};
struct AndOp {
    uint32_t operator()(uint32_t d, uint32_t s) const { return d & s; }
};
struct OrOp {
    uint32_t operator()(uint32_t d, uint32_t s) const { return d | s; }
};

// Calls f with the operation of mode: the one place where the copy modes are told apart.
template <class F> void WithOp(TCopyMode mode, F&& f) {
    switch (mode) {
    case SRCCOPY:
        f(CopyOp{});
        return;
    case SRCAND:
        f(AndOp{});
        return;
    case SRCPAINT:
        f(OrOp{});
        return;
    }
}

// Blocks of four let the compiler turn them into one vector operation. The rows never overlap (a
// raster is never copied onto itself).
template <class Op>
void CombineRow(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n, Op op) {
    if constexpr (std::is_same_v<Op, CopyOp>) {
        std::memcpy(dst, src, n * sizeof(uint32_t));
    } else {
        size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            dst[i] = op(dst[i], src[i]);
            dst[i + 1] = op(dst[i + 1], src[i + 1]);
            dst[i + 2] = op(dst[i + 2], src[i + 2]);
            dst[i + 3] = op(dst[i + 3], src[i + 3]);
        }
        for (; i < n; ++i) {
            dst[i] = op(dst[i], src[i]);
        }
    }
}

// The source index that destination index t takes when d0..d0 + dLen shows s0..s0 + sLen:
// proportional, truncated. Unsigned: t - d0 and both lengths are below 2^32, so their product
// fits.
int64_t Proportional(int64_t t, int64_t d0, int64_t dLen, int64_t s0, int64_t sLen) {
    return s0 + int64_t(uint64_t(t - d0) * uint64_t(sLen) / uint64_t(dLen));
}

// One axis of a bilinear resample: for each destination index, the two source indexes and the
// weight (0..256) of the second, with pixel centres aligned and edges clamped.
struct Taps {
    std::vector<int32_t> i0, i1;
    std::vector<uint32_t> w;
};

// The taps read a row of averagesLen averages whose average i stands at source position
// i + shift / 256.
Taps MakeTaps(int64_t dstLen, int64_t srcLen, int64_t averagesLen, int64_t shift, int64_t from,
              int64_t to, int64_t origin) {
    Taps t;
    const size_t n = size_t(to - from);
    t.i0.resize(n);
    t.i1.resize(n);
    t.w.resize(n);
    for (int64_t k = from; k < to; ++k) {
        // Position of the destination pixel's centre among the averages, in 1/256 pixels.
        const int64_t pos = ((2 * (k - origin) + 1) * srcLen * 256) / (2 * dstLen) - 128 - shift;
        const int64_t clamped = std::clamp<int64_t>(pos, 0, (averagesLen - 1) * 256);
        const size_t j = size_t(k - from);
        t.i0[j] = int32_t(clamped / 256);
        t.i1[j] = int32_t(std::min<int64_t>(clamped / 256 + 1, averagesLen - 1));
        t.w[j] = uint32_t(clamped % 256);
    }
    return t;
}

uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t rb = ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8;
    const uint32_t g = ((a & 0x00FF00) * (256 - w) + (b & 0x00FF00) * w) >> 8;
    return (rb & 0xFF00FF) | (g & 0x00FF00);
}

// StretchDraw interpolates the average over 4 x 4 squares of the picture's averages over 4 x 4
// squares: weights 1, 2, 3, 4, 3, 2, 1 (16 in all) along each side of a 7 x 7 square. The 8-bit
// pictures hold the colours between their table's entries as an ordered dither of 4 x 4 cells, so
// the first average is the colour that the dither stands for, to a sixteenth of the table's step,
// and the second turns the steps of a sixteenth from one cell to the next into ramps.
constexpr int32_t kSpan = 7;
constexpr uint32_t kWeightShift = 4;

// a0 + 2 a1 + 3 a2 + 4 a3 + 3 a4 + 2 a5 + a6, in adds and shifts, which vectorise everywhere.
uint32_t Weighted(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3, uint32_t a4, uint32_t a5,
                  uint32_t a6) {
    return a0 + a6 + a2 + a4 + ((a1 + a5 + a2 + a4 + (a3 << 1)) << 1);
}

// The weighted sums down kSpan rows of stride pixels from first: red and blue to rb, green to g.
void WeighRows(const uint32_t* first, size_t stride, uint32_t* __restrict rb,
               uint32_t* __restrict g, size_t w) {
    const uint32_t *r0 = first, *r1 = r0 + stride, *r2 = r1 + stride, *r3 = r2 + stride,
                   *r4 = r3 + stride, *r5 = r4 + stride, *r6 = r5 + stride;
    for (size_t x = 0; x < w; ++x) {
        rb[x] = Weighted(r0[x] & 0xFF00FF, r1[x] & 0xFF00FF, r2[x] & 0xFF00FF, r3[x] & 0xFF00FF,
                         r4[x] & 0xFF00FF, r5[x] & 0xFF00FF, r6[x] & 0xFF00FF);
        g[x] = Weighted(r0[x] & 0x00FF00, r1[x] & 0x00FF00, r2[x] & 0x00FF00, r3[x] & 0x00FF00,
                        r4[x] & 0x00FF00, r5[x] & 0x00FF00, r6[x] & 0x00FF00);
    }
}

// The weighted averages of a bitmap over kSpan x kSpan squares, one for each top-left pixel from
// which the square lies wholly inside. A side shorter than kSpan is not averaged (span 1).
class Smoothed {
public:
    Smoothed(const TRaster& src, int32_t sw, int32_t sh)
        : src_(src), sw_(sw), sh_(sh), width_(src.Width() - sw + 1), height_(src.Height() - sh + 1),
          shift_((sw == kSpan ? kWeightShift : 0) + (sh == kSpan ? kWeightShift : 0)),
          rb_(size_t(src.Width())), g_(size_t(src.Width())) {}
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    // Writes the averages of the squares whose top row is y to out (Width() pixels), rounded to
    // the nearest. Red and blue add in one word, green in another: a field's weighted sum, at
    // most 256 times 255, stays below the next field.
    void Row(int32_t y, uint32_t* __restrict out) {
        const size_t w = size_t(src_.Width());
        if (sw_ == 1 && sh_ == 1) {
            std::memcpy(out, src_.ScanLine(y), w * sizeof(uint32_t));
            return;
        }
        uint32_t* __restrict rb = rb_.data();
        uint32_t* __restrict g = g_.data();
        if (sh_ == kSpan) {
            WeighRows(src_.ScanLine(y), w, rb, g, w);
        } else {
            const uint32_t* r = src_.ScanLine(y);
            for (size_t x = 0; x < w; ++x) {
                rb[x] = r[x] & 0xFF00FF;
                g[x] = r[x] & 0x00FF00;
            }
        }
        const uint32_t half = (1u << shift_) >> 1;
        const uint32_t roundRb = half << 16 | half, roundG = half << 8;
        const size_t n = size_t(width_);
        const uint32_t shift = shift_;
        if (sw_ == kSpan) {
            for (size_t x = 0; x < n; ++x) {
                const uint32_t sumRb = Weighted(rb[x], rb[x + 1], rb[x + 2], rb[x + 3], rb[x + 4],
                                                rb[x + 5], rb[x + 6]);
                const uint32_t sumG =
                    Weighted(g[x], g[x + 1], g[x + 2], g[x + 3], g[x + 4], g[x + 5], g[x + 6]);
                out[x] =
                    ((sumRb + roundRb) >> shift & 0xFF00FF) | ((sumG + roundG) >> shift & 0x00FF00);
            }
        } else {
            for (size_t x = 0; x < n; ++x) {
                out[x] =
                    ((rb[x] + roundRb) >> shift & 0xFF00FF) | ((g[x] + roundG) >> shift & 0x00FF00);
            }
        }
    }

private:
    const TRaster& src_;
    int32_t sw_, sh_, width_, height_;
    uint32_t shift_;
    std::vector<uint32_t> rb_, g_;
};

TRect WholeOf(const TRaster& r) {
    return TRect{0, 0, r.Width(), r.Height()};
}

// The source pixel that the corners of visible take along one axis lie inside src.
bool TakesFromInside(int64_t first, int64_t last, int64_t d0, int64_t dLen, int64_t s0,
                     int64_t sLen, int64_t srcLen) {
    const int64_t a = Proportional(first, d0, dLen, s0, sLen);
    const int64_t b = Proportional(last, d0, dLen, s0, sLen);
    return a >= 0 && b < srcLen;
}

} // namespace

void Compose::Copy(TRaster& dst, const TRect& visible, const TRaster& src, int32_t dx, int32_t dy,
                   TCopyMode mode) {
    GLACIMO_VERIFY(WholeOf(dst).Contains(visible));
    GLACIMO_VERIFY(WholeOf(src).Contains(visible.Translated(dx, dy)));
    const size_t n = size_t(visible.Width());
    WithOp(mode, [&](auto op) {
        for (int32_t y = visible.Top; y < visible.Bottom; ++y) {
            CombineRow(dst.ScanLine(y) + visible.Left, src.ScanLine(y + dy) + (visible.Left + dx),
                       n, op);
        }
    });
}

void Compose::Scale(TRaster& dst, const TRect& visible, const TRect& d, const TRaster& src,
                    const TRect& s, TCopyMode mode) {
    GLACIMO_VERIFY(WholeOf(dst).Contains(visible) && d.Contains(visible));
    GLACIMO_VERIFY(visible.IsEmpty() ||
                   (TakesFromInside(visible.Left, visible.Right - 1, d.Left, d.Width(), s.Left,
                                    s.Width(), src.Width()) &&
                    TakesFromInside(visible.Top, visible.Bottom - 1, d.Top, d.Height(), s.Top,
                                    s.Height(), src.Height())));
    WithOp(mode, [&](auto op) {
        for (int32_t y = visible.Top; y < visible.Bottom; ++y) {
            const int64_t sy = Proportional(y, d.Top, d.Height(), s.Top, s.Height());
            const uint32_t* srow = src.ScanLine(int32_t(sy));
            uint32_t* drow = dst.ScanLine(y);
            for (int32_t x = visible.Left; x < visible.Right; ++x) {
                const int64_t sx = Proportional(x, d.Left, d.Width(), s.Left, s.Width());
                drow[x] = op(drow[x], srow[sx]);
            }
        }
    });
}

void Compose::Stretch(TRaster& dst, const TRect& visible, const TRect& d, const TRaster& src,
                      TCopyMode mode) {
    GLACIMO_VERIFY(WholeOf(dst).Contains(visible) && d.Contains(visible));
    const int64_t left = visible.Left, right = visible.Right;
    const int64_t top = visible.Top, bottom = visible.Bottom;
    const int32_t sw = src.Width() >= kSpan ? kSpan : 1;
    const int32_t sh = src.Height() >= kSpan ? kSpan : 1;
    Smoothed smoothed(src, sw, sh);
    // Average i stands at the centre of its square, source pixel i + (span - 1) / 2.
    const Taps xs =
        MakeTaps(d.Width(), src.Width(), smoothed.Width(), (sw - 1) * 128, left, right, d.Left);
    const Taps ys =
        MakeTaps(d.Height(), src.Height(), smoothed.Height(), (sh - 1) * 128, top, bottom, d.Top);
    // Each row of averages is resampled horizontally once and kept while destination rows still
    // blend it: an enlargement reuses every row for several destination rows.
    const size_t n = size_t(right - left);
    std::vector<uint32_t> upper(n), lower(n), row(n), averages(size_t(smoothed.Width()));
    int32_t upperRow = -1, lowerRow = -1;
    auto resample = [&](int32_t sy, std::vector<uint32_t>& out) {
        smoothed.Row(sy, averages.data());
        const uint32_t* r = averages.data();
        for (size_t i = 0; i < n; ++i) {
            out[i] = Lerp(r[xs.i0[i]], r[xs.i1[i]], xs.w[i]);
        }
    };
    WithOp(mode, [&](auto op) {
        for (size_t j = 0; j < ys.w.size(); ++j) {
            if (ys.i0[j] != upperRow) {
                if (ys.i0[j] == lowerRow) {
                    upper.swap(lower);
                    std::swap(upperRow, lowerRow);
                } else {
                    resample(ys.i0[j], upper);
                    upperRow = ys.i0[j];
                }
            }
            if (ys.i1[j] != lowerRow) {
                resample(ys.i1[j], lower);
                lowerRow = ys.i1[j];
            }
            // A zero weight blends to the upper row exactly. A plain copy blends straight into
            // the destination.
            uint32_t* dest = dst.ScanLine(int32_t(top + int64_t(j))) + left;
            const uint32_t w = ys.w[j];
            if (w == 0) {
                CombineRow(dest, upper.data(), n, op);
                continue;
            }
            constexpr bool plain = std::is_same_v<decltype(op), CopyOp>;
            uint32_t* out = plain ? dest : row.data();
            for (size_t i = 0; i < n; ++i) {
                out[i] = Lerp(upper[i], lower[i], w);
            }
            if constexpr (!plain) {
                CombineRow(dest, out, n, op);
            }
        }
    });
}

void Compose::Enlarge(TRaster& dst, const TRaster& src, const TRect& s, int32_t scale) {
    GLACIMO_VERIFY(!s.IsEmpty() && WholeOf(src).Contains(s) && scale >= 1);
    const int32_t w = int32_t(s.Width()), h = int32_t(s.Height());
    const int32_t dw = dst.Width();
    // Each source column's blocks, then the rest of the row from the last column.
    const int32_t blocks = int32_t(std::min<int64_t>(int64_t(w) * scale, dw));
    int32_t shown = -1; // the source row that the destination row above shows
    for (int32_t y = 0; y < dst.Height(); ++y) {
        const int32_t row = std::min(y / scale, h - 1);
        uint32_t* out = dst.ScanLine(y);
        if (row == shown) {
            std::memcpy(out, dst.ScanLine(y - 1), size_t(dw) * sizeof(uint32_t));
            continue;
        }
        shown = row;
        const uint32_t* in = src.ScanLine(s.Top + row) + s.Left;
        for (int32_t x = 0; x < blocks; ++x) {
            out[x] = in[x / scale];
        }
        std::fill(out + blocks, out + dw, in[w - 1]);
    }
}
