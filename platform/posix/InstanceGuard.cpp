// The single-instance guard on Linux: an exclusive lock (flock) on a file in a folder that only
// this user can enter: $XDG_RUNTIME_DIR, or where that is unset or not such a folder,
// /tmp/glacimo-<uid>. Either is used only when it is a real folder (not a link) of this user's own
// with no permission for anyone else, so no other user can take, hold or remove the lock. The
// kernel releases it with the process's last descriptor, however the process ends, kill -9
// included; the file stays and is locked again by the next start.
#include "platform/Backend.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t PrivateMode = 0700;

// The folder at path, open, when it is this user's alone; -1 otherwise.
int OpenPrivateDirectory(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (fd >= 0 && fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) &&
        status.st_uid == geteuid() && (status.st_mode & 077) == 0) {
        return fd;
    }
    if (fd >= 0) {
        close(fd);
    }
    return -1;
}

int OpenGuardDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        const int fd = OpenPrivateDirectory(runtime);
        if (fd >= 0) {
            return fd;
        }
    }
    // Another user may have made this name first; then the check below refuses it.
    const std::string fallback = "/tmp/glacimo-" + std::to_string(geteuid());
    mkdir(fallback.c_str(), PrivateMode);
    return OpenPrivateDirectory(fallback);
}

} // namespace

Backend::GuardResult Backend::CreateGuard(const char* name) {
    const int directory = OpenGuardDirectory();
    if (directory < 0) {
        return GuardResult::Failed;
    }
    const std::string file = std::string(name) + ".lock";
    const int fd = openat(directory, file.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    close(directory);
    if (fd < 0) {
        return GuardResult::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? GuardResult::AlreadyExists : GuardResult::Failed;
    }
    // The descriptor is held, never closed, until the process ends.
    return GuardResult::Created;
}
