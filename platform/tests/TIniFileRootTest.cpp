// Root with a user's HOME (sudo -E, su -m) reads and writes that user's settings with the user's
// rights: whatever the user does to their folders, even between two steps of root's write,
// nothing that the user could not reach is read or changed. Needs root and a second user.
#include "platform/Exception.h"
#include "platform/TIniFile.h"
#include "platform/tests/FileTree.h"
#include "platform/tests/LibcSteps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <map>
#include <optional>
#include <string>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kUser = 65534;
constexpr gid_t kUserGroup = 65534;
const std::string kOldSettings = "[Glacimo]\nSpeed=2\n";
const std::string kNewSettings = "[Glacimo]\nSpeed=4\n";
// Root's own, where no user may look.
const std::string kSystemSettings = "[Glacimo]\nSpeed=5\n; root's\n";

std::string WriteError() {
    try {
        TIniFile("Nivalo1.ini").WriteInteger("Glacimo", "Speed", 4);
    } catch (const Exception& e) {
        return e.Message;
    }
    return "no error";
}

const std::string kTheWriteError = "Nivalo1.ini に書き込めません";

std::vector<gid_t> Groups() {
    std::vector<gid_t> groups(static_cast<std::size_t>(getgroups(0, nullptr)));
    groups.resize(
        static_cast<std::size_t>(getgroups(static_cast<int>(groups.size()), groups.data())));
    return groups;
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

void Put(const fs::path& path, const std::string& bytes, mode_t mode) {
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, static_cast<fs::perms>(mode));
}

void GiveToUser(const fs::path& path) {
    ASSERT_EQ(lchown(path.c_str(), kUser, kUserGroup), 0) << path;
}

// Folders, a file or a link below a user's home, each as the user would make it.
void UserFolders(const fs::path& home, const fs::path& below) {
    fs::path path = home;
    for (const fs::path& name : below) {
        path /= name;
        if (!fs::exists(path)) {
            fs::create_directory(path);
            fs::permissions(path, static_cast<fs::perms>(0700));
            GiveToUser(path);
        }
    }
}

void UserFile(const fs::path& home, const fs::path& below, const std::string& bytes, mode_t mode) {
    UserFolders(home, below.parent_path());
    Put(home / below, bytes, mode);
    GiveToUser(home / below);
}

void UserLink(const fs::path& home, const fs::path& below, const fs::path& target) {
    UserFolders(home, below.parent_path());
    fs::create_symlink(target, home / below);
    GiveToUser(home / below);
}

// A folder of the test's own, root's, holding a user's home (HOME) and a system folder of
// root's with a file of the settings file's name in it, mode 0600.
class RootWithUsersHome : public testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "not root: these tests are of root working on another user's files";
        }
        std::string pattern = (fs::temp_directory_path() / "glacimo-root-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        top_ = pattern;
        fs::permissions(top_, static_cast<fs::perms>(0755));
        fs::create_directory(System());
        fs::permissions(System(), static_cast<fs::perms>(0755));
        Put(System() / "Nivalo1.ini", kSystemSettings, 0600);
        fs::create_directory(Home());
        GiveToUser(Home());
        setenv("HOME", Home().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        groups_ = Groups();
    }

    void TearDown() override {
        if (top_.empty()) {
            return;
        }
        Restore("HOME", home_);
        Restore("XDG_CONFIG_HOME", configHome_);
        fs::remove_all(top_);
    }

    fs::path Home() const { return top_ / "home"; }
    fs::path System() const { return top_ / "etc"; }

    // Root has all of root's rights back after every read and write, whatever happened.
    void ExpectRootsRights() const {
        EXPECT_EQ(setfsuid(static_cast<uid_t>(-1)), 0);
        EXPECT_EQ(setfsgid(static_cast<gid_t>(-1)), 0);
        EXPECT_EQ(Groups(), groups_);
    }

    // Every entry in the home is the user's, and nothing is left of a write but its file.
    void ExpectHomeIsTheUsers() const {
        for (const auto& [path, seen] : Tree(Home())) {
            EXPECT_EQ(seen.rfind("65534:65534 ", 0), 0u) << path << ": " << seen;
            EXPECT_EQ(path.find("/.Nivalo1.ini."), std::string::npos) << path;
        }
    }

    fs::path top_;

private:
    std::optional<std::string> home_ = Variable("HOME");
    std::optional<std::string> configHome_ = Variable("XDG_CONFIG_HOME");
    std::vector<gid_t> groups_;
};

