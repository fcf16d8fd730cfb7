#include "platform/FileStore.h"
#include "platform/qt/FileOperations.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable for one scope.
class Env {
public:
    Env(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Env() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }

private:
    const char* name_;
    std::string old_;
};

TEST(HostPath, DriveRootIsTheConfigurationFolder) {
    Env home("HOME", "/home/ann");
    struct Case {
        const char* xdg;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/cfg", "c:\\qs.cfg", "/cfg/quickshelf/qs.cfg"},
        {"/cfg", "C:\\qs.cfg", "/cfg/quickshelf/qs.cfg"},
        {"/cfg", "c:\\sub\\x.cfg", "/cfg/quickshelf/sub/x.cfg"},
        {nullptr, "c:\\qs.cfg", "/home/ann/.config/quickshelf/qs.cfg"},
        {"", "c:\\qs.cfg", "/home/ann/.config/quickshelf/qs.cfg"},
        {"relative/cfg", "c:\\qs.cfg", "/home/ann/.config/quickshelf/qs.cfg"},
        {"/cfg", "/etc/other.cfg", "/etc/other.cfg"},
        {"/cfg", "d:\\qs.cfg", "d:\\qs.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + c.path);
        Env xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(HostPath(c.path), c.expected);
    }
}

class FileStore : public ::testing::Test {
protected:
    ~FileStore() override { SaveFileOperations() = SystemFileOperations(); }
    std::string File() const { return folder.Path() + "/a/b/qs.cfg"; }
    TempFolder folder;
};

TEST_F(FileStore, ReplaceCreatesFoldersAndKeepsPermissions) {
    ASSERT_EQ(ReplaceFileContents(File(), "first"), "");
    EXPECT_EQ(ReadBytes(File()), "first");
    struct stat info;
    ASSERT_EQ(stat((folder.Path() + "/a").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ASSERT_EQ(chmod(File().c_str(), 0600), 0);
    ASSERT_EQ(ReplaceFileContents(File(), "second"), "");
    EXPECT_EQ(ReadBytes(File()), "second");
    ASSERT_EQ(stat(File().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(FolderNames(folder.Path() + "/a/b"), std::vector<std::string>{"qs.cfg"});

    // Root saving a user's file leaves it the user's.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(File().c_str(), 65534, 65534), 0);
        ASSERT_EQ(ReplaceFileContents(File(), "third"), "");
        ASSERT_EQ(stat(File().c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 65534u);
        EXPECT_EQ(info.st_gid, 65534u);
    }
}

TEST_F(FileStore, ReplaceOverAFolderThatIsAFileFails) {
    WriteBytes(folder.Path() + "/a", "not a folder");
    EXPECT_NE(ReplaceFileContents(File(), "x").find("is not a folder"), std::string::npos);
}

// Each operation of a save fails in turn: the old file stays, nothing else is left, the reason is told.
TEST_F(FileStore, EveryFailingStepLeavesTheOldFile) {
    static int failAt;
    static int calls;
    struct Case {
        const char* step;
        void (*breakIt)(FileOperations&);
        const char* reason;
    };
    // Bytes written in pieces of 3 so that "the second write" is a real step.
    static auto inPieces = [](int fd, const void* data, size_t size) -> ssize_t {
        if (++calls == failAt) {
            errno = EIO;
            return -1;
        }
        return ::write(fd, data, std::min<size_t>(size, 3));
    };
    const Case cases[] = {
        {"open", [](FileOperations& o) { o.open = [](const char*, int, mode_t) { return errno = EROFS, -1; }; },
         "Read-only file system"},
        {"first write", [](FileOperations& o) { failAt = 1, o.write = inPieces; }, "Input/output error"},
        {"third write", [](FileOperations& o) { failAt = 3, o.write = inPieces; }, "Input/output error"},
        {"write of nothing", [](FileOperations& o) { o.write = [](int, const void*, size_t) -> ssize_t { return 0; }; },
         "nothing was written"},
        {"sync", [](FileOperations& o) { o.fsync = [](int) { return errno = EIO, -1; }; }, "Input/output error"},
        {"close", [](FileOperations& o) { o.close = [](int fd) { return ::close(fd), errno = EDQUOT, -1; }; },
         "Disk quota exceeded"},
        {"rename", [](FileOperations& o) { o.rename = [](const char*, const char*) { return errno = EXDEV, -1; }; },
         "Invalid cross-device link"},
    };
    const std::string old = "the old settings";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        calls = 0;
        WriteBytes(File(), old);
        c.breakIt(SaveFileOperations());

        const std::string reason = ReplaceFileContents(File(), "the new settings, longer than the old ones");

        SaveFileOperations() = SystemFileOperations();
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(ReadBytes(File()), old);
        EXPECT_EQ(FolderNames(folder.Path() + "/a/b"), std::vector<std::string>{"qs.cfg"});
    }
}

// A settings file kept elsewhere through a link (with other dotfiles) stays linked: the target gets the new
// contents, in its own folder, with its permissions.
TEST_F(FileStore, ASymbolicLinkIsWrittenThrough) {
    const std::string f = folder.Path();
    struct Case {
        const char* what;
        std::string link, target;  // the link's text, and the file it leads to in the end
    };
    const Case cases[] = {
        {"absolute", f + "/dotfiles/qs.cfg", f + "/dotfiles/qs.cfg"},
        {"relative", "../../dotfiles/qs.cfg", f + "/dotfiles/qs.cfg"},
        {"to another link", f + "/second-link", f + "/dotfiles/qs.cfg"},
        {"to a file not there yet", "../../new/qs.cfg", f + "/new/qs.cfg"},
    };
    WriteBytes(f + "/dotfiles/qs.cfg", "old");
    ASSERT_EQ(chmod((f + "/dotfiles/qs.cfg").c_str(), 0640), 0);
    ASSERT_EQ(symlink("dotfiles/qs.cfg", (f + "/second-link").c_str()), 0);
    std::filesystem::create_directories(f + "/a/b");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(File());
        ASSERT_EQ(symlink(c.link.c_str(), File().c_str()), 0);

        ASSERT_EQ(ReplaceFileContents(File(), c.what), "");

        EXPECT_TRUE(std::filesystem::is_symlink(File()));
        EXPECT_EQ(ReadBytes(c.target), c.what);
        struct stat info;
        ASSERT_EQ(stat(c.target.c_str(), &info), 0);
        if (c.target.find("/new/") == std::string::npos) {
            EXPECT_EQ(info.st_mode & 0777, 0640u);
        }
        EXPECT_EQ(FolderNames(std::filesystem::path(c.target).parent_path()), std::vector<std::string>{"qs.cfg"});
    }
    std::filesystem::remove(File());
    ASSERT_EQ(symlink("qs.cfg", File().c_str()), 0);  // a link to itself
    EXPECT_NE(ReplaceFileContents(File(), "x").find(std::strerror(ELOOP)), std::string::npos);
}

// The crash-safe replace gives the settings file a new file: another hard link keeps the old contents.
TEST_F(FileStore, AHardLinkKeepsTheOldContents) {
    WriteBytes(File(), "old");
    const std::string other = folder.Path() + "/other-name";
    ASSERT_EQ(link(File().c_str(), other.c_str()), 0);

    ASSERT_EQ(ReplaceFileContents(File(), "new"), "");

    EXPECT_EQ(ReadBytes(File()), "new");
    EXPECT_EQ(ReadBytes(other), "old");
}

// Also run as an ordinary user under CTest, since root may write anything.
TEST_F(FileStore, AFileTheUserMayNotWriteIsRefused) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    WriteBytes(File(), "frozen layout");
    ASSERT_EQ(chmod(File().c_str(), 0444), 0);

    const std::string reason = ReplaceFileContents(File(), "a change");

    EXPECT_NE(reason.find(std::strerror(EACCES)), std::string::npos) << reason;
    EXPECT_NE(reason.find(File()), std::string::npos) << reason;
    EXPECT_EQ(ReadBytes(File()), "frozen layout");
    struct stat info;
    ASSERT_EQ(stat(File().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_EQ(FolderNames(folder.Path() + "/a/b"), std::vector<std::string>{"qs.cfg"});
}

// What a killed save left goes once it is a minute old; nothing else does.
TEST_F(FileStore, LeftoversOfKilledSavesGoAfterAMinute) {
    const std::string f = folder.Path() + "/a/b/";
    struct Case {
        std::string name;
        int age;  // seconds
        bool goes;
    };
    const Case cases[] = {
        {"qs.cfg.tmp-4242-7", 120, true}, {"qs.cfg.tmp-1-1", 3600 * 24, true},  {"qs.cfg.tmp-4242-8", 10, false},
        {"qs.cfg.tmp-4242-", 120, false}, {"qs.cfg.tmp-42x-1", 120, false},     {"qs.cfg.tmp-4242-7.txt", 120, false},
        {"qs.cfg.damaged", 120, false},   {"other.cfg.tmp-4242-7", 120, false}, {"qs.cfg", 120, false},
        {"xqs.cfg.tmp-1-1", 120, false},
    };
    for (const Case& c : cases) {
        WriteBytes(f + c.name, "x");
        const timespec times[2] = {{time(nullptr) - c.age, 0}, {time(nullptr) - c.age, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (f + c.name).c_str(), times, 0), 0);
    }
    std::filesystem::create_directories(f + "qs.cfg.tmp-5-5");  // a folder is never the launcher's
    ASSERT_EQ(symlink("qs.cfg", (f + "qs.cfg.tmp-6-6").c_str()), 0);

    RemoveLeftoverTemporaryFiles(File());

    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(f + c.name), !c.goes) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(f + "qs.cfg.tmp-5-5"));
    EXPECT_TRUE(std::filesystem::is_symlink(f + "qs.cfg.tmp-6-6"));
}

TEST_F(FileStore, ReadTellsMissingFromUnreadable) {
    EXPECT_FALSE(ReadWholeFile(File()).exists);
    WriteBytes(File(), std::string("\0\1\2", 3));
    const FileRead read = ReadWholeFile(File());
    EXPECT_TRUE(read.exists);
    EXPECT_EQ(read.bytes, std::string("\0\1\2", 3));
    const FileRead folderRead = ReadWholeFile(folder.Path());
    EXPECT_TRUE(folderRead.exists);
    EXPECT_FALSE(folderRead.error.empty());
}

TEST_F(FileStore, KeepCopyReplacesAnOlderCopy) {
    const std::string copy = File() + ".damaged";
    EXPECT_EQ(KeepCopy(File(), copy), "");  // nothing to keep
    EXPECT_FALSE(std::filesystem::exists(copy));

    WriteBytes(File(), "damaged");
    WriteBytes(copy, "an older copy");
    EXPECT_EQ(KeepCopy(File(), copy), "");
    EXPECT_EQ(ReadBytes(copy), "damaged");
    EXPECT_EQ(ReadBytes(File()), "damaged");
}

}  // namespace
