/*
 * Checks where the launcher's drive paths lead on this system and what a save does to the files
 * and folders around it. The path tests set the environment for one case at a time and compare the
 * result of HostPath. The save tests call ReplaceFileContents inside a temporary folder, then look
 * at the contents, modes, owners and names left on disk.
 */
#include "platform/FileStore.h"
#include "platform/qt/FileOperations.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable for one scope.
class Env {
public:
    Env(const char* name, const char* value) : name_(name) {
        // Copied, since the setenv below may overwrite the string that getenv points to.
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
    // An unset, empty or relative XDG_CONFIG_HOME falls back to .config under HOME. Paths on
    // another drive or without a drive come back unchanged.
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
    // Runs after a failed assertion too, so replaced operations do not reach the next test.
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

    // The save puts a new file in this one's place, and the mode set here must be found on it
    // again.
    ASSERT_EQ(chmod(File().c_str(), 0600), 0);
    ASSERT_EQ(ReplaceFileContents(File(), "second"), "");
    EXPECT_EQ(ReadBytes(File()), "second");
    ASSERT_EQ(stat(File().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The folder holds the file alone: no temporary file stays behind.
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

// A settings file kept elsewhere through a link (with other dotfiles) stays linked: the target gets the new
// contents, in its own folder, with its permissions.
TEST_F(FileStore, ASymbolicLinkIsWrittenThrough) {
    const std::string f = folder.Path();
    struct Case {
        const char* what;
        std::string link, target;  // the link's text, and the file it leads to in the end
    };
    // A relative link counts from the folder it lies in: from a/b, ../../dotfiles/qs.cfg leads to
    // dotfiles/qs.cfg in the temporary folder.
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
        // Takes away the link of the case before, not its target; the first time there is nothing
        // to remove, which is no error.
        std::filesystem::remove(File());
        ASSERT_EQ(symlink(c.link.c_str(), File().c_str()), 0);

        ASSERT_EQ(ReplaceFileContents(File(), c.what), "");

        EXPECT_TRUE(std::filesystem::is_symlink(File()));
        EXPECT_EQ(ReadBytes(c.target), c.what);
        struct stat info;
        ASSERT_EQ(stat(c.target.c_str(), &info), 0);
        // The file under new/ did not exist before the save, so it has no earlier mode to keep.
        if (c.target.find("/new/") == std::string::npos) {
            EXPECT_EQ(info.st_mode & 0777, 0640u);
        }
        EXPECT_EQ(FolderNames(std::filesystem::path(c.target).parent_path()), std::vector<std::string>{"qs.cfg"});
    }
    std::filesystem::remove(File());
    ASSERT_EQ(symlink("qs.cfg", File().c_str()), 0);  // a link to itself
    // The link never leads to a file, so the save must fail, and its message must hold the
    // system's text for ELOOP.
    EXPECT_NE(ReplaceFileContents(File(), "x").find(std::strerror(ELOOP)), std::string::npos);
}

}  // namespace
