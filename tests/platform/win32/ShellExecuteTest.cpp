#include "tests/platform/win32/Win32TestSupport.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/ShellApi.h"

#include <gtest/gtest.h>

namespace {

// The layer's open, as the launcher calls it (the system's function of the same name takes a window handle).
int Open(const std::string& name, TObject* owner = nullptr) {
    return ShellExecuteA(owner, "open", name.c_str(), nullptr, "", SW_SHOWNORMAL);
}

// Whether the launcher told the user it could not open a name, in a box of its own.
bool LauncherSaidSo(const std::vector<DialogAnswerer::Seen>& dialogs) {
    for (const DialogAnswerer::Seen& seen : dialogs)
        if (seen.texts.find("Quickshelf cannot open") != std::string::npos)
            return true;
    return false;
}

bool WaitForFile(const std::string& path) {
    for (int i = 0; i < 300 && GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(50);
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class ShellOpen : public ::testing::Test {
protected:
    ShellOpen() {
        // A program of the test's own: it leaves a file beside itself when it runs. Its folder and name have
        // spaces, so it is found only when given as one name.
        WriteBytes(Probe(), "@echo ran> \"%~dp0marker.txt\"\r\n");
    }
    ~ShellOpen() override { SetProcessStarter(nullptr); }

    std::string Probe() const { return folder.Path() + "\\probe folder\\run me.bat"; }
    std::string Marker() const { return folder.Path() + "\\probe folder\\marker.txt"; }

    TempFolder folder;
};

TEST_F(ShellOpen, AProgramRunsAndAMissingFileFails) {
    DialogAnswerer user(IDOK);

    EXPECT_GT(Open(Probe()), 32);
    EXPECT_TRUE(WaitForFile(Marker())) << "the probe did not run";

    EXPECT_LE(Open(folder.Path() + "\\no such file.txt"), 32);
    // The shell tells the user (see below); the launcher adds no box of its own.
    EXPECT_FALSE(LauncherSaidSo(user.SeenDialogs()));
    EXPECT_EQ(Application->ModalCount(), 0);
}

// The shell's box belongs to the launcher's window, is one of the program's modal windows, and is seen above
// the launcher's stay-on-top window.
TEST_F(ShellOpen, TheShellTellsOfAMissingFileInABoxOfTheProgram) {
    if (!HasDesktop())
        GTEST_SKIP() << "no desktop to show the shell's box on";
    StayOnTopForm launcher;
    DialogAnswerer user(IDOK, launcher.Window());

    EXPECT_LE(Open(folder.Path() + "\\no such file.txt", launcher.Form()), 32);

    ASSERT_EQ(user.SeenDialogs().size(), 1u);
    const DialogAnswerer::Seen& box = user.SeenDialogs()[0];
    EXPECT_EQ(box.owner, launcher.Window()) << box.texts;
    EXPECT_EQ(box.modalCount, 1) << box.texts;
    EXPECT_TRUE(box.aboveWatched) << box.texts;
    EXPECT_FALSE(LauncherSaidSo(user.SeenDialogs()));
    EXPECT_TRUE(IsOnTop(launcher.Window()));
}

// Tests' starter: the name is handed on as it is and nothing starts.
TEST_F(ShellOpen, TheStarterGetsTheNameAndNothingStarts) {
    struct Case {
        std::string name;
        std::string starterSays;  // its answer; empty: started
        bool opened;
    };
    const Case cases[] = {
        {Probe(), "", true},
        {"C:\\a folder\\a letter.txt", "", true},
        {"https://example.org/a b?q=\"x\"", "", true},
        {"C:\\Programs\\gone.exe", "no such program", false},
        {"", "", false},
    };
    std::vector<ProcessRequest> started;
    std::string answer;
    SetProcessStarter([&](const ProcessRequest& request) {
        started.push_back(request);
        return answer;
    });
    DialogAnswerer user(IDOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        started.clear();
        answer = c.starterSays;

        const int result = Open(c.name);

        EXPECT_EQ(result > 32, c.opened) << result;
        const std::vector<ProcessRequest> expected{{c.name, {}, false}};
        EXPECT_EQ(started, c.name.empty() ? std::vector<ProcessRequest>() : expected);
    }
    Sleep(500);
    EXPECT_EQ(GetFileAttributesA(Marker().c_str()), INVALID_FILE_ATTRIBUTES) << "the probe ran";
}

// What cannot be opened is told to the user in the launcher's box, with the name and the reason.
TEST_F(ShellOpen, WhatCannotBeOpenedIsTold) {
    if (!HasDesktop())
        GTEST_SKIP() << "no desktop to show the launcher's box on";
    struct Case {
        std::string name;
        const char* told;
    };
    const Case cases[] = {
        {"C:\\Programs\\gone.exe", "no such program"},
        {"", "there is nothing to open"},
    };
    SetProcessStarter([](const ProcessRequest&) { return std::string("no such program"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogAnswerer user(IDOK);

        EXPECT_LE(Open(c.name), 32);

        ASSERT_EQ(user.SeenDialogs().size(), 1u);
        const std::string& texts = user.SeenDialogs()[0].texts;
        EXPECT_TRUE(LauncherSaidSo(user.SeenDialogs())) << texts;
        EXPECT_NE(texts.find("\"" + c.name + "\""), std::string::npos) << texts;
        EXPECT_NE(texts.find(c.told), std::string::npos) << texts;
    }
}

}  // namespace
