#include "platform/posix/UserRights.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <deque>
#include <grp.h>
#include <linux/capability.h>
#include <optional>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// As the kernel allows in one path.
constexpr int kMaxLinks = 40;
constexpr uid_t kRootUser = 0;
// Not an id: setfsuid and setfsgid change nothing and tell the id in force.
constexpr uid_t kQueryUser = static_cast<uid_t>(-1);
constexpr gid_t kQueryGroup = static_cast<gid_t>(-1);

struct Owner {
    enum Kind { Root, User, Refused } kind;
    uid_t user = 0;
    gid_t group = 0;
};

std::deque<std::string> Components(const std::string& path) {
    std::deque<std::string> components;
    for (std::size_t begin = 0; begin <= path.size();) {
        std::size_t end = path.find('/', begin);
        end = end == std::string::npos ? path.size() : end;
        if (end > begin) {
            components.push_back(path.substr(begin, end - begin));
        }
        begin = end + 1;
    }
    return components;
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string Parent(const std::string& folder) {
    const std::size_t slash = folder.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

std::optional<std::string> LinkText(const std::string& link) {
    std::string text(PATH_MAX, '\0');
    const ssize_t length = readlink(link.c_str(), text.data(), text.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= text.size()) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Someone else than root may make, remove or rename entries in the folder.
bool OthersMayChange(const struct stat& folder) {
    return (folder.st_mode & S_IWOTH) != 0 ||
           ((folder.st_mode & S_IWGRP) != 0 && folder.st_gid != 0);
}

// Walks the path from "/" as the kernel would, following only root's links, and stops at the
// first entry that is not root's (its owner), at the first missing one, or below a file. The walk
// is refused where others could have made or swapped an entry on the way: in a folder that others
// may write, unless the folder has the sticky bit (as /tmp) and the entry is there already.
Owner OwnerOf(const std::string& path) {
    std::deque<std::string> rest = Components(path);
    const std::string top = "/";
    std::string folder = top;
    struct stat folderStatus {};
    if (lstat(folder.c_str(), &folderStatus) != 0) {
        return {Owner::Refused};
    }
    bool steerable = false;
    for (int links = 0; !rest.empty();) {
        const std::string name = rest.front();
        rest.pop_front();
        if (name == ".") {
            continue;
        }
        if (name == "..") {
            folder = Parent(folder);
            if (lstat(folder.c_str(), &folderStatus) != 0) {
                return {Owner::Refused};
            }
            continue;
        }
        const std::string entry = Join(folder, name);
        struct stat status {};
        const bool exists = lstat(entry.c_str(), &status) == 0;
        if (!exists && errno != ENOENT) {
            return {Owner::Refused};
        }
        const bool sticky = (folderStatus.st_mode & S_ISVTX) != 0;
        steerable = steerable || (OthersMayChange(folderStatus) && (!exists || !sticky));
        if (!exists) {
            break;
        }
        if (status.st_uid != kRootUser) {
            return {steerable ? Owner::Refused : Owner::User, status.st_uid, status.st_gid};
        }
        if (S_ISLNK(status.st_mode)) {
            const std::optional<std::string> text = LinkText(entry);
            if (++links > kMaxLinks || !text) {
                return {Owner::Refused};
            }
            const std::deque<std::string> more = Components(*text);
            rest.insert(rest.begin(), more.begin(), more.end());
            if (text->front() == '/') {
                folder = top;
                if (lstat(folder.c_str(), &folderStatus) != 0) {
                    return {Owner::Refused};
                }
            }
            continue;
        }
        if (!S_ISDIR(status.st_mode)) {
            break;
        }
        folder = entry;
        folderStatus = status;
    }
    return {steerable ? Owner::Refused : Owner::Root};
}

// The user's groups as the system lists them, the primary one first; a user whom the system
// does not list has the given group alone.
std::vector<gid_t> GroupsOf(uid_t user, gid_t& group) {
    const passwd* entry = getpwuid(user);
    if (entry == nullptr) {
        return {group};
    }
    const std::string name = entry->pw_name;
    group = entry->pw_gid;
    std::vector<gid_t> groups(16);
    for (int tries = 0; tries < 4; ++tries) {
        int count = static_cast<int>(groups.size());
        if (getgrouplist(name.c_str(), group, groups.data(), &count) >= 0) {
            groups.resize(static_cast<std::size_t>(count));
            return groups;
        }
        groups.resize(static_cast<std::size_t>(std::max(count, 1)) * 2);
    }
    return {group};
}

std::vector<gid_t> Sorted(std::vector<gid_t> groups) {
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    return groups;
}

std::vector<gid_t> CurrentGroups() {
    const int count = getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    if (count < 0 || getgroups(count, groups.data()) != count) {
        return {kQueryGroup};
    }
    return groups;
}

// Whether the calling thread may still pass the permissions that the kernel checks on files.
bool PassesFilePermissions() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0) {
        return true;
    }
    const uint32_t passing = 1u << CAP_CHOWN | 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH |
                             1u << CAP_FOWNER | 1u << CAP_FSETID;
    return (data[0].effective & passing) != 0;
}

} // namespace

UserRights::UserRights(const std::string& path) {
    if (geteuid() != kRootUser) {
        granted_ = true;
        return;
    }
    const Owner owner = OwnerOf(path);
    if (owner.kind != Owner::User) {
        granted_ = owner.kind == Owner::Root;
        return;
    }
    gid_t group = owner.group;
    const std::vector<gid_t> groups = GroupsOf(owner.user, group);
    try {
        granted_ = Take(owner.user, group, groups);
    } catch (...) {
        Restore();
        throw;
    }
    if (!granted_) {
        Restore();
    }
}

UserRights::~UserRights() {
    Restore();
}

// Each change is asked back afterwards: setfsuid and setfsgid report no failure of their own.
bool UserRights::Take(uid_t user, gid_t group, const std::vector<gid_t>& groups) {
    savedGroups_ = CurrentGroups();
    savedUser_ = static_cast<uid_t>(setfsuid(kQueryUser));
    savedGroup_ = static_cast<gid_t>(setfsgid(kQueryGroup));
    changed_ = true;
    if (setgroups(groups.size(), groups.data()) != 0 || Sorted(CurrentGroups()) != Sorted(groups)) {
        return false;
    }
    setfsgid(group);
    setfsuid(user);
    return static_cast<gid_t>(setfsgid(kQueryGroup)) == group &&
           static_cast<uid_t>(setfsuid(kQueryUser)) == user && !PassesFilePermissions();
}

void UserRights::Restore() {
    if (!changed_) {
        return;
    }
    changed_ = false;
    setfsuid(savedUser_);
    setfsgid(savedGroup_);
    setgroups(savedGroups_.size(), savedGroups_.data());
}
