// One launcher a desktop session: later starts hand over to it and end; a launcher that was killed blocks no
// later start; one that holds the session but does not answer is told of, not waited on for ever.

#include "tests/platform/win32/ChildProcess.h"
#include "tests/platform/win32/Win32TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;

// The lines a start noted (see SessionChild.cpp).
std::vector<std::string> Notes(const std::string& file) {
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

long Count(const std::string& file, const std::string& line) {
    const std::vector<std::string> lines = Notes(file);
    return std::count(lines.begin(), lines.end(), line);
}

// Waits for a line to be noted `times` times; starting a program under Wine on a busy machine takes seconds.
bool WaitForNote(const std::string& file, const std::string& line, long times = 1) {
    for (const auto end = Clock::now() + std::chrono::seconds(20); Clock::now() < end; Sleep(20))
        if (Count(file, line) >= times)
            return true;
    return false;
}

class Session : public ::testing::Test {
protected:
    std::string NotesOf(const std::string& name) const { return folder.Path() + "\\" + name + ".txt"; }
    std::unique_ptr<ChildProcess> Start(const std::string& name, const std::string& how = "") const {
        auto start = std::make_unique<ChildProcess>("win32_session_child.exe", "\"" + NotesOf(name) + "\" " + how);
        EXPECT_TRUE(start->Started()) << SystemText(GetLastError());
        return start;
    }
    TempFolder folder;
};

TEST_F(Session, LaterStartsHandOverToTheLauncherAndEnd) {
    const auto first = Start("first");
    ASSERT_TRUE(WaitForNote(NotesOf("first"), "launcher"));
    for (int later = 1; later <= 2; ++later) {
        SCOPED_TRACE("later start " + std::to_string(later));
        const std::string name = "later" + std::to_string(later);
        const auto start = Start(name);
        EXPECT_EQ(start->Wait(30'000), 0u);
        EXPECT_EQ(Notes(NotesOf(name)), std::vector<std::string>{"handed over"});
        EXPECT_TRUE(WaitForNote(NotesOf("first"), "summoned", later));
    }
    EXPECT_FALSE(first->Wait(0)) << "the launcher ended";
    EXPECT_EQ(Notes(NotesOf("first")), (std::vector<std::string>{"launcher", "summoned", "summoned"}));
}

// Clicked twice in a row, say: exactly one of the starts becomes the launcher, and each other one summons it.
TEST_F(Session, StartsAtOnceMakeOneLauncher) {
    constexpr int kStarts = 4;
    std::vector<std::unique_ptr<ChildProcess>> starts;
    for (int i = 0; i < kStarts; ++i)
        starts.push_back(Start("start" + std::to_string(i)));
    // The launcher is the one that says so; each other one ends.
    std::string launcher;
    for (const auto end = Clock::now() + std::chrono::seconds(20); launcher.empty() && Clock::now() < end; Sleep(20))
        for (int i = 0; i < kStarts; ++i)
            if (Count(NotesOf("start" + std::to_string(i)), "launcher") > 0)
                launcher = NotesOf("start" + std::to_string(i));
    int launchers = 0, handedOver = 0;
    for (int i = 0; i < kStarts; ++i) {
        const std::string notes = NotesOf("start" + std::to_string(i));
        if (notes == launcher) {
            EXPECT_FALSE(starts[i]->Wait(0)) << "the launcher ended";
            EXPECT_EQ(Notes(notes).at(0), "launcher");
            ++launchers;
        } else if (const auto status = starts[i]->Wait(30'000)) {
            EXPECT_EQ(*status, 0u) << "start " << i;
            EXPECT_EQ(Notes(notes), std::vector<std::string>{"handed over"}) << "start " << i;
            ++handedOver;
        }
    }
    ASSERT_EQ(launchers, 1);
    EXPECT_EQ(handedOver, kStarts - 1);
    EXPECT_TRUE(WaitForNote(launcher, "summoned", handedOver));
}

// Nothing of a launcher ended by force stays behind to stop the next start from becoming the launcher.
TEST_F(Session, AKilledLauncherBlocksNoLaterStart) {
    auto first = Start("first");
    ASSERT_TRUE(WaitForNote(NotesOf("first"), "launcher"));
    first->Kill();
    const auto next = Start("next");
    ASSERT_TRUE(WaitForNote(NotesOf("next"), "launcher")) << "notes: " << ReadBytes(NotesOf("next"));
    EXPECT_FALSE(next->Wait(0)) << "the new launcher ended";
    // And it is the session's launcher now.
    const auto later = Start("later");
    EXPECT_EQ(later->Wait(30'000), 0u);
    EXPECT_TRUE(WaitForNote(NotesOf("next"), "summoned"));
}

// A launcher that hangs is not waited for longer than a person would wait; the later start says why it ends.
TEST_F(Session, ALauncherThatDoesNotAnswerIsToldOf) {
    const auto deaf = Start("deaf", "deaf");
    ASSERT_TRUE(WaitForNote(NotesOf("deaf"), "launcher"));
    const auto started = Clock::now();
    const auto later = Start("later");
    EXPECT_EQ(later->Wait(60'000), 3u);
    const auto waited = Clock::now() - started;
    const std::vector<std::string> notes = Notes(NotesOf("later"));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("does not answer"), std::string::npos) << notes[0];
    EXPECT_GE(waited, std::chrono::seconds(4)) << "it did not wait for the launcher to answer";
}

}  // namespace
