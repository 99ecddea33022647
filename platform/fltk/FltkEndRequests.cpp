// The system's requests to end the program on Linux: SIGTERM (a session's or a host's end),
// SIGINT (Ctrl+C in the terminal it was started from) and SIGHUP (that terminal closing). Each ends
// the program as its user would, with exit code 0, whatever runs: the saver window, the options
// dialog, a run in a host's window, or a box.
#include "platform/Backend.h"
#include "platform/TApplication.h"
#include "platform/fltk/FltkState.h"

#include <FL/Fl.H>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler may do no more than write to the pipe; the event loop reads it. A request that
// comes before any loop runs stays in the pipe until one does.
void NoteEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request.
    (void)!write(FltkData().endPipe[1], &byte, 1);
    errno = saved;
}

void OnEndRequest(int fd, void*) {
    char bytes[16];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
    if (Application != nullptr) {
        Application->EndRequested();
    }
}

} // namespace

void Backend::CatchEndRequests() {
    int* endPipe = FltkData().endPipe;
    if (endPipe[0] >= 0 || pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = NoteEndSignal;
    sigemptyset(&action.sa_mask);
    // Calls that a signal interrupts go on: the request waits in the pipe for the event loop.
    action.sa_flags = SA_RESTART;
    for (const int s : kEndSignals) {
        sigaction(s, &action, nullptr);
    }
    // FLTK watches the pipe from its first loop on, the display's connection beside it.
    Fl::add_fd(endPipe[0], FL_READ, OnEndRequest);
}