// The settings file links to a file of the user's in ~/dot; at some step of root's write the
// user swaps ~/dot for a link to the system folder, where a file of that name is. Whichever the
// step, the system folder stays as it was, the home stays the user's, and a write that reports
// success stored the new values in the user's own file.
TEST_F(RootWithUsersHome, FolderSwappedForALinkAtAnyStepOfTheWriteReachesNothingOfRoots) {
    const fs::path dot = Home() / "dot";
    const auto prepare = [&] {
        fs::remove_all(Home() / ".config");
        fs::remove_all(dot);
        fs::remove_all(Home() / "dot.old");
        UserFile(Home(), "dot/Nivalo1.ini", kOldSettings, 0644);
        UserLink(Home(), ".config/glacimo/Nivalo1.ini", dot / "Nivalo1.ini");
    };
    const auto swap = [&] {
        rename(dot.c_str(), (Home() / "dot.old").c_str());
        symlink(System().c_str(), dot.c_str());
        lchown(dot.c_str(), kUser, kUserGroup);
    };
    const std::map<std::string, std::string> system = Tree(System());

    prepare();
    LibcSteps::Arm(0, nullptr);
    const std::string unraced = WriteError();
    const std::vector<std::string> steps = LibcSteps::Disarm();
    ASSERT_EQ(unraced, "no error");
    ASSERT_EQ(BytesOf(dot / "Nivalo1.ini"), kNewSettings);
    ASSERT_GE(steps.size(), 5u);

    for (std::size_t step = 1; step <= steps.size(); ++step) {
        SCOPED_TRACE("the folder swapped just before step " + std::to_string(step) + ", " +
                     steps[step - 1]);
        prepare();
        LibcSteps::Arm(static_cast<int>(step), swap);
        const std::string error = WriteError();
        LibcSteps::Disarm();
        EXPECT_EQ(Tree(System()), system);
        ExpectRootsRights();
        ExpectHomeIsTheUsers();
        const std::string stored = BytesOf(Home() / "dot.old/Nivalo1.ini");
        if (error == "no error") {
            EXPECT_EQ(stored, kNewSettings);
        } else {
            EXPECT_EQ(error, kTheWriteError);
            EXPECT_TRUE(stored == kOldSettings || stored == kNewSettings) << stored;
        }
    }
}

// Links of the user's that lead into the system folder, without a race: root reads nothing
// there, creates nothing there and changes nothing there, and OK gets the write error.
struct SystemLink {
    const char* name;
    const char* link;           // below the home, to the system folder or a file in it
    const char* target;         // below the system folder
    const char* settingsFolder; // made below the system folder first, root's; or none
};

void PrintTo(const SystemLink& c, std::ostream* out) {
    *out << c.name;
}

class RootThroughAUsersLink : public RootWithUsersHome,
                              public testing::WithParamInterface<SystemLink> {};

TEST_P(RootThroughAUsersLink, ReadsNothingAndChangesNothingThere) {
    const SystemLink& c = GetParam();
    if (c.settingsFolder != nullptr) {
        fs::create_directory(System() / c.settingsFolder);
        Put(System() / c.settingsFolder / "Nivalo1.ini", kSystemSettings, 0600);
    }
    UserLink(Home(), c.link, System() / c.target);
    const std::map<std::string, std::string> system = Tree(System());
    EXPECT_EQ(TIniFile("Nivalo1.ini").ReadInteger("Glacimo", "Speed", 3), 3);
    ExpectRootsRights();
    EXPECT_EQ(WriteError(), kTheWriteError);
    ExpectRootsRights();
    EXPECT_EQ(Tree(System()), system);
    ExpectHomeIsTheUsers();
}

INSTANTIATE_TEST_SUITE_P(
    Links, RootThroughAUsersLink,
    testing::Values(SystemLink{"ConfigFolder", ".config", "", nullptr},
                    SystemLink{"ConfigFolderWithSettings", ".config", "", "glacimo"},
                    SystemLink{"SettingsFolder", ".config/glacimo", "", nullptr},
                    SystemLink{"SettingsFile", ".config/glacimo/Nivalo1.ini", "Nivalo1.ini",
                               nullptr}),
    [](const testing::TestParamInfo<SystemLink>& param) { return std::string(param.param.name); });

// The user's own settings, as they may stand when root's OK comes: root writes them, and what
// it makes or replaces is the user's, with the user's group and the usual modes.
struct UsersSettings {
    const char* name;
    void (*make)(const fs::path& home);
    const char* file;      // where the values end up, below the home
    mode_t mode;           // the file's mode afterwards
    const char* newFolder; // the first folder that the write makes, or none
};

