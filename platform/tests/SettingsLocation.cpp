/*
 * Gives each test a settings folder of its own and removes it afterwards. On POSIX the constructor
 * makes a fresh temporary root with mkdtemp, points XDG_CONFIG_HOME at it and resolves bare names
 * into its glacimo subfolder; the destructor deletes the tree and restores or unsets the variable.
 * On Windows the root is the Windows directory, so only the listed build files and paths handed
 * out by PathOf are removed. Put goes through PathOf so its files are recorded; Get records
 * nothing.
 */
#include "platform/tests/SettingsLocation.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

#ifdef _WIN32
namespace {

// The Windows directory outlives the test, so the build's files are cleared at start and end.
const char* const BuildFiles[] = {"Nivalo1.ini", "Nivalo2.ini"};

void RemoveBuildFiles(const fs::path& directory) {
    // Errors are ignored, so removing a file that is absent is not a failure.
    std::error_code ignored;
    for (const char* name : BuildFiles) {
        fs::remove_all(directory / name, ignored);
    }
}

} // namespace
#endif

SettingsLocation::SettingsLocation() {
#ifdef _WIN32
    const char* windows = std::getenv("windir");
    if (windows == nullptr) {
        throw std::runtime_error("no windir in the environment");
    }
    root_ = windows;
    directory_ = root_;
    RemoveBuildFiles(directory_);
#else
    // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must live in a writable
    // buffer.
    std::string pattern = (fs::temp_directory_path() / "glacimo-settings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    root_ = pattern;
    directory_ = root_ / "glacimo";
    // Saved before setenv overwrites it, so the destructor can put the old value back.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
        savedConfigHome_ = old;
    }
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
#endif
}

SettingsLocation::~SettingsLocation() {
    std::error_code ignored;
#ifdef _WIN32
    for (const fs::path& path : touched_) {
        fs::remove_all(path, ignored);
    }
    RemoveBuildFiles(directory_);
#else
    // Owner rights are added first so remove_all can enter folders a test left without them.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
    if (savedConfigHome_) {
        setenv("XDG_CONFIG_HOME", savedConfigHome_->c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
#endif
}

fs::path SettingsLocation::PathOf(const std::string& bareName) {
    const fs::path path = directory_ / bareName;
    // Recorded so the Windows destructor can remove it.
    touched_.push_back(path);
    return path;
}

void SettingsLocation::Put(const std::string& bareName, const std::string& bytes) {
    const fs::path path = PathOf(bareName);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::optional<std::string> SettingsLocation::Get(const std::string& bareName) const {
    std::ifstream in(directory_ / bareName, std::ios::binary);
    // A missing or unreadable file gives nullopt, unlike an empty file, which gives an empty
    // string.
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
