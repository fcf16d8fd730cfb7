#include "tests/platform/win32/Win32TestSupport.h"

#include "platform/ShellApi.h"

#include <gtest/gtest.h>

namespace {

// The layer's open, as the launcher calls it (the system's function of the same name takes a window handle).
int Open(const std::string& name) {
    return ShellExecuteA(static_cast<TObject*>(nullptr), "open", name.c_str(), nullptr, "", SW_SHOWNORMAL);
}

bool WaitForFile(const std::string& path) {
    for (int i = 0; i < 300 && GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(50);
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class ShellOpen : public ::testing::Test {
protected:
    ShellOpen() {
        Program() = {};
        // A program of the test's own: it leaves a file beside itself when it runs. Its folder and name have
        // spaces, so it is found only when given as one name.
        WriteBytes(Probe(), "@echo ran> \"%~dp0marker.txt\"\r\n");
    }
    ~ShellOpen() override { SetProcessStarter(nullptr); }

    std::string Probe() const { return folder.Path() + "\\probe folder\\run me.bat"; }
    std::string Marker() const { return folder.Path() + "\\probe folder\\marker.txt"; }

    TestFolder folder;
};

TEST_F(ShellOpen, AProgramRunsAndAMissingFileFails) {
    DialogAnswerer user(IDOK);

    EXPECT_GT(Open(Probe()), 32);
    EXPECT_TRUE(WaitForFile(Marker())) << "the probe did not run";

    EXPECT_LE(Open(folder.Path() + "\\no such file.txt"), 32);
    // The shell tells the user (see below); the launcher adds no box of its own.
    EXPECT_TRUE(Program().boxes.empty());
    EXPECT_EQ(Program().lowered, 2);
    EXPECT_EQ(Program().raised, 2);
}

TEST_F(ShellOpen, TheShellTellsOfAMissingFileInABoxOfTheProgram) {
    if (!HasDesktop())
        GTEST_SKIP() << "no desktop to show the shell's box on";
    DialogAnswerer user(IDOK);

    EXPECT_LE(Open(folder.Path() + "\\no such file.txt"), 32);

    ASSERT_EQ(user.SeenDialogs().size(), 1u);
    EXPECT_EQ(user.SeenDialogs()[0].modalCount, 1) << user.SeenDialogs()[0].texts;
    EXPECT_TRUE(Program().boxes.empty());
}

// Tests' starter: the name is handed on as it is and nothing starts; what cannot be opened is told to the user.
TEST_F(ShellOpen, TheStarterGetsTheNameAndNothingStarts) {
    struct Case {
        std::string name;
        std::string starterSays;  // its answer; empty: started
        bool opened;
        const char* told;  // in the launcher's box; nullptr: no box
    };
    const Case cases[] = {
        {Probe(), "", true, nullptr},
        {"C:\\a folder\\a letter.txt", "", true, nullptr},
        {"https://example.org/a b?q=\"x\"", "", true, nullptr},
        {"C:\\Programs\\gone.exe", "no such program", false, "no such program"},
        {"", "", false, "there is nothing to open"},
    };
    std::vector<ProcessRequest> started;
    std::string answer;
    SetProcessStarter([&](const ProcessRequest& request) {
        started.push_back(request);
        return answer;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        started.clear();
        Program().boxes.clear();
        answer = c.starterSays;

        const int result = Open(c.name);

        EXPECT_EQ(result > 32, c.opened) << result;
        const std::vector<ProcessRequest> expected{{c.name, {}, false}};
        EXPECT_EQ(started, c.name.empty() ? std::vector<ProcessRequest>() : expected);
        ASSERT_EQ(Program().boxes.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_NE(Program().boxes[0].find(c.told), std::string::npos) << Program().boxes[0];
            EXPECT_NE(Program().boxes[0].find("\"" + c.name + "\""), std::string::npos) << Program().boxes[0];
        }
    }
    Sleep(500);
    EXPECT_EQ(GetFileAttributesA(Marker().c_str()), INVALID_FILE_ATTRIBUTES) << "the probe ran";
}

}  // namespace
