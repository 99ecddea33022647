// The FLTK backend's forms: one plain X window each.
#include "platform/Backend.h"
#include "platform/Dpi.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/NativeDeleter.h"
#include "platform/TForm.h"
#include "platform/TRaster.h"
#include "platform/fltk/FltkNative.h"
#include "platform/fltk/FltkPixelFormat.h"
#include "platform/fltk/FltkSharedPixels.h"
#include "platform/fltk/FltkState.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xresource.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <sys/mman.h>

namespace {

// FLTK refuses windows without area; a form may be sized 0 until its creation handler sizes it.
int AtLeastOne(int32_t v) {
    return std::max<int32_t>(v, 1);
}

bool Shown(const TFormNative* n) {
    return n != nullptr && n->window && n->window->shown();
}

// Linux 6.1's synchronous collapse into huge pages; the C library's headers may not name it yet.
#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif

// Each tick reads a few rows of many pages of the bitmap a form presents from, long after the
// last tick touched them. Where every page then costs a fresh address translation (a virtual
// machine whose processor slept meanwhile), that is most of a tick's time; huge pages make the
// translations few. Only the bitmap's wholly covered 2 MiB blocks are advised, so that no other
// memory changes. Advice only: where the system has none to take, nothing changes.
void AdviseHugePages(TFormNative* n, const TRaster& bitmap) {
    const uint32_t* pixels = bitmap.ScanLine(0);
    if (pixels == n->advised) {
        return;
    }
    n->advised = pixels;
    constexpr uintptr_t kHuge = uintptr_t(2) << 20;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(pixels);
    const uintptr_t end = begin + uintptr_t(bitmap.Width()) * uintptr_t(bitmap.Height()) * 4;
    const uintptr_t from = (begin + kHuge - 1) & ~(kHuge - 1), to = end & ~(kHuge - 1);
    if (from >= to) {
        return;
    }
    void* start = reinterpret_cast<void*>(from);
    if (madvise(start, to - from, MADV_HUGEPAGE) != 0) {
        return; // no transparent huge pages here
    }
    // Collapsed now where the kernel can; an older one refuses, and khugepaged collapses the
    // advised blocks as it comes by.
    (void)madvise(start, to - from, MADV_COLLAPSE);
}

// Where Present puts a rectangle: a window, the graphics context to draw with, and how the
// window's visual makes its pixels. A form's own window is FLTK's, with FLTK's visual; a host's
// window has its own.
struct Target {
    Drawable drawable;
    GC gc;
    const XVisualInfo* visual;
    const FltkPixelFormat* format;
};

const FltkPixelFormat& FltkFormat() {
    std::optional<FltkPixelFormat>& format = FltkData().visualFormat;
    if (!format) {
        format = FltkPixelFormat::Of(*fl_visual);
    }
    return *format;
}

// Outside a paint, a form's own window is made FLTK's current one, unclipped, unless it is so
// already: making it current sets the context's clip anew, one request to the server each time.
void MakeCurrent(FltkFormWindow& window) {
    if (Fl_Window::current() != &window || fl_window != fl_xid(&window) ||
        fl_clip_region() != nullptr) {
        window.make_current();
    }
}

// The window that Present draws into; false when there is none to draw into now.
bool TargetOf(TFormNative* n, Target& t) {
    if (n == nullptr) {
        return false;
    }
    if (n->host) {
        const FltkHostWindow& h = *n->host;
        t = Target{h.Id(), h.Gc(), &h.Visual(), &h.Format()};
        return h.Alive();
    }
    if (!Shown(n)) {
        return false;
    }
    if (!n->window->Painting()) {
        MakeCurrent(*n->window);
    }
    t = Target{fl_window, fl_gc, fl_visual, &FltkFormat()};
    return true;
}

// The part of r that the running paint covers; r itself outside a paint.
TRect ClipToPaint(const TFormNative* n, const TRect& r) {
    if (!n->Painting()) {
        return r;
    }
    if (n->host) {
        return r.Intersected(n->host->PaintArea());
    }
    int x = 0, y = 0, w = 0, h = 0;
    fl_clip_box(r.Left, r.Top, int(r.Width()), int(r.Height()), x, y, w, h);
    return TRect::OfSize(w, h).Translated(x, y);
}

// Where the visual takes our pixels as they are, Xlib sends the rectangle straight from the
// bitmap: no conversion, and no buffer of ours. Rows narrower than the bitmap's it packs into a
// buffer of its own for each request, which the bands keep at most kConvertBytes.
void PutDirect(const Target& t, const TRaster& bitmap, int sx, int sy, int x, int y, int w, int h) {
    const int bw = bitmap.Width();
    // The image describes the bitmap's memory, which stays the bitmap's.
    XImage image{};
    image.width = bw;
    image.height = bitmap.Height();
    image.format = ZPixmap;
    image.data = const_cast<char*>(reinterpret_cast<const char*>(bitmap.ScanLine(0)));
    image.byte_order = ImageByteOrder(fl_display);
    image.bitmap_unit = BitmapUnit(fl_display);
    image.bitmap_bit_order = BitmapBitOrder(fl_display);
    image.bitmap_pad = 32;
    image.depth = t.visual->depth;
    image.bytes_per_line = bw * 4;
    image.bits_per_pixel = 32;
    image.red_mask = t.visual->red_mask;
    image.green_mask = t.visual->green_mask;
    image.blue_mask = t.visual->blue_mask;
    if (XInitImage(&image) == 0) {
        return;
    }
    const int rows = w == bw ? h : std::max(1, TFormNative::kConvertBytes / (w * 4));
    for (int done = 0; done < h; done += rows) {
        XPutImage(fl_display, t.drawable, t.gc, &image, sx, sy + done, x, y + done, unsigned(w),
                  unsigned(std::min(rows, h - done)));
    }
}

// Another TrueColor visual: each word made into the visual's pixel, in bands of at most
// kConvertBytes.
void PutMasked(TFormNative* n, const Target& t, const TRaster& bitmap, int sx, int sy, int x, int y,
               int w, int h) {
    const int rows = std::max(1, TFormNative::kConvertBytes / (w * 4));
    XImage* image = XCreateImage(fl_display, t.visual->visual, unsigned(t.visual->depth), ZPixmap,
                                 0, nullptr, unsigned(w), unsigned(std::min(rows, h)), 32, 0);
    if (image == nullptr) {
        return;
    }
    n->pixels.resize(size_t(image->bytes_per_line) * size_t(std::min(rows, h)));
    image->data = reinterpret_cast<char*>(n->pixels.data());
    const int ours = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    const bool words = image->bits_per_pixel == 32 && image->byte_order == ours;
    const FltkPixelFormat& f = *t.format;
    for (int done = 0; done < h; done += rows) {
        const int band = std::min(rows, h - done);
        for (int row = 0; row < band; ++row) {
            const uint32_t* in = bitmap.ScanLine(sy + done + row) + sx;
            if (words) {
                auto* out = reinterpret_cast<uint32_t*>(image->data + row * image->bytes_per_line);
                for (int col = 0; col < w; ++col) {
                    out[col] = f.FromOurs(in[col]);
                }
            } else {
                for (int col = 0; col < w; ++col) {
                    XPutPixel(image, col, row, f.FromOurs(in[col]));
                }
            }
        }
        XPutImage(fl_display, t.drawable, t.gc, image, 0, 0, x, y + done, unsigned(w),
                  unsigned(band));
    }
    image->data = nullptr; // n->pixels, kept for the next rectangle
    XDestroyImage(image);
}

// FLTK's image drawing reads R, G, B bytes: the rectangle goes through them in bands. It draws
// into FLTK's current window with FLTK's context, which for a host's window are the host's for
// the time of the call.
void DrawConverted(TFormNative* n, const Target& t, const TRaster& bitmap, int sx, int sy, int x,
                   int y, int w, int h) {
    const Window window = fl_window;
    const GC gc = fl_gc;
    fl_window = t.drawable;
    fl_gc = t.gc;
    const int rows = std::max(1, TFormNative::kConvertBytes / (w * 3));
    n->pixels.resize(size_t(w) * size_t(std::min(rows, h)) * 3);
    for (int done = 0; done < h; done += rows) {
        const int band = std::min(rows, h - done);
        unsigned char* out = n->pixels.data();
        for (int row = 0; row < band; ++row) {
            const uint32_t* in = bitmap.ScanLine(sy + done + row) + sx;
            for (int col = 0; col < w; ++col) {
                const uint32_t p = in[col];
                *out++ = static_cast<unsigned char>(p >> 16);
                *out++ = static_cast<unsigned char>(p >> 8);
                *out++ = static_cast<unsigned char>(p);
            }
        }
        fl_draw_image(n->pixels.data(), x, y + done, w, band, 3, w * 3);
    }
    fl_window = window;
    fl_gc = gc;
}

} // namespace

