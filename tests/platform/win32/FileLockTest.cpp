// Launchers of one user take turns at the settings file through a lock beside it, which ends with its holder.

#include "tests/platform/win32/ChildProcess.h"
#include "tests/platform/win32/Win32TestSupport.h"

#include "platform/FileStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class Lock : public ::testing::Test {
protected:
    std::string File() const { return folder.Path() + "\\Quickshelf\\qs.cfg"; }

    // Another launcher, holding the lock until it is killed.
    std::unique_ptr<ChildProcess> OtherHolder() const {
        auto holder = std::make_unique<ChildProcess>("win32_lock_child.exe", "\"" + File() + "\"");
        EXPECT_TRUE(holder->Started()) << SystemText(GetLastError());
        for (const auto end = Clock::now() + std::chrono::seconds(20); Clock::now() < end && !Exists(File() + ".held");)
            Sleep(20);
        EXPECT_TRUE(Exists(File() + ".held"))
            << "the other program never held the lock; it ended with " << holder->Wait(0).value_or(STILL_ACTIVE);
        return holder;
    }

    TempFolder folder;
};

// A second holder waits while another program holds the lock, and gets it as soon as that one is killed.
TEST_F(Lock, AnotherHolderIsWaitedForUntilItIsKilled) {
    const auto holder = OtherHolder();
    std::atomic<bool> done = false, held = false;
    const auto started = Clock::now();
    Clock::duration took{};
    std::thread second([&] {
        const FileLock lock(File());
        took = Clock::now() - started;
        held = lock.Held();
        done = true;
    });
    Sleep(1000);
    EXPECT_FALSE(done) << "the lock was had while another program held it";
    holder->Kill();
    second.join();
    EXPECT_TRUE(held);
    EXPECT_FALSE(Exists(File() + ".lock")) << "the lock file stayed after its last holder let go";
    EXPECT_GE(took, std::chrono::seconds(1));
    EXPECT_LT(took, std::chrono::milliseconds(4500)) << "it was not had at once when the holder ended";
}

// Launchers that change the file at the same time each read, change and save it in turn: no change is lost.
TEST_F(Lock, LaunchersChangingTheFileAtOnceLoseNoChange) {
    constexpr int kLaunchers = 3, kChanges = 40;
    WriteBytes(File(), "0");
    std::vector<std::unique_ptr<ChildProcess>> launchers;
    for (int i = 0; i < kLaunchers; ++i)
        launchers.push_back(std::make_unique<ChildProcess>("win32_lock_child.exe",
                                                           "\"" + File() + "\" count " + std::to_string(kChanges)));
    for (const auto& launcher : launchers)
        EXPECT_EQ(launcher->Wait(120'000), 0u);
    EXPECT_EQ(ReadBytes(File()), std::to_string(kLaunchers * kChanges));
    EXPECT_EQ(FolderNames(folder.Path() + "\\Quickshelf"), std::vector<std::string>{"qs.cfg"});
}

// One that does not let go (hung midway) is waited for a few seconds, then the launcher goes on without it.
TEST_F(Lock, AHolderThatDoesNotLetGoIsWaitedForAFewSecondsOnly) {
    const auto holder = OtherHolder();
    const auto started = Clock::now();
    const FileLock lock(File());
    const auto took = Clock::now() - started;
    EXPECT_FALSE(lock.Held());
    EXPECT_GE(took, std::chrono::seconds(2));
    EXPECT_LT(took, std::chrono::seconds(10));
}

// The lock lies beside the file while it is held, its folder made if need be; it ends when its holder lets go,
// leaving nothing beside the settings, and keeps no one from the file itself meanwhile. Where no lock can be had, there
// is none, and no waiting either.
TEST_F(Lock, LetGoAndHadAgain) {
    {
        const FileLock first(File());
        ASSERT_TRUE(first.Held());
        EXPECT_TRUE(Exists(File() + ".lock"));
        EXPECT_EQ(ReplaceFileContents(File(), "saved while locked"), "");
        EXPECT_EQ(ReadBytes(File()), "saved while locked");
    }
    EXPECT_EQ(FolderNames(folder.Path() + "\\Quickshelf"), std::vector<std::string>{"qs.cfg"});
    const auto started = Clock::now();
    {
        const FileLock again(File());
        EXPECT_TRUE(again.Held());
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(1));
    }
    EXPECT_EQ(FolderNames(folder.Path() + "\\Quickshelf"), std::vector<std::string>{"qs.cfg"});

    WriteBytes(folder.Path() + "\\plain", "a file where the folder would be");
    const auto refused = Clock::now();
    const FileLock none(folder.Path() + "\\plain\\qs.cfg");
    EXPECT_FALSE(none.Held());
    EXPECT_LT(Clock::now() - refused, std::chrono::seconds(1));
}

// A settings file that is a symbolic link is locked where its target is, which launchers that reach it through
// other links share.
TEST_F(Lock, ALinksLockLiesBesideItsTarget) {
    const std::string target = folder.Path() + "\\dotfiles\\qs.cfg";
    WriteBytes(target, "old");
    CreateDirectoryA((folder.Path() + "\\Quickshelf").c_str(), nullptr);
    constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE, Windows 10 and later
    if (!CreateSymbolicLinkA(File().c_str(), target.c_str(), kUnprivileged) &&
        !CreateSymbolicLinkA(File().c_str(), target.c_str(), 0))
        GTEST_SKIP() << "no symbolic link can be made here: " << SystemText(GetLastError());
    if (!(GetFileAttributesA(File().c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) || !Exists(File()))
        GTEST_SKIP() << "the system says it made the link, but there is none";

    const FileLock lock(File());
    EXPECT_TRUE(lock.Held());
    EXPECT_TRUE(Exists(target + ".lock"));
    EXPECT_FALSE(Exists(File() + ".lock"));
}

}  // namespace
