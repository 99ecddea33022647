#include "platform/Backend.h"
#include "platform/ProfileFile.h"
#include "platform/posix/UserRights.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

// Settings files live in ${XDG_CONFIG_HOME:-$HOME/.config}/glacimo/ under their bare names.
// Reading never creates anything and reads whatever cannot be read as missing. Writing replaces
// the file atomically: a temporary file in the same folder, synced, renamed over the old one, so
// that a crash at any moment leaves the old file or the new one, whole. A second hard link to the
// file keeps the old contents: only a rename is atomic, and it replaces one name.
// The new file keeps the old one's owner, group and mode; what is made new belongs to the owner of
// the folder it is made in. A settings file that is a symbolic link (dotfiles kept elsewhere)
// stays one: the write replaces the file at the end of its links, in that file's own folder.
// Root with a user's HOME (sudo) reads and writes with the rights of the user that the settings
// folder belongs to (UserRights), so the kernel refuses whatever the user could not do, however
// the user changes the folders while root works in them, and the files stay the user's.

namespace {

constexpr char kAppDirectory[] = "glacimo";
// Larger files are not settings files; reading them as missing keeps memory bounded.
constexpr off_t kMaxFileSize = off_t{64} * 1024 * 1024;
constexpr mode_t kDirectoryMode = 0700;
constexpr mode_t kNewFileMode = 0600;

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::optional<std::string> HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home)) {
        return std::string(home);
    }
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && IsAbsolute(entry->pw_dir)) {
        return std::string(entry->pw_dir);
    }
    return std::nullopt;
}

std::optional<std::string> ConfigDirectory() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (IsAbsolute(xdg)) {
        return std::string(xdg);
    }
    const std::optional<std::string> home = HomeDirectory();
    if (!home) {
        return std::nullopt;
    }
    return *home + "/.config";
}

std::optional<std::string> SettingsDirectory() {
    const std::optional<std::string> config = ConfigDirectory();
    if (!config) {
        return std::nullopt;
    }
    return *config + "/" + kAppDirectory;
}

// A bare name with a slash or a dot name would leave the settings directory.
bool IsBareName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = fd;
    }
    // Closes now so that a failing close is seen; the descriptor is gone either way.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return close(fd) == 0;
    }

private:
    int fd_;
};

bool ReadAll(int fd, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > static_cast<std::size_t>(kMaxFileSize)) {
            return false;
        }
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Who a file belongs to, and its permission bits.
struct Ownership {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
};

Ownership OwnershipOf(const struct stat& status) {
    return {status.st_uid, status.st_gid, static_cast<mode_t>(status.st_mode & 07777)};
}

// Best effort: only root may give a file away, and a user only to a group of their own.
void GiveTo(int fd, const Ownership& ownership) {
    if (fchown(fd, ownership.owner, ownership.group) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), ownership.group) != 0) {
        // The file keeps the writer's owner and group.
    }
}

// A settings file as found: readable when it is missing or its bytes are all here.
struct Contents {
    bool readable = false;
    bool exists = false;
    Ownership ownership;
    std::string bytes;
};

