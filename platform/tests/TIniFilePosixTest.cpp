#include "platform/Exception.h"
#include "platform/TIniFile.h"
#include "platform/tests/SettingsLocation.h"
#include "platform/tests/Utf16.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

struct stat StatusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status;
}

// The user that root's tests hand files to, and who must then still be able to use them.
constexpr uid_t User = 65534;
constexpr gid_t UserGroup = 65534;

// Runs fn as User in a child process; true when it returned true.
template <class Fn> bool AsUser(Fn fn) {
    const pid_t child = fork();
    if (child == 0) {
        bool ok = false;
        try {
            ok = setgroups(0, nullptr) == 0 && setresgid(UserGroup, UserGroup, UserGroup) == 0 &&
                 setresuid(User, User, User) == 0 && fn();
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

TEST(TIniFilePosixTest, NewFileUsesLineFeedsInPrivateDirectory) {
    SettingsLocation location;
    fs::remove(location.Root());
    TIniFile ini("Nivalo2.ini");
    ini.WriteInteger("Glacimo", "Speed", 5);
    ini.WriteInteger("Glacimo", "Penguins", 1);
    EXPECT_EQ(location.Get("Nivalo2.ini"), "[Glacimo]\nSpeed=5\nPenguins=1\n");
    EXPECT_EQ(ModeOf(location.Directory()), 0700u);
    EXPECT_EQ(NamesIn(location.Directory()), std::vector<std::string>{"Nivalo2.ini"});
}

TEST(TIniFilePosixTest, KeepsPermissionBitsOfOldFile) {
    SettingsLocation location;
    location.Put("Nivalo1.ini", "[Glacimo]\nSpeed=2\n");
    fs::permissions(location.PathOf("Nivalo1.ini"), static_cast<fs::perms>(0640));
    TIniFile("Nivalo1.ini").WriteInteger("Glacimo", "Speed", 3);
    EXPECT_EQ(ModeOf(location.PathOf("Nivalo1.ini")), 0640u);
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
TEST(TIniFilePosixTest, FailedWriteLeavesOldFileWhole) {
    SettingsLocation location;
    const std::string old = "[Glacimo]\nSpeed=2\n; " + std::string(4000, 'x') + "\n";
    location.Put("Nivalo1.ini", old);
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
    EXPECT_EQ(location.Get("Nivalo1.ini"), old);
    EXPECT_EQ(NamesIn(location.Directory()), std::vector<std::string>{"Nivalo1.ini"});
}

TEST(TIniFilePosixTest, FileWithoutReadPermissionReadsAsMissingAndIsNotOverwritten) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    SettingsLocation location;
    location.Put("Nivalo1.ini", "[Glacimo]\nSpeed=5\n");
    fs::permissions(location.PathOf("Nivalo1.ini"), fs::perms::none);
    TIniFile ini("Nivalo1.ini");
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 3), 3);
    EXPECT_EQ(WriteError(ini), "Nivalo1.ini に書き込めません");
    fs::permissions(location.PathOf("Nivalo1.ini"), fs::perms::owner_read);
    EXPECT_EQ(location.Get("Nivalo1.ini"), "[Glacimo]\nSpeed=5\n");
}

// A file without any write permission is read-only, as one with the read-only attribute is to the
// Windows functions: the write fails, also for root, and the file stays as it was.
TEST(TIniFilePosixTest, ReadOnlyFileGivesWriteErrorAndStaysAsItWas) {
    for (const mode_t mode : {0444, 0400, 0440, 0555}) {
        SettingsLocation location;
        location.Put("Nivalo1.ini", "[Glacimo]\nSpeed=2\n");
        fs::permissions(location.PathOf("Nivalo1.ini"), static_cast<fs::perms>(mode));
        TIniFile ini("Nivalo1.ini");
        EXPECT_EQ(WriteError(ini), "Nivalo1.ini に書き込めません") << std::oct << mode;
        EXPECT_EQ(location.Get("Nivalo1.ini"), "[Glacimo]\nSpeed=2\n") << std::oct << mode;
        EXPECT_EQ(ModeOf(location.PathOf("Nivalo1.ini")), mode);
        EXPECT_EQ(NamesIn(location.Directory()), std::vector<std::string>{"Nivalo1.ini"});
        EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 3), 2);
    }
}

