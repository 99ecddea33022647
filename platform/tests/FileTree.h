#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>

// What a test sees of files: their bytes, their status, and all of a folder at once.

inline struct stat StatusOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status;
}

inline std::string BytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "(unreadable)";
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// All that a write could change below root, by path below root: each entry's owner, group and
// mode, and a link's text or a file's bytes. Links are listed, never followed.
inline std::map<std::string, std::string> Tree(const std::filesystem::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const struct stat status = StatusOf(entry.path());
        std::ostringstream seen;
        seen << status.st_uid << ':' << status.st_gid << ' ' << std::oct << (status.st_mode & 07777)
             << ' ';
        if (S_ISLNK(status.st_mode)) {
            seen << "link " << std::filesystem::read_symlink(entry.path()).string();
        } else if (S_ISDIR(status.st_mode)) {
            seen << "folder";
        } else {
            seen << "file " << BytesOf(entry.path());
        }
        tree[entry.path().lexically_relative(root).string()] = seen.str();
    }
    return tree;
}
