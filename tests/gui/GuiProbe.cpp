// A small client for the GUI tests: reports whether the pointer's cursor shows anything, makes a
// top-level window of a given class, holds a global grab of keyboard and pointer as a screen
// locker or a menu does, and holds the name in the abstract socket namespace that an earlier
// guard of the programs used.
//   glacimo_gui_probe cursor          prints "hidden" or "visible"
//   glacimo_gui_probe window CLASS    maps a window of that WM_CLASS and waits to be killed
//   glacimo_gui_probe grab            grabs keyboard and pointer, prints "grabbed", waits
//   glacimo_gui_probe abstract NAME   binds @NAME, prints "bound", waits (no display needed)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

int ReportCursor(Display* d) {
    XFixesCursorImage* image = XFixesGetCursorImage(d);
    if (image == nullptr) {
        std::fputs("no cursor image\n", stderr);
        return 2;
    }
    bool visible = false;
    const unsigned long count = (unsigned long)image->width * image->height;
    for (unsigned long i = 0; i < count && !visible; ++i) {
        visible = (image->pixels[i] >> 24) != 0;
    }
    XFree(image);
    std::puts(visible ? "visible" : "hidden");
    return 0;
}

int MakeWindow(Display* d, const char* className) {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 50, 40, 0, 0, 0);
    char name[] = "probe";
    XClassHint hint{name, const_cast<char*>(className)};
    XSetClassHint(d, w, &hint);
    XMapWindow(d, w);
    XSync(d, False);
    for (;;) {
        pause();
    }
}

// Everything the keyboard and pointer do now comes to this client alone, until it ends.
int Grab(Display* d) {
    const Window root = DefaultRootWindow(d);
    const int keyboard = XGrabKeyboard(d, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    const int pointer =
        XGrabPointer(d, root, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (keyboard != GrabSuccess || pointer != GrabSuccess) {
        std::fprintf(stderr, "grab failed: keyboard %d, pointer %d\n", keyboard, pointer);
        return 2;
    }
    XSync(d, False);
    std::puts("grabbed");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(d, &event);
    }
}

int BindAbstract(const char* name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t length = std::strlen(name);
    if (length + 1 > sizeof address.sun_path) {
        return 2;
    }
    std::memcpy(address.sun_path + 1, name, length);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address),
                       socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length)) != 0) {
        std::perror("bind");
        return 2;
    }
    std::puts("bound");
    std::fflush(stdout);
    for (;;) {
        pause();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "abstract") == 0) {
        return BindAbstract(argv[2]);
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fputs("cannot open the display\n", stderr);
        return 2;
    }
    if (argc == 2 && std::strcmp(argv[1], "cursor") == 0) {
        return ReportCursor(d);
    }
    if (argc == 3 && std::strcmp(argv[1], "window") == 0) {
        return MakeWindow(d, argv[2]);
    }
    if (argc == 2 && std::strcmp(argv[1], "grab") == 0) {
        return Grab(d);
    }
    std::fputs("usage: glacimo_gui_probe cursor | window CLASS | grab | abstract NAME\n", stderr);
    return 2;
}
