// A small client for the GUI tests: reports whether the pointer's cursor shows anything, makes a
// top-level window of a given class, holds a global grab of keyboard and pointer as a screen
// locker or a menu does, and holds the name in the abstract socket namespace that an earlier
// guard of the programs used.
//   glacimo_gui_probe cursor          prints "hidden" or "visible"
//   glacimo_gui_probe window CLASS    maps a window of that WM_CLASS and waits to be killed
//   glacimo_gui_probe grab            grabs keyboard and pointer, prints "grabbed", waits
//   glacimo_gui_probe abstract NAME   binds @NAME, prints "bound", waits (no display needed)
//   glacimo_gui_probe host WxH+X+Y [argb]
//                                     maps a window of that geometry, as a screen-saver host lends
//                                     one (with argb: of the 32-bit visual with alpha, not the
//                                     screen's), selecting keys and buttons as a host does; prints
//                                     its id (0x...), then "key" or "button N" for each it gets.
//                                     Reads commands on stdin: "resize W H", "resizes N W H"
//                                     (N resizes in a row, as fast as the server takes them, to
//                                     sizes around 1760x1100 and the last to W x H), "destroy";
//                                     answers each with "done".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <poll.h>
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

// What the window should be made with: the screen's visual, or a 32-bit one with alpha.
struct HostVisual {
    Visual* visual;
    int depth;
    Colormap colormap;
};

bool ChooseVisual(Display* d, bool argb, HostVisual& v) {
    const int screen = DefaultScreen(d);
    if (!argb) {
        v = {DefaultVisual(d, screen), DefaultDepth(d, screen), DefaultColormap(d, screen)};
        return true;
    }
    XVisualInfo info;
    if (!XMatchVisualInfo(d, screen, 32, TrueColor, &info)) {
        std::fputs("no 32-bit TrueColor visual\n", stderr);
        return false;
    }
    v = {info.visual, 32, XCreateColormap(d, RootWindow(d, screen), info.visual, AllocNone)};
    return true;
}

// One command from stdin; false when stdin ends.
bool RunCommand(Display* d, Window& w) {
    char line[128];
    if (std::fgets(line, sizeof line, stdin) == nullptr) {
        return false;
    }
    unsigned width = 0, height = 0, count = 0;
    if (std::sscanf(line, "resize %u %u", &width, &height) == 2 && w != 0) {
        XResizeWindow(d, w, width, height);
    } else if (std::sscanf(line, "resizes %u %u %u", &count, &width, &height) == 3 && w != 0) {
        for (unsigned k = 1; k < count; ++k) {
            XResizeWindow(d, w, 1600 + k % 320, 1000 + k % 200);
        }
        XResizeWindow(d, w, width, height);
    } else if (std::strncmp(line, "destroy", 7) == 0 && w != 0) {
        XDestroyWindow(d, w);
        w = 0;
    }
    XSync(d, False);
    std::puts("done");
    std::fflush(stdout);
    return true;
}

int Host(Display* d, const char* geometry, bool argb) {
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
    if (std::sscanf(geometry, "%ux%u+%d+%d", &width, &height, &x, &y) != 4) {
        std::fputs("geometry: WxH+X+Y\n", stderr);
        return 2;
    }
    HostVisual v{};
    if (!ChooseVisual(d, argb, v)) {
        return 2;
    }
    XSetWindowAttributes a{};
    a.colormap = v.colormap;
    a.border_pixel = 0;
    a.background_pixel = 0;
    a.event_mask = KeyPressMask | ButtonPressMask;
    a.override_redirect = True;
    Window w = XCreateWindow(
        d, DefaultRootWindow(d), x, y, width, height, 0, v.depth, InputOutput, v.visual,
        CWColormap | CWBorderPixel | CWBackPixel | CWEventMask | CWOverrideRedirect, &a);
    XMapWindow(d, w);
    XSync(d, False);
    std::printf("0x%lx\n", w);
    std::fflush(stdout);
    pollfd fds[2] = {{ConnectionNumber(d), POLLIN, 0}, {0, POLLIN, 0}};
    for (;;) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == KeyPress) {
                std::puts("key");
            } else if (e.type == ButtonPress) {
                std::printf("button %u\n", e.xbutton.button);
            }
            std::fflush(stdout);
        }
        poll(fds, 2, -1);
        if ((fds[1].revents & (POLLIN | POLLHUP)) != 0 && !RunCommand(d, w)) {
            fds[1].fd = -1; // stdin ended: events only
        }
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
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "host") == 0) {
        return Host(d, argv[2], argc == 4 && std::strcmp(argv[3], "argb") == 0);
    }
    std::fputs("usage: glacimo_gui_probe cursor | window CLASS | grab | abstract NAME | "
               "host WxH+X+Y [argb]\n",
               stderr);
    return 2;
}
