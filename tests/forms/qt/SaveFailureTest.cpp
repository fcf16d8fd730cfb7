// Saves that fail inside the Linux backend's file operations (made to fail one by one) leave the old file and
// tell the user why, in the system's words.

#include "tests/forms/LauncherTest.h"
#include "tests/support/SettingsBytes.h"

#include "platform/qt/FileOperations.h"

#include <cerrno>
#include <unistd.h>

namespace {

// Replaces one entry of the shared table behind SaveFileOperations with a function that sets errno
// and returns -1, saves through the window, then compares the file, its folder and the message
// box. Each case writes the reference bytes and starts the launcher again, and ends with a save on
// the system's operations. The destructor restores the table as well, so an ASSERT that leaves
// early cannot pass a broken one to later tests.
class SaveFailure : public LauncherTest {
protected:
    ~SaveFailure() override { SaveFileOperations() = SystemFileOperations(); }
};

TEST_F(SaveFailure, AFailedSaveLeavesTheOldFileAndTellsTheUser) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can capture nothing.
        void (*breakIt)(FileOperations&);
        const char* reason;
    };
    const Case cases[] = {
        {"a folder that cannot be written",
         [](FileOperations& ops) {
             ops.open = [](const char*, int, mode_t) {
                 errno = EACCES;
                 return -1;
             };
         },
         "Permission denied"},
        {"a disk that fills up part way",
         [](FileOperations& ops) {
             ops.write = [](int fd, const void* data, size_t size) -> ssize_t {
                 // Larger writes are cut short, not refused: a caller with 250 bytes that carries
                 // on after each short write gets 100, then 100, and fails on the last 50.
                 if (size > 100)
                     return ::write(fd, data, 100);
                 errno = ENOSPC;
                 return -1;
             };
         },
         "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(SettingsFile(), ReferenceBytes());
        TMainForm1& window = Start();
        window.AddPage("Unsaved");
        window.pages.at("Main")->slots[1].file = "/unsaved";
        // Broken only after Start and the edits, so the fault meets the save alone.
        c.breakIt(SaveFileOperations());
        seam::BoxWatcher boxes;

        window.SaveSettings("c:\\qs.cfg");

        SaveFileOperations() = SystemFileOperations();
        EXPECT_EQ(ReadBytes(SettingsFile()), ReferenceBytes());
        EXPECT_EQ(FolderNames(SettingsFolder()), std::vector<std::string>{"qs.cfg"});
        ASSERT_EQ(boxes.Seen().size(), 1u);
        const seam::BoxSeen& told = boxes.Seen()[0];
        EXPECT_EQ(told.caption, "Quickshelf");
        EXPECT_EQ(told.icon, MB_ICONERROR);
        EXPECT_EQ(told.buttons, MB_OK);
        EXPECT_NE(told.text.find(SettingsFile()), std::string::npos);
        EXPECT_NE(told.text.find(c.reason), std::string::npos);
        // The change lives on in the launcher, and the next save that works writes it.
        EXPECT_EQ(window.pages.at("Main")->slots[1].file, "/unsaved");
        window.SaveSettings("c:\\qs.cfg");
        EXPECT_EQ(ReadBytes(SettingsFile()), PagesInMemory());
    }
}

}  // namespace
