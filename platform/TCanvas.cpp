#include "platform/TCanvas.h"

#include "platform/Compose.h"
#include "platform/TPresenter.h"
#include "platform/TRaster.h"
#include "platform/Verify.h"

#include <algorithm>

namespace {

// One axis of a copy: destination indexes d0 .. d0 + dLen show source indexes s0 .. s0 + sLen,
// destination index t taking source index s0 + (t - d0) * sLen / dLen, truncated (at equal
// lengths, s0 + t - d0).
struct Axis {
    int64_t d0, dLen, s0, sLen;
};

// The least t - d0 whose source index is at least s0 + k: ceil(k * dLen / sLen), and at most
// dLen. Unsigned: k and both lengths are below 2^32, so the product fits.
int64_t Reached(int64_t k, const Axis& a) {
    const uint64_t product = uint64_t(k) * uint64_t(a.dLen), sLen = uint64_t(a.sLen);
    const uint64_t steps = product / sLen + (product % sLen != 0 ? 1 : 0);
    return int64_t(std::min(steps, uint64_t(a.dLen)));
}

// The destination indexes [from, to) of the axis that lie inside a destination of dstLen and take
// a source index inside a source of srcLen. The source index grows with t, so they are one run:
// from the first t whose source index is 0 or more to the first whose index is srcLen or more.
struct Run {
    int64_t from, to;
};

Run Visible(const Axis& a, int64_t dstLen, int64_t srcLen) {
    if (a.dLen <= 0 || a.sLen <= 0 || a.s0 >= srcLen) {
        return {0, 0};
    }
    const int64_t first = a.s0 < 0 ? Reached(-a.s0, a) : 0;
    const int64_t end = Reached(srcLen - a.s0, a);
    const int64_t from = std::max(a.d0 + first, int64_t{0});
    const int64_t to = std::min(a.d0 + end, dstLen);
    return {from, std::max(from, to)};
}

// The one clip computation: the part of d that a copy from s changes, inside a destination of
// dstSize and taking only pixels inside a source of srcSize. Empty when nothing is copied.
TRect Clip(const TRect& d, const TRect& s, TPoint dstSize, TPoint srcSize) {
    const Run x = Visible({d.Left, d.Width(), s.Left, s.Width()}, dstSize.x, srcSize.x);
    const Run y = Visible({d.Top, d.Height(), s.Top, s.Height()}, dstSize.y, srcSize.y);
    if (x.from >= x.to || y.from >= y.to) {
        return TRect{};
    }
    return TRect{int32_t(x.from), int32_t(y.from), int32_t(x.to), int32_t(y.to)};
}

int64_t Area(const TRect& r) {
    return r.Width() * r.Height();
}

TPoint SizeOf(const TRaster& r) {
    return TPoint{r.Width(), r.Height()};
}

TRect WholeOf(const TRaster& r) {
    return TRect{0, 0, r.Width(), r.Height()};
}

// d and s cut to the size they have in common, from their top-left corners; false when that is
// empty.
bool CommonSize(TRect& d, TRect& s) {
    const int64_t w = std::min(d.Width(), s.Width()), h = std::min(d.Height(), s.Height());
    if (w <= 0 || h <= 0) {
        return false;
    }
    d = TRect{d.Left, d.Top, int32_t(d.Left + w), int32_t(d.Top + h)};
    s = TRect{s.Left, s.Top, int32_t(s.Left + w), int32_t(s.Top + h)};
    return true;
}

} // namespace

void TCanvas::CopyRect(const TRect& Dest, TCanvas* from, const TRect& Source) {
    if (from->raster_ != nullptr) {
        Copy(Dest, *from->raster_, Source);
    }
}

void TCanvas::Draw(int32_t x, int32_t y, const TRaster* bitmap) {
    const TRect whole = WholeOf(*bitmap);
    const TRect dest = whole.Translated(x, y);
    if (dest.Width() != whole.Width() || dest.Height() != whole.Height()) {
        return; // the bitmap would reach past the coordinate range
    }
    Copy(dest, *bitmap, whole);
}

void TCanvas::Copy(const TRect& Dest, const TRaster& src, const TRect& Source) {
    TRect d = Dest, s = Source;
    if (window_ != nullptr) {
        const TRect visible =
            CommonSize(d, s) ? Clip(d, s, window_->ClientSize(), SizeOf(src)) : TRect{};
        if (!visible.IsEmpty()) {
            Present({&src, visible, int32_t(s.Left + (int64_t(visible.Left) - d.Left)),
                     int32_t(s.Top + (int64_t(visible.Top) - d.Top))});
        }
        return;
    }
    const TRect visible = Clip(d, s, SizeOf(*raster_), SizeOf(src));
    if (visible.IsEmpty()) {
        return;
    }
    if (d.Width() == s.Width() && d.Height() == s.Height()) {
        Compose::Copy(*raster_, visible, src, s.Left - d.Left, s.Top - d.Top, CopyMode);
    } else {
        Compose::Scale(*raster_, visible, d, src, s, CopyMode);
    }
}

void TCanvas::StretchDraw(const TRect& Dest, const TRaster* bitmap) {
    if (raster_ == nullptr) {
        return;
    }
    const TRect visible = Clip(Dest, WholeOf(*bitmap), SizeOf(*raster_), SizeOf(*bitmap));
    if (!visible.IsEmpty()) {
        Compose::Stretch(*raster_, visible, Dest, *bitmap, CopyMode);
    }
}

void TCanvas::EndUpdate() {
    if (updating_ > 0 && --updating_ == 0 && pending_.raster != nullptr) {
        SendPending();
        window_->FinishPresents();
    }
}

// Callers clip: p's rectangles lie inside both the window and the raster, and so does the
// bounding rectangle of two that show one raster at one place.
void TCanvas::Present(const TPresentation& p) {
    GLACIMO_VERIFY(
        TRect::OfSize(window_->ClientSize().x, window_->ClientSize().y).Contains(p.dest));
    GLACIMO_VERIFY(WholeOf(*p.raster).Contains(
        p.dest.Translated(int64_t(p.sx) - p.dest.Left, int64_t(p.sy) - p.dest.Top)));
    if (updating_ == 0) {
        window_->Present(*p.raster, p.dest, p.sx, p.sy);
        window_->FinishPresents();
        return;
    }
    TPresentation& q = pending_;
    const bool samePlace = q.raster == p.raster && q.sx - q.dest.Left == p.sx - p.dest.Left &&
                           q.sy - q.dest.Top == p.sy - p.dest.Top;
    if (samePlace) {
        const TRect both = q.dest.United(p.dest);
        if (Area(both) <= Area(q.dest) + Area(p.dest)) {
            q.sx += both.Left - q.dest.Left;
            q.sy += both.Top - q.dest.Top;
            q.dest = both;
            return;
        }
    }
    SendPending();
    q = p;
}

void TCanvas::SendPending() {
    if (pending_.raster != nullptr) {
        window_->Present(*pending_.raster, pending_.dest, pending_.sx, pending_.sy);
        pending_ = TPresentation{};
    }
}
