#include "platform/fltk/FltkTickLog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

int TickLog() {
    static const int fd = [] {
        const char* path = std::getenv("GLACIMO_TICK_LOG");
        return path == nullptr || *path == 0
                   ? -1
                   : open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }();
    return fd;
}

} // namespace

// One write per line, so that a killed program loses none.
void FltkLogTick() {
    const int fd = TickLog();
    if (fd < 0) {
        return;
    }
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(us.count()));
    if (n > 0) {
        // A failed write costs the measurement, never the program.
        [[maybe_unused]] const ssize_t written = write(fd, line, size_t(n));
    }
}
