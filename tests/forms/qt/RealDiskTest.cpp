// The launcher window saving to a disk that is really full and to a folder that is really read-only: small
// file systems in memory mounted for each test, since a permission bit does not stop root, who runs the tests
// in CI. Skipped where nothing can be mounted.

#include "tests/forms/LauncherTest.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/SettingsBytes.h"

#include "model/SettingsFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// A file system in memory mounted on a folder, unmounted when the test ends however it ends.
class MemoryDisk {
public:
    ~MemoryDisk() {
        if (!folder_.empty())
            ::umount2(folder_.c_str(), MNT_DETACH);
    }

    // Why it could not be mounted, or an empty text.
    std::string Mount(const std::string& folder, const std::string& options) {
        std::filesystem::create_directories(folder);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return "cannot mount a small file system on " + folder + " (" + std::strerror(errno) +
                   "); these checks need root with the right to mount";
        folder_ = folder;
        return "";
    }

    void SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        ASSERT_EQ(::mount(nullptr, folder_.c_str(), nullptr, flags, nullptr), 0) << std::strerror(errno);
    }

private:
    std::string folder_;
};

// Fills a folder's file system with files of one page until there is no room for more, and gives the number
// of pages written. `inodes`: one empty file after another instead, until no file can be made.
int Fill(const std::string& folder, bool inodes) {
    std::filesystem::create_directories(folder);
    const std::string page(static_cast<size_t>(::sysconf(_SC_PAGESIZE)), 'x');
    const int fd = inodes ? -1 : ::open((folder + "/pages").c_str(), O_WRONLY | O_CREAT, 0600);
    int count = 0;
    for (;; ++count) {
        if (inodes) {
            const int file = ::open((folder + "/" + std::to_string(count)).c_str(), O_WRONLY | O_CREAT, 0600);
            if (file < 0)
                break;
            ::close(file);
        } else if (::write(fd, page.data(), page.size()) != static_cast<ssize_t>(page.size())) {
            break;
        }
    }
    EXPECT_EQ(errno, ENOSPC);
    if (fd >= 0)
        ::close(fd);
    return count;
}

class RealDisk : public LauncherTest {
protected:
    // What the pages in memory would make, in tab order.
    std::string PagesInMemory() const {
        std::vector<PageRef> order;
        for (const std::string& name : TabNames())
            order.push_back({form->pages.find(name)->first, *form->pages.at(name)});
        return EncodeSettings(order);
    }

    // Many long texts: a file of several pages of memory.
    void ChangeALot() {
        for (const char* name : {"Work", "Games", "Tools"}) {
            form->AddPage(name);
            for (ButtonData& button : form->pages.at(name)->slots) {
                button.description = std::string(200, 'd');
                button.file = "/home/user/" + std::string(300, 'f');
            }
        }
    }

    void ExpectToldOnce(const MessageBoxWatcher& watcher, const std::string& reason) const {
        ASSERT_EQ(watcher.seen.size(), 1u);
        EXPECT_EQ(watcher.seen[0].caption, "Quickshelf");
        EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
        EXPECT_NE(watcher.seen[0].text.find("\"" + SettingsFile() + "\""), std::string::npos)
            << watcher.seen[0].text;
        EXPECT_NE(watcher.seen[0].text.find(reason), std::string::npos) << watcher.seen[0].text;
    }

    MemoryDisk disk;
};

