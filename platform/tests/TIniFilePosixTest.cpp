#include "platform/Exception.h"
#include "platform/TIniFile.h"
#include "platform/tests/FileTree.h"
#include "platform/tests/SettingsLocation.h"
#include "platform/tests/Utf16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

std::vector<std::string> NamesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The user that root's tests hand files to, and who must then still be able to use them.
constexpr uid_t kUser = 65534;
constexpr gid_t kUserGroup = 65534;

// Runs fn as kUser in a child process; true when it returned true.
template <class Fn> bool AsUser(Fn fn) {
    const pid_t child = fork();
    if (child == 0) {
        bool ok = false;
        try {
            ok = setgroups(0, nullptr) == 0 && setresgid(kUserGroup, kUserGroup, kUserGroup) == 0 &&
                 setresuid(kUser, kUser, kUser) == 0 && fn();
        } catch (...) {
        }
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

std::string WriteError(TIniFile& ini) {
    try {
        ini.WriteInteger("Glacimo", "Speed", 4);
    } catch (const Exception& e) {
        return e.Message;
    }
    return "no error";
}

// How the settings folder's Nivalo1.ini reaches a file: the symbolic links on the way, each as
// its path below the root and its text, and the file at the end. Paths are below the
// SettingsLocation's root (XDG_CONFIG_HOME); a text that starts with / names a path below the
// root as an absolute link, any other text is the link's own.
struct Layout {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;
    std::string file;
};

// Makes the layout's links and its file with these bytes; returns the file's path.
fs::path MakeLayout(const SettingsLocation& location, const Layout& layout,
                    const std::string& bytes) {
    const fs::path root = location.Root();
    for (const auto& [path, text] : layout.links) {
        fs::create_directories((root / path).parent_path());
        fs::create_symlink(text[0] == '/' ? root.string() + text : text, root / path);
    }
    const fs::path file = root / layout.file;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// The settings file as it is, and as users who keep their dotfiles elsewhere link it in.
const Layout kFileLayouts[] = {
    {"PlainFile", {}, "glacimo/Nivalo1.ini"},
    {"AbsoluteLink", {{"glacimo/Nivalo1.ini", "/dotfiles/Nivalo1.ini"}}, "dotfiles/Nivalo1.ini"},
    // Read from the link's folder, not from the working directory.
    {"RelativeLink", {{"glacimo/Nivalo1.ini", "../dotfiles/glacimo.ini"}}, "dotfiles/glacimo.ini"},
    // The second text read from the first link's folder would name a file above the root.
    {"ChainOfLinks",
     {{"glacimo/Nivalo1.ini", "/stow/glacimo/ini"},
      {"stow/glacimo/ini", "../../dotfiles/Nivalo1.ini"}},
     "dotfiles/Nivalo1.ini"},
    {"LinkedFolder", {{"glacimo", "/dotfiles/glacimo"}}, "dotfiles/glacimo/Nivalo1.ini"},
};

std::string LayoutName(const testing::TestParamInfo<Layout>& param) {
    return param.param.name;
}

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

// Each layout with the settings file's bytes in its file.
class SettingsFileLayoutTest : public testing::TestWithParam<Layout> {
protected:
    fs::path Make(const std::string& bytes) { return MakeLayout(location, GetParam(), bytes); }

    SettingsLocation location;
};

INSTANTIATE_TEST_SUITE_P(Layouts, SettingsFileLayoutTest, testing::ValuesIn(kFileLayouts),
                         LayoutName);

TEST(TIniFilePosixTest, KeepsEveryOtherByte) {
    SettingsLocation location;
    const std::string before = "\xEF\xBB\xBF; comment\r\n"
                               "[Other]\r\n"
                               "Speed = 1\r\n"
                               "\r\n"
                               "  [ glacimo ]  \n"
                               "Theme=winter\r"
                               "  speed  =  \"4\"   \r\n"
                               "penguins\r\n"
                               "\r\n"
                               "\r\n"
                               "[Last]\n"
                               "x=\x01\x02\xff";
    location.Put("Nivalo1.ini", before);
    TIniFile ini("Nivalo1.ini");
    ini.WriteInteger("Glacimo", "Speed", -12);
    ini.WriteInteger("Glacimo", "Penguins", 2);
    ini.WriteInteger("Added", "Speed", 6);
    const std::string after = "\xEF\xBB\xBF; comment\r\n"
                              "[Other]\r\n"
                              "Speed = 1\r\n"
                              "\r\n"
                              "  [ glacimo ]  \n"
                              "Theme=winter\r"
                              "  speed  =  -12   \r\n"
                              "penguins\r\n"
                              "Penguins=2\r\n"
                              "\r\n"
                              "\r\n"
                              "[Last]\n"
                              "x=\x01\x02\xff\r\n"
                              "[Added]\r\n"
                              "Speed=6\r\n";
    EXPECT_EQ(location.Get("Nivalo1.ini"), after);
}

// Both folders are made: the configuration folder and the settings folder in it.
TEST(TIniFilePosixTest, NewFileUsesLineFeedsInPrivateDirectory) {
    SettingsLocation location;
    const fs::path config = location.Root() / "config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    TIniFile ini("Nivalo2.ini");
    ini.WriteInteger("Glacimo", "Speed", 5);
    ini.WriteInteger("Glacimo", "Penguins", 1);
    EXPECT_EQ(BytesOf(config / "glacimo/Nivalo2.ini"), "[Glacimo]\nSpeed=5\nPenguins=1\n");
    EXPECT_EQ(ModeOf(config), 0700u);
    EXPECT_EQ(ModeOf(config / "glacimo"), 0700u);
    EXPECT_EQ(NamesIn(config / "glacimo"), std::vector<std::string>{"Nivalo2.ini"});
}

// The file at the end of the links is replaced by a new one in its own folder, with its mode;
// every link stays as it was, and nothing else is left behind.
TEST_P(SettingsFileLayoutTest, WriteReplacesTheFileKeepingItsModeAndTheLinks) {
    const fs::path file = Make("[Glacimo]\nSpeed=2\n");
    fs::permissions(file, static_cast<fs::perms>(0640));
    const ino_t oldNode = StatusOf(file).st_ino;
    std::map<std::string, std::string> others = Tree(location.Root());
    others.erase(GetParam().file);
    TIniFile ini("Nivalo1.ini");
    ini.WriteInteger("Glacimo", "Speed", 3);
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 1), 3);
    const struct stat status = StatusOf(file);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_NE(status.st_ino, oldNode) << "written in place, not replaced";
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(BytesOf(file), "[Glacimo]\nSpeed=3\n");
    std::map<std::string, std::string> after = Tree(location.Root());
    after.erase(GetParam().file);
    EXPECT_EQ(after, others);
}

TEST(TIniFilePosixTest, FallsBackToHomeWhenConfigHomeIsNotAbsolute) {
    SettingsLocation location;
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", location.Root().c_str(), 1);
    for (const char* configHome : {"", "relative/dir"}) {
        setenv("XDG_CONFIG_HOME", configHome, 1);
        TIniFile("Nivalo1.ini").WriteInteger("Glacimo", "Speed", 2);
        EXPECT_TRUE(fs::exists(location.Root() / ".config/glacimo/Nivalo1.ini")) << configHome;
        EXPECT_FALSE(fs::exists("relative"));
    }
    setenv("HOME", oldHome.c_str(), 1);
}

TEST(TIniFilePosixTest, ConfigHomeBelowRegularFileGivesWriteError) {
    SettingsLocation location;
    const fs::path blocker = location.Root() / "blocker";
    location.Put("../blocker", "not a directory");
    setenv("XDG_CONFIG_HOME", (blocker / "config").c_str(), 1);
    TIniFile ini("Nivalo1.ini");
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 3), 3);
    EXPECT_EQ(WriteError(ini), "Nivalo1.ini に書き込めません");
    EXPECT_TRUE(fs::is_regular_file(blocker));
}

