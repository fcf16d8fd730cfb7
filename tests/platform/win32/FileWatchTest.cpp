// The watch on the settings file tells, on the message loop, of each way another program changes the file,
// once a burst of changes has settled, and of nothing else.

#include "tests/platform/win32/Win32TestSupport.h"

#include "platform/FileWatch.h"
#include "tests/platform/win32/MessageLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

void RunFor(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        RunPending();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// Another program's save: a new file renamed over the old one.
void SaveOver(const std::string& file, const std::string& bytes) {
    WriteBytes(file + ".new", bytes);
    ASSERT_TRUE(MoveFileExA((file + ".new").c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING))
        << SystemText(GetLastError());
}

// An editor's save: the same file written again.
void WriteInPlace(const std::string& file, const std::string& bytes) {
    const HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << SystemText(GetLastError());
    DWORD written = 0;
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(handle);
}

class Watch : public ::testing::Test {
protected:
    Watch() { NewWatch(); }

    void NewWatch() {
        watch = std::make_unique<TFileWatch>(nullptr);
        watch->OnChange = [this](TObject* sender) {
            ++told;
            EXPECT_EQ(sender, watch.get());
        };
    }

    std::string Folder() const { return folder.Path() + "\\Roaming\\Quickshelf"; }
    std::string File() const { return Folder() + "\\qs.cfg"; }

    // How often the watch tells of a change: up to five seconds for the first time on a busy machine, and once
    // it told, long enough to see a second time come.
    int ToldOf(const std::function<void()>& change) {
        told = 0;
        change();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (told == 0 && std::chrono::steady_clock::now() < end)
            RunFor(10);
        RunFor(500);
        return told;
    }

    // Whether the watch tells of a change it should not tell of, in ten times the quiet that ends a burst.
    bool AnyToldOf(const std::function<void()>& change) {
        told = 0;
        change();
        RunFor(1000);
        return told > 0;
    }

    TempFolder folder;
    std::unique_ptr<TFileWatch> watch;
    int told = 0;
};

TEST_F(Watch, EachChangeIsToldOnce) {
    struct Case {
        const char* change;
        bool folderBefore, fileBefore;
        void (*make)(const std::string& file);
    };
    const Case cases[] = {
        {"replaced by a rename", true, true, [](const std::string& f) { SaveOver(f, "theirs"); }},
        {"written in place", true, true, [](const std::string& f) { WriteInPlace(f, "THEIRS, LONGER"); }},
        {"made", true, false, [](const std::string& f) { WriteBytes(f, "new"); }},
        {"removed", true, true, [](const std::string& f) { DeleteFileA(f.c_str()); }},
        {"made with its folder", false, false, [](const std::string& f) { WriteBytes(f, "new"); }},
        {"twenty saves in a row", true, true,
         [](const std::string& f) {
             for (int i = 0; i < 20; ++i)
                 SaveOver(f, "save " + std::to_string(i));
         }},
        {"a sync tool's way: removed, then made", true, true,
         [](const std::string& f) {
             DeleteFileA(f.c_str());
             WriteBytes(f, "synced");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        TempFolder own;
        const std::string folder = own.Path() + "\\Roaming\\Quickshelf", file = folder + "\\qs.cfg";
        // The folders above are there, as %APPDATA% is; the launcher's own may not be yet.
        std::filesystem::create_directories(c.folderBefore ? folder : own.Path() + "\\Roaming");
        if (c.fileBefore)
            WriteBytes(file, "ours");
        watch->SetPath(file);
        RunFor(200);
        EXPECT_EQ(ToldOf([&] { c.make(file); }), 1);
        watch->SetPath("");
    }
}

TEST_F(Watch, NothingIsToldWhileNothingChanges) {
    WriteBytes(File(), "ours");
    watch->SetPath(File());
    EXPECT_FALSE(AnyToldOf([] {}));
}

// The launcher starts before its folder exists: the watch waits for the folder, and then follows the file in it.
TEST_F(Watch, FollowsAFolderMadeAfterItStarted) {
    std::filesystem::create_directories(folder.Path() + "\\Roaming");
    watch->SetPath(File());
    RunFor(200);
    EXPECT_GE(ToldOf([&] { std::filesystem::create_directories(Folder()); }), 1);
    EXPECT_EQ(ToldOf([&] { WriteBytes(File(), "made later"); }), 1);
    EXPECT_EQ(ToldOf([&] { SaveOver(File(), "saved over"); }), 1);
    // Its folder removed and made again, as a restored backup may do.
    EXPECT_GE(ToldOf([&] { std::filesystem::remove_all(Folder()); }), 1);
    EXPECT_GE(ToldOf([&] { std::filesystem::create_directories(Folder()); }), 1);
    EXPECT_EQ(ToldOf([&] { WriteBytes(File(), "made again"); }), 1);
}

// A watch stopped, given another file, or gone tells nothing more of the old file, also of a change it had
// seen but not yet told.
TEST_F(Watch, NothingIsToldOfAFileNoLongerWatched) {
    WriteBytes(File(), "ours");
    const std::string other = folder.Path() + "\\elsewhere\\qs.cfg";
    WriteBytes(other, "other");
    watch->SetPath(File());
    RunFor(200);
    // Seen and told, but not yet heard from the queue.
    EXPECT_FALSE(AnyToldOf([&] {
        SaveOver(File(), "theirs");
        Sleep(400);
        watch->SetPath("");
    }));
    watch->SetPath(other);
    RunFor(200);
    EXPECT_FALSE(AnyToldOf([&] { SaveOver(File(), "again"); }));
    EXPECT_EQ(ToldOf([&] { SaveOver(other, "theirs"); }), 1);
    // Seen and told, or still settling.
    for (const int settled : {400, 20}) {
        EXPECT_FALSE(AnyToldOf([&] {
            SaveOver(other, "once more");
            Sleep(settled);
            watch.reset();
        }));
        NewWatch();
        watch->SetPath(other);
        RunFor(200);
    }
}

}  // namespace