TEST_F(RealDisk, AFullDiskLeavesTheOldFile) {
    struct Case {
        const char* name;
        const char* options;
        bool inodes;    // full of files rather than of bytes
        int pagesFree;  // pages freed again after filling, so that the save stops part way
    };
    const Case cases[] = {
        {"no room for a byte", "size=64k,mode=0700", false, 0},
        {"room for one page of the new file", "size=64k,mode=0700", false, 1},
        {"room for two pages of the new file", "size=64k,mode=0700", false, 2},
        {"no room for one more file", "size=64k,nr_inodes=16,mode=0700", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDisk full;  // a new one for each case
        if (std::string reason = full.Mount(SettingsFolder(), c.options); !reason.empty())
            GTEST_SKIP() << reason;
        WriteBytes(SettingsFile(), ReferenceBytes());
        Start();
        ChangeALot();
        const size_t pageSize = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        ASSERT_GT(PagesInMemory().size(), (c.pagesFree + 1) * pageSize) << "the new file must not fit";
        const std::string filler = SettingsFolder() + "/filler";
        const int filled = Fill(filler, c.inodes);
        ASSERT_GT(filled, c.pagesFree);
        if (c.pagesFree > 0) {
            const auto kept = static_cast<off_t>((filled - c.pagesFree) * pageSize);
            ASSERT_EQ(::truncate((filler + "/pages").c_str(), kept), 0);
        }
        MessageBoxWatcher watcher;

        form->SaveSettings(kSettingsPath);

        EXPECT_EQ(ReadBytes(SettingsFile()), ReferenceBytes());
        EXPECT_EQ(FolderNames(SettingsFolder()), (std::vector<std::string>{"filler", "qs.cfg"}));
        ExpectToldOnce(watcher, std::strerror(ENOSPC));

        // Room made: the next save writes exactly the pages in memory.
        std::filesystem::remove_all(filler);
        form->SaveSettings(kSettingsPath);

        EXPECT_EQ(ReadBytes(SettingsFile()), PagesInMemory());
        EXPECT_EQ(FolderNames(SettingsFolder()), std::vector<std::string>{"qs.cfg"});
        EXPECT_EQ(watcher.seen.size(), 1u);
    }
}

TEST_F(RealDisk, AReadOnlyFolderLeavesTheOldFile) {
    if (std::string reason = disk.Mount(SettingsFolder(), "size=64k,mode=0700"); !reason.empty())
        GTEST_SKIP() << reason;
    WriteBytes(SettingsFile(), ReferenceBytes());
    disk.SetReadOnly(true);
    Start();
    ASSERT_EQ(TabNames(), std::vector<std::string>{"Main"}) << "a read-only file is read as usual";
    ChangeALot();
    MessageBoxWatcher watcher;

    form->SaveSettings(kSettingsPath);

    EXPECT_EQ(ReadBytes(SettingsFile()), ReferenceBytes());
    EXPECT_EQ(FolderNames(SettingsFolder()), std::vector<std::string>{"qs.cfg"});
    ExpectToldOnce(watcher, std::strerror(EROFS));

    disk.SetReadOnly(false);
    form->SaveSettings(kSettingsPath);

    EXPECT_EQ(ReadBytes(SettingsFile()), PagesInMemory());
    EXPECT_EQ(FolderNames(SettingsFolder()), std::vector<std::string>{"qs.cfg"});
    EXPECT_EQ(watcher.seen.size(), 1u);
}

// The first start on a read-only home: the launcher's folder cannot even be made.
TEST_F(RealDisk, AReadOnlyConfigurationFolderWithoutTheLaunchersFolder) {
    const std::string home = config.Path() + "/read-only";
    if (std::string reason = disk.Mount(home, "size=64k,mode=0700"); !reason.empty())
        GTEST_SKIP() << reason;
    disk.SetReadOnly(true);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    const std::string file = home + "/quickshelf/qs.cfg";
    Start();
    MessageBoxWatcher watcher;

    form->SaveSettings(kSettingsPath);

    EXPECT_TRUE(FolderNames(home).empty());
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_NE(watcher.seen[0].text.find("\"" + file + "\""), std::string::npos) << watcher.seen[0].text;
    EXPECT_NE(watcher.seen[0].text.find(std::strerror(EROFS)), std::string::npos) << watcher.seen[0].text;

    disk.SetReadOnly(false);
    form->SaveSettings(kSettingsPath);

    EXPECT_EQ(ReadBytes(file), PagesInMemory());
    EXPECT_EQ(FolderNames(home + "/quickshelf"), std::vector<std::string>{"qs.cfg"});
    EXPECT_EQ(watcher.seen.size(), 1u);
}

} // namespace