// A write that fails half-way (the file size limit stops it) leaves the old file whole and no
// temporary file behind. The limit is set in a child process so that the test runner keeps its own.
TEST_P(SettingsFileLayoutTest, FailedWriteLeavesOldFileWhole) {
    Make("[Glacimo]\nSpeed=2\n; " + std::string(4000, 'x') + "\n");
    const std::map<std::string, std::string> before = Tree(location.Root());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        TIniFile ini("Nivalo1.ini");
        _exit(WriteError(ini) == "Nivalo1.ini に書き込めません" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Tree(location.Root()), before);
}

TEST_P(SettingsFileLayoutTest, FileWithoutReadPermissionReadsAsMissingAndIsNotOverwritten) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    const fs::path file = Make("[Glacimo]\nSpeed=5\n");
    fs::permissions(file, fs::perms::none);
    const std::map<std::string, std::string> before = Tree(location.Root());
    TIniFile ini("Nivalo1.ini");
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 3), 3);
    EXPECT_EQ(WriteError(ini), "Nivalo1.ini に書き込めません");
    EXPECT_EQ(Tree(location.Root()), before);
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(BytesOf(file), "[Glacimo]\nSpeed=5\n");
}

// A file without any write permission is read-only, as one with the read-only attribute is to the
// Windows functions: the write fails, also for root, and the file stays as it was.
class ReadOnlyFileTest : public testing::TestWithParam<std::tuple<Layout, mode_t>> {};