template struct TNativeDeleter<TFormNative>;

// FLTK 1.3 scales nothing itself. Desktops that scale X programs say how much in the resource
// Xft.dpi (192 at 200 %), which the server's resource database holds; every screen has the one.
int32_t Backend::FormPixelsPerInch(const TForm&) {
    const char* resources = fl_display != nullptr ? XResourceManagerString(fl_display) : nullptr;
    if (resources == nullptr) {
        return Dpi::Stored;
    }
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    int32_t ppi = Dpi::Stored;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
        ppi = Dpi::FromText(std::string_view(value.addr, strnlen(value.addr, value.size)));
    }
    XrmDestroyDatabase(database);
    return ppi;
}

void Backend::CreateFormWindow(TForm& form, TNativePtr<TFormNative>& native) {
    native.reset(new TFormNative);
    native->window = std::make_unique<FltkFormWindow>(
        &form, form.Left(), form.Top(), AtLeastOne(form.Width()), AtLeastOne(form.Height()));
    FltkFormWindow* w = native->window.get();
    const TFormDescription& d = form.Description();
    w->copy_label(d.Caption);
    // WM_CLASS, which the window search of preview mode looks for; FLTK reads it at show().
    w->xclass(d.ClassName);
    w->border(d.BorderStyle == TFormBorderStyle::bsNone ? 0 : 1);
}