const std::string kUsersOldSettings = "[Glacimo]\nSpeed=2\nPenguins=2\n";

void PrintTo(const UsersSettings& c, std::ostream* out) {
    *out << c.name;
}

class RootOnAUsersOwnSettings : public RootWithUsersHome,
                                public testing::WithParamInterface<UsersSettings> {};

TEST_P(RootOnAUsersOwnSettings, AreWrittenAndStayTheUsers) {
    const UsersSettings& c = GetParam();
    c.make(Home());
    const bool existed = fs::exists(Home() / c.file);
    EXPECT_EQ(WriteError(), "no error");
    ExpectRootsRights();
    EXPECT_EQ(BytesOf(Home() / c.file),
              existed ? "[Glacimo]\nSpeed=4\nPenguins=2\n" : kNewSettings);
    EXPECT_EQ(StatusOf(Home() / c.file).st_mode & 07777, c.mode);
    if (c.newFolder != nullptr) {
        EXPECT_EQ(StatusOf(Home() / c.newFolder).st_mode & 07777, 0700u);
    }
    ExpectHomeIsTheUsers();
    EXPECT_EQ(TIniFile("Nivalo1.ini").ReadInteger("Glacimo", "Speed", 3), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RootOnAUsersOwnSettings,
    testing::Values(
        UsersSettings{"ExistingFile",
                      [](const fs::path& home) {
                          UserFile(home, ".config/glacimo/Nivalo1.ini", kUsersOldSettings, 0640);
                      },
                      ".config/glacimo/Nivalo1.ini", 0640, nullptr},
        UsersSettings{"MissingFile",
                      [](const fs::path& home) { UserFolders(home, ".config/glacimo"); },
                      ".config/glacimo/Nivalo1.ini", 0600, nullptr},
        UsersSettings{"MissingFolders", [](const fs::path&) {}, ".config/glacimo/Nivalo1.ini", 0600,
                      ".config"},
        UsersSettings{"LinkedFileInDot",
                      [](const fs::path& home) {
                          UserFile(home, "dot/Nivalo1.ini", kUsersOldSettings, 0640);
                          UserLink(home, ".config/glacimo/Nivalo1.ini", home / "dot/Nivalo1.ini");
                      },
                      "dot/Nivalo1.ini", 0640, nullptr}),
    [](const testing::TestParamInfo<UsersSettings>& param) {
        return std::string(param.param.name);
    });

// Settings in a folder of root's that everyone may write: where another user could make the
// next entry on the way (it is still missing) or swap it (the folder lacks the sticky bit of
// /tmp), root reads and writes nothing; a user's folder there that nobody else can swap is used.
struct SharedFolder {
    const char* name;
    mode_t mode;
    bool usersFolder; // a folder of the user's, with settings, in the shared folder
    bool refused;
};

void PrintTo(const SharedFolder& c, std::ostream* out) {
    *out << c.name;
}

class RootInAFolderEveryoneMayWrite : public RootWithUsersHome,
                                      public testing::WithParamInterface<SharedFolder> {};

TEST_P(RootInAFolderEveryoneMayWrite, UsesOnlyWhatNobodyElseCanSwap) {
    const SharedFolder& c = GetParam();
    const fs::path shared = top_ / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, static_cast<fs::perms>(c.mode));
    if (c.usersFolder) {
        fs::create_directory(shared / "user");
        GiveToUser(shared / "user");
        UserFile(shared / "user", "glacimo/Nivalo1.ini", kOldSettings, 0600);
    }
    setenv("XDG_CONFIG_HOME", (shared / "user").c_str(), 1);
    const std::map<std::string, std::string> before = Tree(shared);
    EXPECT_EQ(TIniFile("Nivalo1.ini").ReadInteger("Glacimo", "Speed", 3), c.refused ? 3 : 2);
    EXPECT_EQ(WriteError(), c.refused ? kTheWriteError : "no error");
    ExpectRootsRights();
    if (c.refused) {
        EXPECT_EQ(Tree(shared), before);
    } else {
        EXPECT_EQ(BytesOf(shared / "user/glacimo/Nivalo1.ini"), kNewSettings);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RootInAFolderEveryoneMayWrite,
    testing::Values(SharedFolder{"StickyFolderWithoutTheSettingsFolder", 01777, false, true},
                    SharedFolder{"FolderWithoutStickyBit", 0777, true, true},
                    SharedFolder{"StickyFolderWithTheUsersFolder", 01777, true, false}),
    [](const testing::TestParamInfo<SharedFolder>& param) {
        return std::string(param.param.name);
    });

} // namespace