TEST_P(ReadOnlyFileTest, GivesWriteErrorAndStaysAsItWas) {
    const auto& [layout, mode] = GetParam();
    SettingsLocation location;
    const fs::path file = MakeLayout(location, layout, "[Glacimo]\nSpeed=2\n");
    fs::permissions(file, static_cast<fs::perms>(mode));
    const std::map<std::string, std::string> before = Tree(location.Root());
    TIniFile ini("Nivalo1.ini");
    EXPECT_EQ(WriteError(ini), "Nivalo1.ini に書き込めません");
    EXPECT_EQ(Tree(location.Root()), before);
    EXPECT_EQ(ModeOf(file), mode);
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 3), 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReadOnlyFileTest,
                         testing::Combine(testing::ValuesIn(kFileLayouts),
                                          testing::Values(0444, 0400, 0440, 0555)),
                         [](const testing::TestParamInfo<std::tuple<Layout, mode_t>>& param) {
                             std::ostringstream name;
                             name << std::get<0>(param.param).name << '_' << std::oct
                                  << std::get<1>(param.param);
                             return name.str();
                         });

// Gives root and everything below it, links too, to the user.
void GiveToUser(const fs::path& root) {
    ASSERT_EQ(lchown(root.c_str(), kUser, kUserGroup), 0);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        ASSERT_EQ(lchown(entry.path().c_str(), kUser, kUserGroup), 0) << entry.path();
    }
}

// Root with a user's HOME (sudo): the user's file stays the user's, so that the user's saver
// still reads it and the user's OK still writes it.
TEST_P(SettingsFileLayoutTest, RootKeepsTheOwnerAndGroupOfTheFile) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can write a file that another user owns";
    }
    const fs::path file = Make("[Glacimo]\nSpeed=2\n");
    fs::permissions(file, static_cast<fs::perms>(0640));
    GiveToUser(location.Root());
    std::map<std::string, std::string> others = Tree(location.Root());
    others.erase(GetParam().file);
    TIniFile("Nivalo1.ini").WriteInteger("Glacimo", "Speed", 5);
    EXPECT_EQ(BytesOf(file), "[Glacimo]\nSpeed=5\n");
    const struct stat status = StatusOf(file);
    EXPECT_EQ(status.st_uid, kUser);
    EXPECT_EQ(status.st_gid, kUserGroup);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_TRUE(AsUser([] {
        TIniFile ini("Nivalo1.ini");
        ini.WriteInteger("Glacimo", "Penguins", 4);
        return ini.ReadInteger("Glacimo", "Speed", 3) == 5;
    }));
    EXPECT_EQ(BytesOf(file), "[Glacimo]\nSpeed=5\nPenguins=4\n");
    std::map<std::string, std::string> after = Tree(location.Root());
    after.erase(GetParam().file);
    EXPECT_EQ(after, others);
}

// A user's link must not lead root's write into a file that is not the user's, such as a system
// file: root gets the write error and nothing changes.
TEST_P(SettingsFileLayoutTest, RootFollowsAUsersLinkOnlyToAFileOfTheUser) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can write a file that is not the link owner's";
    }
    const fs::path file = Make("[Glacimo]\nSpeed=2\n");
    if (!fs::is_symlink(location.PathOf("Nivalo1.ini"))) {
        GTEST_SKIP() << "no link to follow";
    }
    GiveToUser(location.Root());
    ASSERT_EQ(chown(file.c_str(), 0, 0), 0);
    const std::map<std::string, std::string> before = Tree(location.Root());
    TIniFile ini("Nivalo1.ini");
    EXPECT_EQ(WriteError(ini), "Nivalo1.ini に書き込めません");
    EXPECT_EQ(Tree(location.Root()), before);
}

