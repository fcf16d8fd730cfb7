/*
 * Tests what ShellExecuteA does with a name: which process it asks for, what it returns and what
 * the user is told. The fixture makes a bin folder inside a temporary folder the whole PATH, so
 * each test decides which programs can be found by name, and it puts the process-wide settings
 * back afterwards. Two tests swap in a starter that only records requests; the others leave the
 * real one in place and look at the files written or the message boxes shown.
 */
#include "platform/ShellApi.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/TempFolder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void MakeExecutable(const std::string& path, const std::string& content) {
    WriteBytes(path, content);
    chmod(path.c_str(), 0755);
}

class ShellOpen : public ::testing::Test {
protected:
    // The old PATH is copied into a string before setenv replaces it, as the text getenv points to
    // need not survive that.
    ShellOpen() : oldPath_(std::getenv("PATH")), oldDir_(std::filesystem::current_path()) {
        setenv("PATH", (folder.Path() + "/bin").c_str(), 1);
    }
    ~ShellOpen() override {
        // The starter set by a test refers to locals of its body, which are gone by now.
        SetProcessStarter(nullptr);
        setenv("PATH", oldPath_.c_str(), 1);
        // This body runs before folder is destroyed, so the process has left the temporary folder
        // by then.
        std::filesystem::current_path(oldDir_);
    }

    // As on Windows, a result above 32 means success and a lower one is an error code, such as
    // SE_ERR_FNF, which is 2.
    int Open(const std::string& name) { return ShellExecuteA(nullptr, "open", name.c_str(), nullptr, "", 1); }

    TempFolder folder;

private:
    std::string oldPath_;
    std::filesystem::path oldDir_;
};

TEST_F(ShellOpen, EachKindOfNameGoesToItsOpenerAsOneName) {
    const std::string f = folder.Path();
    std::filesystem::create_directories(f + "/a folder");
    WriteBytes(f + "/letter.txt", "text");
    WriteBytes(f + "/-rf.txt", "text");
    WriteBytes(f + "/editor.desktop", "[Desktop Entry]\n");
    MakeExecutable(f + "/run me; now", "#!/bin/sh\n");
    MakeExecutable(f + "/bin/myprog", "#!/bin/sh\n");
    std::filesystem::copy_file(QS_PROBE_PATH, f + "/an ELF program");
    // Documents with the execute bit, as every file on an exFAT or NTFS disk has it.
    MakeExecutable(f + "/report.pdf", "%PDF-1.4\n");
    // Starts with # but not with #!, so the execute bit alone must not make it a program.
    MakeExecutable(f + "/notes", "#not a script\n");
    MakeExecutable(f + "/empty", "");
    // The relative name -rf.txt below is found, and made whole, from here.
    std::filesystem::current_path(f);
    struct Case {
        std::string name;
        ProcessRequest expected;
    };
    // The last field expected is true where an opener is started on the name and false where the
    // name is itself the program.
    const Case cases[] = {
        {f + "/a folder", {"xdg-open", {f + "/a folder"}, true}},
        {f + "/letter.txt", {"xdg-open", {f + "/letter.txt"}, true}},
        {"-rf.txt", {"xdg-open", {f + "/-rf.txt"}, true}},  // never an option: it is made a whole path
        {f + "/editor.desktop", {"gio", {"launch", f + "/editor.desktop"}, true}},
        {f + "/run me; now", {f + "/run me; now", {}, false}},
        {f + "/an ELF program", {f + "/an ELF program", {}, false}},
        {f + "/report.pdf", {"xdg-open", {f + "/report.pdf"}, true}},
        {f + "/notes", {"xdg-open", {f + "/notes"}, true}},
        {f + "/empty", {"xdg-open", {f + "/empty"}, true}},
        {"https://example.org/a b?q=\"x\"", {"xdg-open", {"https://example.org/a b?q=\"x\""}, true}},
        {"mailto:ann@example.org", {"xdg-open", {"mailto:ann@example.org"}, true}},
        {"myprog", {f + "/bin/myprog", {}, false}},
    };
    std::vector<ProcessRequest> started;
    SetProcessStarter([&](const ProcessRequest& request) {
        started.push_back(request);
        return std::string();
    });
    MessageBoxWatcher watcher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        started.clear();
        EXPECT_GT(Open(c.name), 32);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0], c.expected);
    }
    EXPECT_TRUE(watcher.seen.empty());
}

TEST_F(ShellOpen, WhatCannotBeFoundIsToldAndStartsNothing) {
    bool startedAny = false;
    SetProcessStarter([&](const ProcessRequest&) {
        startedAny = true;
        return std::string();
    });
    for (const std::string name : {"", "C:\\Windows\\notepad.exe", "nosuchprogram", "/no/such/file.txt", "c:x"}) {
        SCOPED_TRACE(name);
        // A new watcher for each name, so that the one box counted below belongs to this name.
        MessageBoxWatcher watcher;
        EXPECT_EQ(Open(name), SE_ERR_FNF);
        ASSERT_EQ(watcher.seen.size(), 1u);
        EXPECT_NE(watcher.seen[0].text.find("\"" + name + "\""), std::string::npos);
    }
    EXPECT_FALSE(startedAny);
}

// The real thing: a program whose name a shell would take apart runs as it is, with no arguments.
TEST_F(ShellOpen, AProgramRunsLiterallyWithoutAShell) {
    const std::string program = folder.Path() + "/my \"probe\"; echo $(id) `x` | cat > y &";
    std::filesystem::copy_file(QS_PROBE_PATH, program);
    const std::string out = folder.Path() + "/probe.out";
    setenv("QS_PROBE_OUT", out.c_str(), 1);

    EXPECT_GT(Open(program), 32);

    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(out); }, 20000));
    // One item ended by a null: the program's own path, with no argument after it.
    EXPECT_EQ(ReadBytes(out), program + '\0');
    EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{std::filesystem::path(program).filename(),
                                                                    "probe.out", "probe.out.env", "probe.out.fds"}));
    // Nothing of the launcher's own is left open in it.
    EXPECT_EQ(ReadBytes(out + ".fds"), "0\n1\n2\n");
}

TEST_F(ShellOpen, AnOpenerThatFailsLaterIsToldToo) {
    // The script starts well and fails only by its exit code, so Open has already returned success
    // when the failure is known.
    MakeExecutable(folder.Path() + "/bin/xdg-open", "#!/bin/sh\nexit 4\n");
    WriteBytes(folder.Path() + "/notes.unknown", "?");
    MessageBoxWatcher watcher;

    EXPECT_GT(Open(folder.Path() + "/notes.unknown"), 32);  // it started

    EXPECT_TRUE(QTest::qWaitFor([&] { return !watcher.seen.empty(); }, 20000));
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_NE(watcher.seen[0].text.find("no program could open it"), std::string::npos) << watcher.seen[0].text;
}

TEST_F(ShellOpen, AProgramThatCannotStartIsTold) {
    // The literal is split because E is a hex digit and would be read as part of the escape. The
    // length is 1 + 10 = 11 bytes: the mark of an ELF file with nothing loadable behind it.
    MakeExecutable(folder.Path() + "/broken", std::string("\x7F"
                                                          "ELF broken",
                                                          11));
    MessageBoxWatcher watcher;

    EXPECT_LE(Open(folder.Path() + "/broken"), 32);

    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_NE(watcher.seen[0].text.find("could not be started"), std::string::npos) << watcher.seen[0].text;
}

}  // namespace
