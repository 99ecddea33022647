// Preloaded into the real programs by the GUI tests (LD_PRELOAD), this library counts how they
// upload pictures to the X server, and takes MIT-SHM away from them on a server that offers it.
// Its variables are its own; the programs read none of them.
//   SHM_INTERPOSER_COUNTS=FILE    at exit, FILE gets "shm N" and "put N": the calls of
//                                XShmPutImage, and those of XPutImage with a picture of the
//                                screen's depth, 24 bits (a cursor's image has 1 or 32)
//   SHM_INTERPOSER_REFUSE=shmget  every shmget fails, as on a system without shared memory
//   SHM_INTERPOSER_REFUSE=attach  every XShmAttach names a segment that does not exist, which the
//                                server refuses with an error
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/shm.h>

namespace {

std::atomic<long> shmPuts{0};
std::atomic<long> plainPuts{0};

bool Refused(const char* what) {
    const char* refuse = std::getenv("SHM_INTERPOSER_REFUSE");
    return refuse != nullptr && std::strcmp(refuse, what) == 0;
}

template <class F> F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

__attribute__((destructor)) void WriteCounts() {
    const char* path = std::getenv("SHM_INTERPOSER_COUNTS");
    if (path == nullptr) {
        return;
    }
    if (FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "shm %ld\nput %ld\n", shmPuts.load(), plainPuts.load());
        std::fclose(f);
    }
}

} // namespace

extern "C" {

int shmget(key_t key, size_t size, int flags) {
    if (Refused("shmget")) {
        errno = ENOSYS;
        return -1;
    }
    static const auto next = Next<int (*)(key_t, size_t, int)>("shmget");
    return next(key, size, flags);
}

Bool XShmAttach(Display* display, XShmSegmentInfo* info) {
    static const auto next = Next<Bool (*)(Display*, XShmSegmentInfo*)>("XShmAttach");
    if (!Refused("attach")) {
        return next(display, info);
    }
    const int id = info->shmid;
    info->shmid = -1;
    const Bool sent = next(display, info);
    info->shmid = id;
    return sent;
}

Bool XShmPutImage(Display* display, Drawable d, GC gc, XImage* image, int sx, int sy, int dx,
                  int dy, unsigned w, unsigned h, Bool sendEvent) {
    static const auto next = Next<Bool (*)(Display*, Drawable, GC, XImage*, int, int, int, int,
                                           unsigned, unsigned, Bool)>("XShmPutImage");
    ++shmPuts;
    return next(display, d, gc, image, sx, sy, dx, dy, w, h, sendEvent);
}

int XPutImage(Display* display, Drawable d, GC gc, XImage* image, int sx, int sy, int dx, int dy,
              unsigned w, unsigned h) {
    static const auto next =
        Next<int (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned)>(
            "XPutImage");
    if (image->format == ZPixmap && image->depth == 24) {
        ++plainPuts;
    }
    return next(display, d, gc, image, sx, sy, dx, dy, w, h);
}

} // extern "C"
