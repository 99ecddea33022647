// The single-instance guard of the POSIX backends: wherever it lands, two starts of the same user
// exclude each other. When $XDG_RUNTIME_DIR cannot hold the lock, the guard moves to
// /tmp/glacimo-<uid>, leaving what it found as it was; only when neither folder can be had does a
// start run without one.
//
// Each case runs in a child process with a /tmp of its own (a private mount namespace), prepared
// by root and run as another user, for whom a folder's or a file's mode counts as it does for
// anyone but root.
#include "platform/Backend.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <map>
#include <ostream>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Backend::GuardResult;

constexpr uid_t kUser = 65534;  // nobody, the user who starts the program
constexpr uid_t kOther = 65533; // another user on the same machine
const std::string kRuntime = "/tmp/run";
const std::string kLock = "Glacimo.lock";
const std::string kFallback = "/tmp/glacimo-" + std::to_string(kUser);

enum class Place { Runtime, Fallback, None };

struct GuardCase {
    const char* name;
    bool runtimeSet;               // XDG_RUNTIME_DIR names kRuntime
    std::function<void()> prepare; // run as root in the child's private /tmp
    Place expected;
};

// Failures name the case, not its bytes.
void PrintTo(const GuardCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Why(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

void Check(bool ok, const std::string& what) {
    if (!ok) {
        throw std::runtime_error(Why(what));
    }
}

void Own(const std::string& path, uid_t uid = kUser) {
    Check(lchown(path.c_str(), uid, uid) == 0, "lchown " + path);
}

void MakeFolder(const std::string& path, mode_t mode, uid_t uid = kUser) {
    Check(mkdir(path.c_str(), mode) == 0 && chmod(path.c_str(), mode) == 0, "mkdir " + path);
    Own(path, uid);
}

void MakeFile(const std::string& path, mode_t mode) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
    Check(fd >= 0 && fchmod(fd, mode) == 0 && close(fd) == 0, "create " + path);
    Own(path);
}

void MakeLink(const std::string& target, const std::string& path) {
    Check(symlink(target.c_str(), path.c_str()) == 0, "symlink " + path);
    Own(path);
}

void MakeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    Check(fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0,
          "bind " + path);
    close(fd);
    Own(path);
}

void MakeFifo(const std::string& path) {
    Check(mkfifo(path.c_str(), 0600) == 0, "mkfifo " + path);
    Own(path);
}

void MountReadOnly(const std::string& path) {
    Check(mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
              mount(nullptr, path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0,
          "read-only mount of " + path);
}

// Each entry of a folder with its kind and permissions, as lstat gives them.
std::map<std::string, mode_t> Entries(const std::string& folder) {
    std::map<std::string, mode_t> entries;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = dir != nullptr ? readdir(dir) : nullptr) {
        struct stat status {};
        const std::string path = folder + "/" + entry->d_name;
        if (entry->d_name[0] != '.' && lstat(path.c_str(), &status) == 0) {
            entries[entry->d_name] = status.st_mode;
        }
    }
    if (dir != nullptr) {
        closedir(dir);
    }
    return entries;
}

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The guard as a second program would start it: in a process of its own.
GuardResult StartElsewhere() {
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(int(Backend::CreateGuard("Glacimo")));
    }
    int status = 0;
    Check(pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status), "second start");
    return GuardResult(WEXITSTATUS(status));
}

const char* Name(GuardResult r) {
    switch (r) {
    case GuardResult::Created:
        return "Created";
    case GuardResult::AlreadyExists:
        return "AlreadyExists";
    case GuardResult::Failed:
        return "Failed";
    }
    return "?";
}

