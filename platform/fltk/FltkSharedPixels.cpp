#include "platform/fltk/FltkSharedPixels.h"

#include "platform/Backend.h"
#include "platform/NativeDeleter.h"
#include "platform/fltk/FltkState.h"

#include <cstdint>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

// The extension's minor request code of an attach (X_ShmAttach of its protocol header).
constexpr int kAttachRequest = 1;

// Only a server on this machine attaches our segments: over a network (ssh's forwarding
// included, a display named after a host) an id names another machine's segment, or none.
bool LocalDisplay(const char* name) {
    return name != nullptr &&
           (name[0] == ':' || name[0] == '/' || std::strncmp(name, "unix:", 5) == 0);
}

bool Usable() {
    FltkState& s = FltkData();
    if (fl_display == nullptr) {
        return false;
    }
    if (!s.sharedMemory) {
        int request = 0, event = 0, error = 0;
        s.sharedMemory = LocalDisplay(DisplayString(fl_display)) &&
                         XShmQueryExtension(fl_display) &&
                         XQueryExtension(fl_display, "MIT-SHM", &request, &event, &error);
        s.sharedMemoryRequest = request;
    }
    return *s.sharedMemory;
}

// Takes the server's refusal of the attach being made; every other error is the previous
// handler's.
int TrapAttachError(Display* display, XErrorEvent* error) {
    FltkState& s = FltkData();
    if (error->request_code == s.sharedMemoryRequest && error->minor_code == kAttachRequest) {
        s.attachRefused = true;
        return 0;
    }
    return s.errorsBeforeAttach != nullptr ? s.errorsBeforeAttach(display, error) : 0;
}

// True once the server has attached the segment. A server that cannot (another machine's, one in
// another IPC namespace, one that may not read the segment) answers with an error, and then
// none of the process's rasters tries again.
bool AttachToServer(XShmSegmentInfo& segment) {
    FltkState& s = FltkData();
    s.attachRefused = false;
    s.errorsBeforeAttach = XSetErrorHandler(TrapAttachError);
    const bool sent = XShmAttach(fl_display, &segment) != 0;
    XSync(fl_display, False);
    XSetErrorHandler(s.errorsBeforeAttach);
    s.errorsBeforeAttach = nullptr;
    if (!sent || s.attachRefused) {
        s.sharedMemory = false;
        return false;
    }
    return true;
}

} // namespace

template struct TNativeDeleter<TPixelsNative>;

// The server detaches after every request sent before, so that a put still unread keeps its
// pixels; its own mapping outlives this one.
TPixelsNative::~TPixelsNative() {
    if (serverAttached && fl_display != nullptr) {
        XShmDetach(fl_display, &segment);
    }
    shmdt(segment.shmaddr);
}

TNativePtr<TPixelsNative> Backend::LendPixels(size_t count) {
    if (count < FltkSharedPixels::kLendFrom || count > SIZE_MAX / sizeof(uint32_t) || !Usable()) {
        return nullptr;
    }
    const int id = shmget(IPC_PRIVATE, count * sizeof(uint32_t), IPC_CREAT | 0600);
    if (id < 0) {
        return nullptr; // no segment this large, or none at all: plain memory serves
    }
    void* at = shmat(id, nullptr, 0);
    // Linux lets the server attach a segment that is marked for removal; marked now, it goes with
    // the last process that detaches it, however this one ends.
    shmctl(id, IPC_RMID, nullptr);
    if (at == reinterpret_cast<void*>(-1)) {
        return nullptr;
    }
    TNativePtr<TPixelsNative> lent(new TPixelsNative);
    lent->segment.shmid = id;
    lent->segment.shmaddr = static_cast<char*>(at);
    lent->segment.readOnly = True; // the server only reads it
    lent->serverAttached = AttachToServer(lent->segment);
    if (!lent->serverAttached) {
        return nullptr;
    }
    return lent;
}

uint32_t* Backend::PixelsOf(TPixelsNative& pixels) {
    return reinterpret_cast<uint32_t*>(pixels.segment.shmaddr);
}

void FltkSharedPixels::Put(Drawable drawable, GC gc, const XVisualInfo& visual,
                           const TRaster& raster, int sx, int sy, int x, int y, int w, int h) {
    // All that XShmPutImage reads of an image: its size, depth and format, and where its pixels
    // lie in which segment.
    XImage image{};
    image.width = raster.Width();
    image.height = raster.Height();
    image.format = ZPixmap;
    image.depth = visual.depth;
    image.bits_per_pixel = 32;
    image.bytes_per_line = raster.Width() * 4;
    image.data = const_cast<char*>(reinterpret_cast<const char*>(raster.ScanLine(0)));
    image.obdata = reinterpret_cast<char*>(const_cast<XShmSegmentInfo*>(&raster.Lent()->segment));
    XShmPutImage(fl_display, drawable, gc, &image, sx, sy, x, y, unsigned(w), unsigned(h), False);
    FltkData().sharedPutsPending = true;
}

// The reply to a request sent after the puts comes once the server has carried them out.
void FltkSharedPixels::Finish() {
    FltkState& s = FltkData();
    if (s.sharedPutsPending && fl_display != nullptr) {
        s.sharedPutsPending = false;
        XSync(fl_display, False);
    }
}