// XDG_CONFIG_HOME: the user's folder itself, or a link to it in a folder of root's.
struct ConfigHome {
    const char* name;
    const char* link; // below the root, or none
};

class NewSettingsFolderTest : public testing::TestWithParam<ConfigHome> {};

// What root makes in a user's folder belongs to that folder's owner, as the rest of it does.
TEST_P(NewSettingsFolderTest, RootMakesNewFolderAndFileForTheFoldersOwner) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can make files for another user";
    }
    SettingsLocation location;
    fs::path config = location.Root();
    if (GetParam().link != nullptr) {
        // The link and the folder that holds it stay root's; only where it leads is the user's.
        config = location.Root() / "nobody";
        fs::create_directory(config);
        fs::create_symlink("nobody", location.Root() / GetParam().link);
        fs::permissions(location.Root(), static_cast<fs::perms>(0755));
        setenv("XDG_CONFIG_HOME", (location.Root() / GetParam().link).c_str(), 1);
    }
    ASSERT_EQ(chown(config.c_str(), kUser, kUserGroup), 0);
    TIniFile("Nivalo2.ini").WriteInteger("Glacimo", "Speed", 6);
    for (const fs::path& made : {config / "glacimo", config / "glacimo/Nivalo2.ini"}) {
        const struct stat status = StatusOf(made);
        EXPECT_EQ(status.st_uid, kUser) << made;
        EXPECT_EQ(status.st_gid, kUserGroup) << made;
    }
    EXPECT_EQ(ModeOf(config / "glacimo"), 0700u);
    EXPECT_EQ(ModeOf(config / "glacimo/Nivalo2.ini"), 0600u);
    EXPECT_TRUE(AsUser([] {
        TIniFile ini("Nivalo2.ini");
        ini.WriteInteger("Glacimo", "Penguins", 3);
        return ini.ReadInteger("Glacimo", "Speed", 3) == 6;
    }));
    if (GetParam().link != nullptr) {
        EXPECT_TRUE(fs::is_symlink(location.Root() / GetParam().link));
    }
}

INSTANTIATE_TEST_SUITE_P(ConfigHomes, NewSettingsFolderTest,
                         testing::Values(ConfigHome{"Folder", nullptr},
                                         ConfigHome{"LinkToFolder", "config"}),
                         [](const testing::TestParamInfo<ConfigHome>& param) {
                             return std::string(param.param.name);
                         });

// A UTF-16LE file with its byte order mark, as Windows Notepad saves "Unicode": read by the same
// rules, written back in UTF-16LE with everything else as it was.
TEST_P(SettingsFileLayoutTest, Utf16FileStaysUtf16WithEveryOtherCharacter) {
    const fs::path file = Make(Utf16(u"; 雪の日の設定\r\n"
                                     u"[Glacimo]\r\n"
                                     u"Speed = 4\r\n"
                                     u"Theme=冬 \U0001F427\r\n"
                                     u"\r\n"
                                     u"[Other]\r\n"
                                     u"Speed=1\r\n"));
    TIniFile ini("Nivalo1.ini");
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 3), 4);
    EXPECT_EQ(ini.ReadString("Glacimo", "Theme", ""), "冬 \U0001F427");
    ini.WriteInteger("Glacimo", "Speed", 6);
    ini.WriteInteger("Glacimo", "Penguins", -2);
    EXPECT_EQ(BytesOf(file), Utf16(u"; 雪の日の設定\r\n"
                                   u"[Glacimo]\r\n"
                                   u"Speed = 6\r\n"
                                   u"Theme=冬 \U0001F427\r\n"
                                   u"Penguins=-2\r\n"
                                   u"\r\n"
                                   u"[Other]\r\n"
                                   u"Speed=1\r\n"));
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Penguins", 1), -2);
}

