#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Root's file operations on a path that belongs to a user run with that user's rights, so that
// the kernel refuses them whatever the user does to the path meanwhile: while an object lives,
// the calling thread's file-system user and group and its supplementary groups are the user's,
// and with them the capabilities that let root pass permissions are gone. The user is the owner
// of the first entry on the way to the path that root does not own: root-owned links on the way
// are followed (only root could have made them), an entry of anyone else's is never looked
// through. A path that is root's all the way keeps root's rights; so does every process that is
// not root, which has no others to give up.
//
// Refused (Granted() false, every right of root's kept) when the rights cannot be given up, or
// when others could make or swap an entry on the way in a folder of root's that they may write
// (one still missing, or any one where the folder lacks the sticky bit of /tmp): they would
// choose where root's operations go, or whose rights they take.
class UserRights {
public:
    explicit UserRights(const std::string& path);
    ~UserRights();
    UserRights(const UserRights&) = delete;
    UserRights& operator=(const UserRights&) = delete;

    bool Granted() const { return granted_; }

private:
    bool Take(uid_t user, gid_t group, const std::vector<gid_t>& groups);
    void Restore();

    bool granted_ = false;
    bool changed_ = false;
    uid_t savedUser_ = 0;
    gid_t savedGroup_ = 0;
    std::vector<gid_t> savedGroups_;
};