// name in folder (a folder's descriptor, or AT_FDCWD for a path). Opened for writing as well when
// the file is to be replaced, so that the kernel says whether this user may write it.
Contents LoadFile(int folder, const std::string& name, bool forWriting) {
    Contents contents;
    const int access = forWriting ? O_RDWR : O_RDONLY;
    FileDescriptor fd(openat(folder, name.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0) {
        contents.readable = errno == ENOENT || errno == ENOTDIR;
        return contents;
    }
    contents.exists = true;
    struct stat status {};
    if (fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > kMaxFileSize) {
        return contents;
    }
    contents.ownership = OwnershipOf(status);
    contents.readable = ReadAll(fd.Get(), contents.bytes);
    return contents;
}

// Opens every folder of the absolute path in turn (O_PATH: passing through needs no more than
// search permission), making those that are missing. A folder made here is given to the owner of
// the folder it was made in; it is opened without following a link, so that what gets that owner
// is the folder just made.
bool MakeDirectories(const std::string& path) {
    FileDescriptor parent(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (std::size_t begin = 1; parent.Get() >= 0 && begin < path.size();) {
        std::size_t end = path.find('/', begin);
        end = end == std::string::npos ? path.size() : end;
        const std::string name = path.substr(begin, end - begin);
        begin = end + 1;
        if (name.empty() || name == ".") {
            continue;
        }
        int next = openat(parent.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (next < 0 && errno == ENOENT &&
            mkdirat(parent.Get(), name.c_str(), kDirectoryMode) == 0) {
            next =
                openat(parent.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat status {};
            if (next >= 0 && fstat(parent.Get(), &status) == 0) {
                GiveTo(next, OwnershipOf(status));
            }
        }
        parent.Reset(next);
    }
    return parent.Get() >= 0;
}

// The Windows functions refuse a file with the read-only attribute; here a file that has no write
// permission at all is read-only, for root too. One that this user may not write never opens.
bool IsReadOnly(const Contents& old) {
    return old.exists && (old.ownership.mode & 0222) == 0;
}

// What a new settings file gets: the folder's owner and group, readable by its owner alone.
std::optional<Ownership> NewFileOwnership(int folder) {
    struct stat status {};
    if (fstat(folder, &status) != 0) {
        return std::nullopt;
    }
    Ownership ownership = OwnershipOf(status);
    ownership.mode = kNewFileMode;
    return ownership;
}

// The file that a write to path replaces: path itself, missing or not, unless it is a symbolic
// link; then the file its links end at, each relative link read from the link's own directory.
// A link that ends nowhere or goes round in a circle has none. Nor has, for root, a link to a file
// that the link's owner does not own: a user's link in the user's folder must not lead root's
// write into a system file.
std::optional<std::string> FileToReplace(const std::string& path) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
        return path;
    }
    const std::unique_ptr<char, decltype(&std::free)> target(realpath(path.c_str(), nullptr),
                                                             &std::free);
    struct stat file {};
    if (!target || stat(target.get(), &file) != 0 ||
        (geteuid() == 0 && file.st_uid != link.st_uid)) {
        return std::nullopt;
    }
    return std::string(target.get());
}

// A new, empty file beside name in folder, named ".name.XXXXXX"; its name goes to temporary.
int CreateTemporary(int folder, const std::string& name, std::string& temporary) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static unsigned counter = 0;
    for (int tries = 0; tries < 100; ++tries) {
        unsigned char random[6] = {};
        if (getrandom(random, sizeof random, GRND_NONBLOCK) != sizeof random) {
            for (unsigned char& byte : random) {
                byte = static_cast<unsigned char>(getpid() + counter++ * 7919u);
            }
        }
        temporary = "." + name + ".";
        for (const unsigned char byte : random) {
            temporary.push_back(kLetters[byte % (sizeof kLetters - 1)]);
        }
        const int fd = openat(folder, temporary.c_str(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Stores bytes as name in folder through a temporary file beside it; on failure the temporary
// file is gone and the old file is as it was. Every step goes through the folder's descriptor,
// so all of them work in the one folder that was opened.
bool ReplaceFile(int folder, const std::string& name, std::string_view bytes,
                 const Ownership& ownership) {
    std::string temporary;
    FileDescriptor fd(CreateTemporary(folder, name, temporary));
    if (fd.Get() < 0) {
        return false;
    }
    GiveTo(fd.Get(), ownership);
    const bool stored = fchmod(fd.Get(), ownership.mode) == 0 && WriteAll(fd.Get(), bytes) &&
                        fsync(fd.Get()) == 0 && fd.Close() &&
                        renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
    if (!stored) {
        unlinkat(folder, temporary.c_str(), 0);
        return false;
    }
    // Best effort: the new file is in place already, and some file systems cannot sync a folder.
    fsync(folder);
    return true;
}

} // namespace

std::string Backend::ReadProfileValue(const std::string& file, const std::string& section,
                                      const std::string& key, const std::string& def) {
    const std::optional<std::string> directory = SettingsDirectory();
    if (!directory || !IsBareName(file)) {
        return def;
    }
    const UserRights rights(*directory);
    if (!rights.Granted()) {
        return def;
    }
    const Contents contents = LoadFile(AT_FDCWD, *directory + "/" + file, false);
    if (!contents.exists || !contents.readable) {
        return def;
    }
    return ProfileFile::ReadValue(contents.bytes, section, key).value_or(def);
}

bool Backend::WriteProfileValue(const std::string& file, const std::string& section,
                                const std::string& key, const std::string& value) {
    const std::optional<std::string> directory = SettingsDirectory();
    if (!directory || !IsBareName(file)) {
        return false;
    }
    const UserRights rights(*directory);
    if (!rights.Granted() || !MakeDirectories(*directory)) {
        return false;
    }
    const std::optional<std::string> path = FileToReplace(*directory + "/" + file);
    if (!path) {
        return false;
    }
    const std::size_t slash = path->rfind('/');
    const std::string folderPath = slash == 0 ? "/" : path->substr(0, slash);
    const std::string name = path->substr(slash + 1);
    const FileDescriptor folder(open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0) {
        return false;
    }
    const Contents old = LoadFile(folder.Get(), name, true);
    if (!old.readable || IsReadOnly(old)) {
        return false;
    }
    const std::optional<Ownership> ownership =
        old.exists ? old.ownership : NewFileOwnership(folder.Get());
    const std::string bytes = ProfileFile::WriteValue(old.bytes, section, key, value);
    return ownership && ReplaceFile(folder.Get(), name, bytes, *ownership);
}