// Links that end at no file: nowhere, at a folder, in a circle. The write fails with the
// file's bare name and changes nothing, the links and whatever they lead to included.
const Layout kBrokenLayouts[] = {
    {"DanglingLink", {{"glacimo/Nivalo1.ini", "../dotfiles/Nivalo1.ini"}}, "dotfiles/other.ini"},
    {"LinkToFolder", {{"glacimo/Nivalo1.ini", "../dotfiles"}}, "dotfiles/Nivalo1.ini"},
    {"LinkToItself", {{"glacimo/Nivalo1.ini", "Nivalo1.ini"}}, "dotfiles/Nivalo1.ini"},
    {"LoopOfLinks",
     {{"glacimo/Nivalo1.ini", "/stow/ini"}, {"stow/ini", "../glacimo/Nivalo1.ini"}},
     "dotfiles/Nivalo1.ini"},
    {"ChainToNowhere",
     {{"glacimo/Nivalo1.ini", "/stow/ini"}, {"stow/ini", "../dotfiles/gone.ini"}},
     "dotfiles/Nivalo1.ini"},
    {"ChainToFolder",
     {{"glacimo/Nivalo1.ini", "../stow/ini"}, {"stow/ini", "/dotfiles"}},
     "dotfiles/Nivalo1.ini"},
};

class BrokenLinkTest : public testing::TestWithParam<Layout> {};

TEST_P(BrokenLinkTest, GivesWriteErrorAndChangesNothing) {
    SettingsLocation location;
    MakeLayout(location, GetParam(), "[Glacimo]\nSpeed=5\n");
    const std::map<std::string, std::string> before = Tree(location.Root());
    TIniFile ini("Nivalo1.ini");
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 3), 3);
    EXPECT_EQ(WriteError(ini), "Nivalo1.ini に書き込めません");
    EXPECT_EQ(Tree(location.Root()), before);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BrokenLinkTest, testing::ValuesIn(kBrokenLayouts), LayoutName);

// Dotfiles on another file system than the settings folder: the temporary file is made beside
// the file it replaces, since a rename cannot cross file systems.
TEST(TIniFilePosixTest, LinkToAnotherFileSystemReplacesTheFileThere) {
    SettingsLocation location;
    std::string dotfiles = "/dev/shm/glacimo-dotfiles-XXXXXX";
    if (mkdtemp(dotfiles.data()) == nullptr) {
        GTEST_SKIP() << "no /dev/shm here";
    }
    const fs::path file = fs::path(dotfiles) / "Nivalo1.ini";
    std::ofstream(file) << "[Glacimo]\nSpeed=2\n";
    fs::create_directories(location.Directory());
    fs::create_symlink(file, location.PathOf("Nivalo1.ini"));
    if (StatusOf(file).st_dev == StatusOf(location.Directory()).st_dev) {
        fs::remove_all(dotfiles);
        GTEST_SKIP() << "/dev/shm and " << location.Root() << " are one file system";
    }
    TIniFile("Nivalo1.ini").WriteInteger("Glacimo", "Speed", 4);
    EXPECT_EQ(BytesOf(file), "[Glacimo]\nSpeed=4\n");
    EXPECT_EQ(NamesIn(dotfiles), std::vector<std::string>{"Nivalo1.ini"});
    EXPECT_EQ(NamesIn(location.Directory()), std::vector<std::string>{"Nivalo1.ini"});
    EXPECT_TRUE(fs::is_symlink(location.PathOf("Nivalo1.ini")));
    fs::remove_all(dotfiles);
}

// OK renames a new file over the old one, which is atomic: a crash leaves the old values or the
// new ones, whole. The price: another hard link to the file keeps the old values, whole too.
TEST(TIniFilePosixTest, HardLinkedFileIsReplacedUnderTheSettingsNameAlone) {
    SettingsLocation location;
    location.Put("Nivalo1.ini", "[Glacimo]\nSpeed=2\n");
    const fs::path other = location.Root() / "other-name.ini";
    fs::create_hard_link(location.PathOf("Nivalo1.ini"), other);
    TIniFile("Nivalo1.ini").WriteInteger("Glacimo", "Speed", 5);
    EXPECT_EQ(location.Get("Nivalo1.ini"), "[Glacimo]\nSpeed=5\n");
    EXPECT_EQ(BytesOf(other), "[Glacimo]\nSpeed=2\n");
    EXPECT_EQ(StatusOf(other).st_nlink, 1u);
    EXPECT_EQ(StatusOf(location.PathOf("Nivalo1.ini")).st_nlink, 1u);
}

TEST(TIniFilePosixTest, NameThatIsNotBareIsNeverUsed) {
    SettingsLocation location;
    location.Put("Nivalo1.ini", "[Glacimo]\nSpeed=5\n");
    TIniFile ini("../glacimo/Nivalo1.ini");
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 3), 3);
    EXPECT_EQ(WriteError(ini), "../glacimo/Nivalo1.ini に書き込めません");
}

} // namespace
