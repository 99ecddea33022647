/*
 * Replaces a set of libc file-system calls with wrappers that record each call's name and then
 * forward to the next definition, found with dlsym(RTLD_NEXT). A test calls Arm with a step number
 * and a hook, runs the code under test, then calls Disarm to get the recorded names. When the
 * step-th recorded call arrives, the hook runs just before that call reaches libc. All of this
 * shares one State, reached through Steps().
 */
#include "platform/tests/LibcSteps.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// armed gates recording. inHook keeps the hook's own libc calls from being recorded or firing the
// hook again. step counts from 1, so 0 never fires.
struct State {
    bool armed = false;
    bool inHook = false;
    std::size_t step = 0;
    std::function<void()> hook;
    std::vector<std::string> calls;
};

// A function-local static is built on first use, so wrappers called while other static objects are
// still being constructed still find it.
State& Steps() {
    static State state;
    return state;
}

void Before(const char* name) noexcept {
    State& state = Steps();
    if (!state.armed || state.inHook) {
        return;
    }
    state.calls.emplace_back(name);
    // The count is compared after appending, so step 1 fires on the first call. The hook runs
    // before this call is forwarded, so the call sees whatever the hook changed. Before is
    // noexcept, so a hook that throws ends the program.
    if (state.calls.size() == state.step && state.hook) {
        state.inHook = true;
        state.hook();
        state.inHook = false;
    }
}

// Resolves name in the objects loaded after this one, which yields libc's own definition. Without
// it a wrapper cannot forward, so the process aborts.
template <class Function> Function Next(const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    if (found == nullptr) {
        std::fprintf(stderr, "LibcSteps: no %s in libc\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

// The mode is read only with O_CREAT or O_TMPFILE, since otherwise no such argument was passed.
// O_TMPFILE is tested as a whole mask because it includes the O_DIRECTORY bit.
mode_t ModeArgument(int flags, va_list arguments) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t)
                                                                      : 0;
}

} // namespace

namespace LibcSteps {

void Arm(int step, std::function<void()> hook) {
    State& state = Steps();
    state.calls.clear();
    state.step = static_cast<std::size_t>(step);
    state.hook = std::move(hook);
    state.armed = true;
}

// Moves the names out; the list left behind is cleared by the next Arm.
std::vector<std::string> Disarm() {
    State& state = Steps();
    state.armed = false;
    state.hook = nullptr;
    return std::move(state.calls);
}

} // namespace LibcSteps

// Each one counts itself and then does what libc's does.
#define STEP(name, ...)                                                                            \
    Before(#name);                                                                                 \
    static const auto next = Next<decltype(&name)>(#name);                                         \
    return next(__VA_ARGS__)

// The ones with a mode that comes only with O_CREAT.
#define OPEN_STEP(name, ...)                                                                       \
    va_list arguments;                                                                             \
    va_start(arguments, flags);                                                                    \
    const mode_t mode = ModeArgument(flags, arguments);                                            \
    va_end(arguments);                                                                             \
    STEP(name, __VA_ARGS__, mode)

extern "C" {

// Each wrapper resolves its libc counterpart once, into a function-local static. The mode is
// passed on even when it is 0 and unused.
int open(const char* path, int flags, ...) {
    OPEN_STEP(open, path, flags);
}
int open64(const char* path, int flags, ...) {
    OPEN_STEP(open64, path, flags);
}
int openat(int folder, const char* path, int flags, ...) {
    OPEN_STEP(openat, folder, path, flags);
}
int openat64(int folder, const char* path, int flags, ...) {
    OPEN_STEP(openat64, folder, path, flags);
}
int __open_2(const char* path, int flags);
int __open_2(const char* path, int flags) {
    STEP(__open_2, path, flags);
}
int __openat_2(int folder, const char* path, int flags);
int __openat_2(int folder, const char* path, int flags) {
    STEP(__openat_2, folder, path, flags);
}
int mkostemp(char* pattern, int flags) {
    STEP(mkostemp, pattern, flags);
}
int mkostemp64(char* pattern, int flags) {
    STEP(mkostemp64, pattern, flags);
}
int mkstemp(char* pattern) {
    STEP(mkstemp, pattern);
}
// noexcept follows the exception specification of the libc declaration, which a redeclaration must
// match.
int mkdir(const char* path, mode_t mode) noexcept {
    STEP(mkdir, path, mode);
}
int mkdirat(int folder, const char* path, mode_t mode) noexcept {
    STEP(mkdirat, folder, path, mode);
}
int rename(const char* from, const char* to) noexcept {
    STEP(rename, from, to);
}
int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    STEP(renameat, fromFolder, from, toFolder, to);
}
int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
              unsigned flags) noexcept {
    STEP(renameat2, fromFolder, from, toFolder, to, flags);
}
int unlink(const char* path) noexcept {
    STEP(unlink, path);
}
int unlinkat(int folder, const char* path, int flags) noexcept {
    STEP(unlinkat, folder, path, flags);
}
int chmod(const char* path, mode_t mode) noexcept {
    STEP(chmod, path, mode);
}
int fchmod(int fd, mode_t mode) noexcept {
    STEP(fchmod, fd, mode);
}
int chown(const char* path, uid_t owner, gid_t group) noexcept {
    STEP(chown, path, owner, group);
}
int lchown(const char* path, uid_t owner, gid_t group) noexcept {
    STEP(lchown, path, owner, group);
}
int fchown(int fd, uid_t owner, gid_t group) noexcept {
    STEP(fchown, fd, owner, group);
}
int fsync(int fd) {
    STEP(fsync, fd);
}
int stat(const char* __restrict path, struct stat* __restrict status) noexcept {
    STEP(stat, path, status);
}
int lstat(const char* __restrict path, struct stat* __restrict status) noexcept {
    STEP(lstat, path, status);
}
int fstatat(int folder, const char* __restrict path, struct stat* __restrict status,
            int flags) noexcept {
    STEP(fstatat, folder, path, status, flags);
}
char* realpath(const char* __restrict path, char* __restrict resolved) noexcept {
    STEP(realpath, path, resolved);
}
int access(const char* path, int mode) noexcept {
    STEP(access, path, mode);
}
int faccessat(int folder, const char* path, int mode, int flags) noexcept {
    STEP(faccessat, folder, path, mode, flags);
}
ssize_t readlink(const char* __restrict path, char* __restrict text, size_t size) noexcept {
    STEP(readlink, path, text, size);
}

} // extern "C"