void Backend::DestroyFormWindow(TForm& form) {
    TFormNative* n = form.Native();
    if (n == nullptr) {
        return;
    }
    if (n->window) {
        n->window->hide();
    }
    n->host.reset();
}

bool Backend::ParentWindowsSupported() {
    return true;
}

bool Backend::ParentFormWindow(TForm& form, TWindowHandle parent) {
    TFormNative* n = form.Native();
    if (!form.Controls().empty()) {
        // Their widgets live in the form's own window.
        throw Exception("A form with controls cannot be shown in another program's window.");
    }
    // The form's own window was never shown, so it has no X window to give up.
    n->host = FltkHostWindow::Attach(&form, Window(parent));
    if (!n->host) {
        return false;
    }
    n->window.reset();
    return true;
}

// A host's window keeps the size its owner gives it; the form follows it (WM_SIZE).
void Backend::ApplyFormBounds(TForm& form) {
    TFormNative* n = form.Native();
    if (n != nullptr && n->window) {
        n->window->resize(form.Left(), form.Top(), AtLeastOne(form.Width()),
                          AtLeastOne(form.Height()));
    }
}

void Backend::ApplyFormCursor(TForm& form) {
    if (Shown(form.Native())) {
        form.Native()->window->cursor(form.Cursor() == crNone ? FL_CURSOR_NONE : FL_CURSOR_DEFAULT);
    }
}

// Nothing to switch off on X: an input method only comes into play for a window that takes text
// input through it, and a form's own window takes none.
void Backend::DisableIme(TForm&) {}

// As the form's own points (FltkFormWindow::FormPoint): measured from where the form placed its
// window.
TPoint Backend::ScreenToClient(const TForm& form, TPoint screen) {
    return TPoint{screen.x - form.Left(), screen.y - form.Top()};
}