// Root with a user's HOME (sudo): the user's file stays the user's, so that the user's saver
// still reads it and the user's OK still writes it.
TEST(TIniFilePosixTest, RootKeepsTheOwnerAndGroupOfTheFile) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can write a file that another user owns";
    }
    SettingsLocation location;
    ASSERT_EQ(chown(location.Root().c_str(), User, UserGroup), 0);
    location.Put("Nivalo1.ini", "[Glacimo]\nSpeed=2\n");
    ASSERT_EQ(chown(location.Directory().c_str(), User, UserGroup), 0);
    ASSERT_EQ(chown(location.PathOf("Nivalo1.ini").c_str(), User, UserGroup), 0);
    fs::permissions(location.PathOf("Nivalo1.ini"), static_cast<fs::perms>(0640));
    TIniFile("Nivalo1.ini").WriteInteger("Glacimo", "Speed", 5);
    EXPECT_EQ(location.Get("Nivalo1.ini"), "[Glacimo]\nSpeed=5\n");
    const struct stat status = StatusOf(location.PathOf("Nivalo1.ini"));
    EXPECT_EQ(status.st_uid, User);
    EXPECT_EQ(status.st_gid, UserGroup);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_TRUE(AsUser([] {
        TIniFile ini("Nivalo1.ini");
        ini.WriteInteger("Glacimo", "Penguins", 4);
        return ini.ReadInteger("Glacimo", "Speed", 3) == 5;
    }));
    EXPECT_EQ(location.Get("Nivalo1.ini"), "[Glacimo]\nSpeed=5\nPenguins=4\n");
}

// What root makes in a user's folder belongs to that folder's owner, as the rest of it does.
TEST(TIniFilePosixTest, RootMakesNewFolderAndFileForTheFoldersOwner) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can make files for another user";
    }
    SettingsLocation location;
    ASSERT_EQ(chown(location.Root().c_str(), User, UserGroup), 0);
    TIniFile("Nivalo2.ini").WriteInteger("Glacimo", "Speed", 6);
    for (const fs::path& made : {location.Directory(), location.PathOf("Nivalo2.ini")}) {
        const struct stat status = StatusOf(made);
        EXPECT_EQ(status.st_uid, User) << made;
        EXPECT_EQ(status.st_gid, UserGroup) << made;
    }
    EXPECT_EQ(ModeOf(location.Directory()), 0700u);
    EXPECT_EQ(ModeOf(location.PathOf("Nivalo2.ini")), 0600u);
    EXPECT_TRUE(AsUser([] {
        TIniFile ini("Nivalo2.ini");
        ini.WriteInteger("Glacimo", "Penguins", 3);
        return ini.ReadInteger("Glacimo", "Speed", 3) == 6;
    }));
}

// A UTF-16LE file with its byte order mark, as Windows Notepad saves "Unicode": read by the same
// rules, written back in UTF-16LE with everything else as it was.
TEST(TIniFilePosixTest, Utf16FileStaysUtf16WithEveryOtherCharacter) {
    SettingsLocation location;
    location.Put("Nivalo1.ini", Utf16(u"; 雪の日の設定\r\n"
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
    EXPECT_EQ(location.Get("Nivalo1.ini"), Utf16(u"; 雪の日の設定\r\n"
                                                 u"[Glacimo]\r\n"
                                                 u"Speed = 6\r\n"
                                                 u"Theme=冬 \U0001F427\r\n"
                                                 u"Penguins=-2\r\n"
                                                 u"\r\n"
                                                 u"[Other]\r\n"
                                                 u"Speed=1\r\n"));
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Penguins", 1), -2);
}

TEST(TIniFilePosixTest, NameThatIsNotBareIsNeverUsed) {
    SettingsLocation location;
    location.Put("Nivalo1.ini", "[Glacimo]\nSpeed=5\n");
    TIniFile ini("../glacimo/Nivalo1.ini");
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 3), 3);
    EXPECT_EQ(WriteError(ini), "../glacimo/Nivalo1.ini に書き込めません");
}

} // namespace
