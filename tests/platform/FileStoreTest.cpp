// The settings save as both backends make it: a failing step, a read-only file, a hard link, the leftovers of a
// killed save, reading, and the copy kept of a damaged file. What each system makes differently (paths, rights,
// links, waiting for other programs) is in qt/FileStoreTest.cpp and win32/FileStoreTest.cpp.

#include "tests/platform/FileStoreSystem.h"

#include "platform/FileStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class SettingsSave : public ::testing::Test {
protected:
    ~SettingsSave() override { RestoreSaveFileOperations(); }
    std::string In(const std::string& folder, const std::string& name) const { return folder + kSeparator + name; }
    std::string Folder() const { return In(In(folder.Path(), "a"), "b"); }
    std::string File() const { return In(Folder(), "qs.cfg"); }
    TempFolder folder;
};

TEST_F(SettingsSave, ReplaceOverAFolderThatIsAFileFails) {
    WriteBytes(In(folder.Path(), "a"), "not a folder");
    const std::string reason = ReplaceFileContents(File(), "x");
    EXPECT_NE(reason.find("is not a folder"), std::string::npos) << reason;
    EXPECT_EQ(ReadBytes(In(folder.Path(), "a")), "not a folder");
}

// Each operation of a save fails in turn: the old file stays, nothing else is left, the reason is told.
TEST_F(SettingsSave, EveryFailingStepLeavesTheOldFile) {
    const std::string old = "the old settings";
    for (const FailingStep& step : FailingSteps()) {
        SCOPED_TRACE(step.step);
        WriteBytes(File(), old);
        step.breakIt();

        const std::string reason = ReplaceFileContents(File(), "the new settings, longer than the old ones");

        RestoreSaveFileOperations();
        for (const std::string& text : step.texts)
            EXPECT_NE(reason.find(text), std::string::npos) << reason;
        EXPECT_EQ(ReadBytes(File()), old);
        EXPECT_EQ(FolderNames(Folder()), std::vector<std::string>{"qs.cfg"});
    }
}

// The user made the file read-only to keep it as it is. Linux runs it again as an ordinary user, since root may
// write any file.
TEST_F(SettingsSave, AReadOnlyFileIsRefused) {
    WriteBytes(File(), "frozen layout");
    if (!MakeReadOnly(File()))
        GTEST_SKIP() << "this user may write a read-only file";

    const std::string reason = ReplaceFileContents(File(), "a change");

    EXPECT_NE(reason.find(File()), std::string::npos) << reason;
    EXPECT_NE(reason.find(ReadOnlyReason()), std::string::npos) << reason;
    EXPECT_EQ(ReadBytes(File()), "frozen layout");
    EXPECT_TRUE(IsReadOnly(File()));
    EXPECT_EQ(FolderNames(Folder()), std::vector<std::string>{"qs.cfg"});
}

// The crash-safe replace gives the settings file a new file: another hard link keeps the old contents.
TEST_F(SettingsSave, AHardLinkKeepsTheOldContents) {
    WriteBytes(File(), "old");
    const std::string other = In(folder.Path(), "other-name");
    ASSERT_TRUE(MakeHardLink(File(), other));

    ASSERT_EQ(ReplaceFileContents(File(), "new"), "");

    EXPECT_EQ(ReadBytes(File()), "new");
    EXPECT_EQ(ReadBytes(other), "old");
}

// What a killed save left goes once it is a minute old; nothing else does.
TEST_F(SettingsSave, LeftoversOfKilledSavesGoAfterAMinute) {
    struct Case {
        std::string name;
        int age;  // seconds
        bool goes;
    };
    const Case cases[] = {
        {"qs.cfg.tmp-4242-7", 120, true},
        {"qs.cfg.tmp-1-1", 3600 * 24, true},
        {"QS.CFG.tmp-4242-9", 120, kNamesIgnoreCase},  // the same name where names ignore case
        {"qs.cfg.tmp-4242-8", 10, false},
        {"qs.cfg.tmp-4242-", 120, false},
        {"qs.cfg.tmp-42x-1", 120, false},
        {"qs.cfg.tmp-4242-7.txt", 120, false},
        {"qs.cfg.damaged", 120, false},
        {"other.cfg.tmp-4242-7", 120, false},
        {"qs.cfg", 120, false},
        {"xqs.cfg.tmp-1-1", 120, false},
    };
    for (const Case& c : cases) {
        WriteBytes(In(Folder(), c.name), "x");
        MakeOld(In(Folder(), c.name), c.age);
    }
    // Neither a folder nor a link is ever the launcher's.
    const std::string aFolder = In(Folder(), "qs.cfg.tmp-5-5"), aLink = In(Folder(), "qs.cfg.tmp-6-6");
    std::filesystem::create_directories(aFolder);
    MakeOld(aFolder, 120);
    const bool linked = MakeSymbolicLink(aLink, "qs.cfg");
    if (linked)
        MakeOld(aLink, 120);

    RemoveLeftoverTemporaryFiles(File());

    for (const Case& c : cases)
        EXPECT_EQ(Exists(In(Folder(), c.name)), !c.goes) << c.name;
    EXPECT_TRUE(IsFolder(aFolder));
    if (linked) {
        EXPECT_TRUE(IsSymbolicLink(aLink));
    }
}

TEST_F(SettingsSave, ReadTellsMissingFromUnreadable) {
    EXPECT_FALSE(ReadWholeFile(File()).exists);
    EXPECT_FALSE(ReadWholeFile(In(In(folder.Path(), "no folder"), "qs.cfg")).exists);
    WriteBytes(File(), std::string("\0\1\2\r\n", 5));
    const FileRead read = ReadWholeFile(File());
    EXPECT_TRUE(read.exists);
    EXPECT_EQ(read.bytes, std::string("\0\1\2\r\n", 5));
    EXPECT_EQ(read.error, "");
    const FileRead folderRead = ReadWholeFile(folder.Path());
    EXPECT_TRUE(folderRead.exists);
    EXPECT_FALSE(folderRead.error.empty());
}

TEST_F(SettingsSave, KeepCopyReplacesAnOlderCopy) {
    const std::string copy = File() + ".damaged";
    EXPECT_EQ(KeepCopy(File(), copy), "");  // nothing to keep
    EXPECT_FALSE(Exists(copy));

    WriteBytes(File(), "damaged");
    WriteBytes(copy, "an older copy");
    EXPECT_EQ(KeepCopy(File(), copy), "");
    EXPECT_EQ(ReadBytes(copy), "damaged");
    EXPECT_EQ(ReadBytes(File()), "damaged");
}

}  // namespace