TPoint Backend::CentredPosition(const TForm& form) {
    int sx = 0, sy = 0, sw = 0, sh = 0;
    Fl::screen_xywh(sx, sy, sw, sh, 0);
    return TPoint{sx + (sw - form.Width()) / 2, sy + (sh - form.Height()) / 2};
}

void Backend::ShowFormWindow(TForm& form) {
    TFormNative* n = form.Native();
    if (n->host) {
        // Mapped, raised and focused by its owner, if at all; it shows the scene once painted.
        n->host->AskPaint(TRect::OfSize(form.Width(), form.Height()));
        return;
    }
    FltkFormWindow* w = n->window.get();
    w->show();
    ApplyFormCursor(form);
    if (form.Description().FormStyle == TFormStyle::fsStayOnTop) {
        // Above every other window, it is the one the user's input is meant for.
        w->KeepAboveFullScreen();
        FltkData().rawInput.Watch(w);
    }
    w->TakeFocus();
    XFlush(fl_display);
}

void Backend::HideFormWindow(TForm& form) {
    if (form.Native() != nullptr && form.Native()->window) {
        form.Native()->window->hide();
    }
}

void Backend::InvalidateForm(TForm& form) {
    TFormNative* n = form.Native();
    if (n == nullptr) {
        return;
    }
    if (n->host) {
        n->host->AskPaint(TRect::OfSize(form.Width(), form.Height()));
        return;
    }
    n->window->redraw();
}

bool Backend::PaintPending(const TForm& form) {
    const TFormNative* n = form.Native();
    return n != nullptr && (n->host ? n->host->PaintPending() : n->window->PaintPending());
}

void Backend::PaintNow(TForm& form) {
    TFormNative* n = form.Native();
    if (n->host) {
        n->host->PaintNow();
    } else {
        n->window->PaintNow();
    }
}

void Backend::Present(TForm& form, const TRaster& bitmap, const TRect& dest, int32_t sx,
                      int32_t sy) {
    TFormNative* n = form.Native();
    Target t{};
    if (!TargetOf(n, t)) {
        return;
    }
    // Only the damaged part: FLTK would clip the rest anyway, after the conversion.
    const TRect r = ClipToPaint(n, dest);
    if (r.IsEmpty()) {
        return;
    }
    const int x = r.Left, y = r.Top, w = int(r.Width()), h = int(r.Height());
    sx += x - dest.Left;
    sy += y - dest.Top;
    if (bitmap.Lent() != nullptr && t.format->Which() == FltkPixelFormat::Kind::Ours) {
        FltkSharedPixels::Put(t.drawable, t.gc, *t.visual, bitmap, sx, sy, x, y, w, h);
        return;
    }
    if (bitmap.Lent() == nullptr) {
        AdviseHugePages(n, bitmap);
    }
    switch (t.format->Which()) {
    case FltkPixelFormat::Kind::Ours:
        PutDirect(t, bitmap, sx, sy, x, y, w, h);
        break;
    case FltkPixelFormat::Kind::Masks:
        PutMasked(n, t, bitmap, sx, sy, x, y, w, h);
        break;
    case FltkPixelFormat::Kind::Fltk:
        DrawConverted(n, t, bitmap, sx, sy, x, y, w, h);
        break;
    }
}

void Backend::FinishPresents(TForm&) {
    FltkSharedPixels::Finish();
}

void Backend::DefaultHandler(TForm& form, TMessage& message) {
    TFormNative* n = form.Native();
    Target t{};
    if (message.Msg != WM_ERASEBKGND || !TargetOf(n, t)) {
        return;
    }
    const TColor c = form.Description().Color;
    message.Result = 1;
    if (!n->host) {
        fl_color(RedOf(c), GreenOf(c), BlueOf(c));
        fl_rectf(0, 0, form.Width(), form.Height());
        return;
    }
    const TRect r = ClipToPaint(n, TRect::OfSize(form.Width(), form.Height()));
    if (!r.IsEmpty()) {
        XSetForeground(fl_display, t.gc, t.format->Pixel(c));
        XFillRectangle(fl_display, t.drawable, t.gc, r.Left, r.Top, unsigned(r.Width()),
                       unsigned(r.Height()));
    }
}
