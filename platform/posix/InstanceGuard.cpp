// The single-instance guard on Linux: an exclusive lock (flock) on a regular file in a folder that
// only this user can enter: $XDG_RUNTIME_DIR, or where that is unset or cannot hold the lock (not
// such a folder, read-only, or the lock's name taken by something that is no regular file this
// user can open), /tmp/glacimo-<uid>. Either folder is used only when it is a real folder (not a
// link) of this user's own with no permission for anyone else, so no other user can take, hold or
// remove the lock. Every start of the same user walks the same way and meets the same file. The
// kernel releases the lock with the process's last descriptor, however the process ends, kill -9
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

using Backend::GuardResult;

constexpr mode_t kPrivateMode = 0700;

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

// The regular file of that name in the folder, open, made when missing; -1 otherwise. Never
// follows a link, and never waits on a FIFO.
int OpenLockFile(int directory, const std::string& file) {
    const int fd = openat(directory, file.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat status {};
    if (fd >= 0 && fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        return fd;
    }
    if (fd >= 0) {
        close(fd);
    }
    return -1;
}

// Failed when the folder cannot hold the lock; the others hold whatever folder comes next.
GuardResult LockIn(const std::string& folder, const std::string& file) {
    const int directory = OpenPrivateDirectory(folder);
    if (directory < 0) {
        return GuardResult::Failed;
    }
    const int fd = OpenLockFile(directory, file);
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

} // namespace

GuardResult Backend::CreateGuard(const char* name) {
    const std::string file = std::string(name) + ".lock";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        const GuardResult result = LockIn(runtime, file);
        if (result != GuardResult::Failed) {
            return result;
        }
    }
    // Another user may have made this name first; then LockIn refuses it, and the program runs
    // without a guard.
    const std::string fallback = "/tmp/glacimo-" + std::to_string(geteuid());
    mkdir(fallback.c_str(), kPrivateMode);
    return LockIn(fallback, file);
}