// The case in this process, which ends afterwards; empty when everything held, else what did not.
std::string RunCase(const GuardCase& c) {
    Check(unshare(CLONE_NEWNS) == 0, "unshare");
    Check(mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0, "private mounts");
    Check(mount("glacimo-guard", "/tmp", "tmpfs", 0, "mode=1777") == 0, "tmpfs on /tmp");
    MakeFolder(kRuntime, 0700);
    c.prepare();
    const auto before = Entries(kRuntime);
    if (c.runtimeSet) {
        setenv("XDG_RUNTIME_DIR", kRuntime.c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
    Check(setgroups(0, nullptr) == 0 && setresgid(kUser, kUser, kUser) == 0 &&
              setresuid(kUser, kUser, kUser) == 0,
          "becoming the user");

    const GuardResult first = Backend::CreateGuard("Glacimo");
    const GuardResult second = StartElsewhere();
    const bool guarded = c.expected != Place::None;
    std::string failures;
    const auto expect = [&](bool ok, const std::string& what) {
        if (!ok) {
            failures += what + "; ";
        }
    };
    expect(first == (guarded ? GuardResult::Created : GuardResult::Failed),
           std::string("first start: ") + Name(first));
    expect(second == (guarded ? GuardResult::AlreadyExists : GuardResult::Failed),
           std::string("second start: ") + Name(second));
    const bool inRuntime = c.expected == Place::Runtime;
    const bool inFallback = c.expected == Place::Fallback;
    if (inRuntime) {
        expect(IsRegularFile(kRuntime + "/" + kLock), "no lock file in XDG_RUNTIME_DIR");
    }
    expect(inFallback == IsRegularFile(kFallback + "/" + kLock),
           inFallback ? "no lock file in " + kFallback : "a lock file in " + kFallback);
    if (!inRuntime) {
        expect(Entries(kRuntime) == before, "XDG_RUNTIME_DIR changed");
    }
    return failures;
}

class Guard : public testing::TestWithParam<GuardCase> {};

TEST_P(Guard, TwoStartsExcludeEachOtherWhereverItLands) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root: each case makes a private /tmp and runs as user " << kUser;
    }
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(answer[0]);
        std::string failures;
        try {
            failures = RunCase(GetParam());
        } catch (const std::exception& e) {
            failures = std::string("could not prepare the case: ") + e.what();
        }
        const ssize_t written = write(answer[1], failures.data(), failures.size());
        _exit(written == ssize_t(failures.size()) ? 0 : 1);
    }
    close(answer[1]);
    std::string failures;
    char buffer[256];
    for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;) {
        failures.append(buffer, size_t(n));
    }
    close(answer[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the case ended with " << status;
    EXPECT_EQ(failures, "") << GetParam().name;
}

const std::string kRuntimeLock = kRuntime + "/" + kLock;

INSTANTIATE_TEST_SUITE_P(
    InstanceGuard, Guard,
    testing::Values(
        GuardCase{"XDG_RUNTIME_DIR", true, [] {}, Place::Runtime},
        GuardCase{"an earlier lock file", true, [] { MakeFile(kRuntimeLock, 0600); },
                  Place::Runtime},
        GuardCase{"no XDG_RUNTIME_DIR", false, [] {}, Place::Fallback},
        GuardCase{"XDG_RUNTIME_DIR mode 0500", true,
                  [] { Check(chmod(kRuntime.c_str(), 0500) == 0, "chmod"); }, Place::Fallback},
        GuardCase{"XDG_RUNTIME_DIR on a read-only mount", true, [] { MountReadOnly(kRuntime); },
                  Place::Fallback},
        GuardCase{"the lock a link to a missing file", true,
                  [] { MakeLink("missing", kRuntimeLock); }, Place::Fallback},
        GuardCase{"the lock a link to a file of the user's", true,
                  [] {
                      MakeFile(kRuntime + "/file", 0600);
                      MakeLink("file", kRuntimeLock);
                  },
                  Place::Fallback},
        GuardCase{"the lock a folder", true, [] { MakeFolder(kRuntimeLock, 0700); },
                  Place::Fallback},
        GuardCase{"the lock a socket", true, [] { MakeSocket(kRuntimeLock); }, Place::Fallback},
        GuardCase{"the lock a FIFO", true, [] { MakeFifo(kRuntimeLock); }, Place::Fallback},
        GuardCase{"the lock mode 0000", true, [] { MakeFile(kRuntimeLock, 0000); },
                  Place::Fallback},
        GuardCase{"XDG_RUNTIME_DIR another user's", true, [] { Own(kRuntime, kOther); },
                  Place::Fallback},
        // The fallback folder taken first: by another user, open to all, or a link to a folder
        // of the user's own.
        GuardCase{"the fallback another user's", false, [] { MakeFolder(kFallback, 0700, kOther); },
                  Place::None},
        GuardCase{"the fallback open to all", true,
                  [] {
                      MakeFile(kRuntimeLock, 0000);
                      MakeFolder(kFallback, 0777);
                  },
                  Place::None},
        GuardCase{"the fallback a link", false,
                  [] {
                      MakeFolder("/tmp/private", 0700);
                      MakeLink("/tmp/private", kFallback);
                  },
                  Place::None}),
    [](const testing::TestParamInfo<GuardCase>& param) {
        std::string name;
        for (const char* p = param.param.name; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

} // namespace
