#include "tests/platform/win32/Win32TestSupport.h"

#include "platform/FileStore.h"
#include "platform/win32/FileOperations.h"

#include <gtest/gtest.h>

#include <sddl.h>

#include <algorithm>
#include <thread>

namespace {

// Sets an environment variable of the process for one scope; null: unset.
class Env {
public:
    Env(const char* name, const char* value) : name_(name) {
        char old[MAX_PATH * 4];
        const DWORD length = GetEnvironmentVariableA(name, old, sizeof old);
        had_ = length > 0 && length < sizeof old;
        if (had_)
            old_.assign(old, length);
        SetEnvironmentVariableA(name, value);
    }
    ~Env() { SetEnvironmentVariableA(name_, had_ ? old_.c_str() : nullptr); }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(HostPath, DriveRootIsTheRoamingApplicationDataFolder) {
    // The system set %APPDATA% from the user's roaming folder when this program started.
    char roaming[MAX_PATH * 4];
    const DWORD length = GetEnvironmentVariableA("APPDATA", roaming, sizeof roaming);
    ASSERT_GT(length, 0u);
    const std::string settings = std::string(roaming, length) + "\\Quickshelf\\";
    struct Case {
        const char* appData;  // null: unset
        const char* path;
        std::string host, earlier;
    };
    const Case cases[] = {
        {roaming, "c:\\qs.cfg", settings + "qs.cfg", "c:\\qs.cfg"},
        {roaming, "C:\\qs.cfg", settings + "qs.cfg", "C:\\qs.cfg"},
        {roaming, "c:\\sub\\x.cfg", settings + "sub\\x.cfg", "c:\\sub\\x.cfg"},
        {roaming, "d:\\qs.cfg", "d:\\qs.cfg", ""},
        {roaming, "c:qs.cfg", "c:qs.cfg", ""},  // relative to drive C's current folder: not the root
        {roaming, "\\\\server\\share\\qs.cfg", "\\\\server\\share\\qs.cfg", ""},
        // Moved elsewhere, by a test or the user.
        {"D:\\Settings", "c:\\qs.cfg", "D:\\Settings\\Quickshelf\\qs.cfg", "c:\\qs.cfg"},
        {"\\\\server\\home", "c:\\qs.cfg", "\\\\server\\home\\Quickshelf\\qs.cfg", "c:\\qs.cfg"},
        // Missing or no whole path: the system's own folder.
        {nullptr, "c:\\qs.cfg", settings + "qs.cfg", "c:\\qs.cfg"},
        {"", "c:\\qs.cfg", settings + "qs.cfg", "c:\\qs.cfg"},
        {"AppData", "c:\\qs.cfg", settings + "qs.cfg", "c:\\qs.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.appData ? c.appData : "(unset)") + " " + c.path);
        Env appData("APPDATA", c.appData);
        EXPECT_EQ(HostPath(c.path), c.host);
        EXPECT_EQ(EarlierHostPath(c.path), c.earlier);
    }
}

// A user or an administrator may point %APPDATA% elsewhere; the settings follow it, and the known folder is the
// fallback when it is unset.
TEST(HostPath, FollowsTheAppDataVariable) {
    std::wstring saved(GetEnvironmentVariableW(L"APPDATA", nullptr, 0), L'\0');
    saved.resize(GetEnvironmentVariableW(L"APPDATA", saved.data(), static_cast<DWORD>(saved.size())));
    ASSERT_FALSE(saved.empty());
    const std::string known = HostPath("c:\\qs.cfg");

    SetEnvironmentVariableW(L"APPDATA", LR"(D:\Roaming elsewhere)");
    EXPECT_EQ(HostPath("c:\\qs.cfg"), "D:\\Roaming elsewhere\\Quickshelf\\qs.cfg");
    SetEnvironmentVariableW(L"APPDATA", nullptr);
    EXPECT_EQ(HostPath("c:\\qs.cfg"), known);

    SetEnvironmentVariableW(L"APPDATA", saved.c_str());
}

// A user name in another script than the ANSI code page's (Cyrillic under 1252, and so on) gives an %APPDATA%
// the code page cannot spell: the settings path is its UTF-8, and the file is saved and read there.
TEST(HostPath, AFolderNamedInAnyScript) {
    std::wstring saved(GetEnvironmentVariableW(L"APPDATA", nullptr, 0), L'\0');
    saved.resize(GetEnvironmentVariableW(L"APPDATA", saved.data(), static_cast<DWORD>(saved.size())));
    const TempFolder root;
    const std::wstring user = L"\u041e\u043b\u044f \u8868 \U0001F4C1";
    const std::string userUtf8 = "\xD0\x9E\xD0\xBB\xD1\x8F \xE8\xA1\xA8 \xF0\x9F\x93\x81";
    std::wstring roaming(root.Path().begin(), root.Path().end());
    roaming += L"\\" + user;
    SetEnvironmentVariableW(L"APPDATA", roaming.c_str());
    const std::string file = HostPath("c:\\qs.cfg");
    EXPECT_EQ(file, root.Path() + "\\" + userUtf8 + "\\Quickshelf\\qs.cfg");
    EXPECT_EQ(ReplaceFileContents(file, "saved"), "");
    EXPECT_NE(GetFileAttributesW((roaming + L"\\Quickshelf\\qs.cfg").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadWholeFile(file).bytes, "saved");
    SetEnvironmentVariableW(L"APPDATA", saved.c_str());
}

DWORD Attributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }

class FileStore : public ::testing::Test {
protected:
    ~FileStore() override { SaveFileOperations() = SystemFileOperations(); }
    std::string Folder() const { return folder.Path() + "\\a\\b"; }
    std::string File() const { return Folder() + "\\qs.cfg"; }
    TempFolder folder;
};

TEST_F(FileStore, ReplaceCreatesFoldersAndKeepsAttributes) {
    ASSERT_EQ(ReplaceFileContents(File(), "first"), "");
    EXPECT_EQ(ReadBytes(File()), "first");

    ASSERT_TRUE(SetFileAttributesA(File().c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_EQ(ReplaceFileContents(File(), "second"), "");
    EXPECT_EQ(ReadBytes(File()), "second");
    EXPECT_TRUE(Attributes(File()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(FolderNames(Folder()), std::vector<std::string>{"qs.cfg"});
}

// A file made private (its own access rights, none from its folder) stays private.
TEST_F(FileStore, ReplaceKeepsTheAccessRights) {
    WriteBytes(File(), "old");
    PSECURITY_DESCRIPTOR own = nullptr;
    ASSERT_TRUE(
        ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;FA;;;WD)", SDDL_REVISION_1, &own, nullptr));
    ASSERT_TRUE(SetFileSecurityA(File().c_str(), DACL_SECURITY_INFORMATION, own));
    LocalFree(own);
    const auto isProtected = [](const std::string& path) {
        char descriptor[4096];
        DWORD size = 0;
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        return GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor, sizeof descriptor, &size) &&
               GetSecurityDescriptorControl(descriptor, &control, &revision) && (control & SE_DACL_PROTECTED);
    };
    if (!isProtected(File()))
        GTEST_SKIP() << "this file system keeps no access rights of a file's own";

    ASSERT_EQ(ReplaceFileContents(File(), "new"), "");

    EXPECT_EQ(ReadBytes(File()), "new");
    EXPECT_TRUE(isProtected(File()));
}

TEST_F(FileStore, ReplaceOverAFolderThatIsAFileFails) {
    WriteBytes(folder.Path() + "\\a", "not a folder");
    const std::string reason = ReplaceFileContents(File(), "x");
    EXPECT_NE(reason.find("is not a folder"), std::string::npos) << reason;
    EXPECT_EQ(ReadBytes(folder.Path() + "\\a"), "not a folder");
}

// Each operation of a save fails in turn: the old file stays, nothing else is left, the system's reason is told.
TEST_F(FileStore, EveryFailingStepLeavesTheOldFile) {
    static int failAt;
    static int calls;
    struct Case {
        const char* step;
        void (*breakIt)(FileOperations&);
        DWORD error;  // 0: no error of the system's
        const char* reason;
    };
    // Bytes written in pieces of 3 so that "the third write" is a real step.
    static auto inPieces = [](HANDLE file, const void* data, DWORD size, DWORD* written) -> BOOL {
        if (++calls == failAt) {
            SetLastError(ERROR_DISK_FULL);
            return FALSE;
        }
        return WriteFile(file, data, std::min<DWORD>(size, 3), written, nullptr);
    };
    const Case cases[] = {
        {"create",
         [](FileOperations& o) {
             o.create = [](const wchar_t*, DWORD, DWORD, DWORD, DWORD) {
                 SetLastError(ERROR_WRITE_PROTECT);
                 return INVALID_HANDLE_VALUE;
             };
         },
         ERROR_WRITE_PROTECT, "cannot create a file in"},
        {"first write", [](FileOperations& o) { failAt = 1, o.write = inPieces; }, ERROR_DISK_FULL, "writing failed"},
        {"third write", [](FileOperations& o) { failAt = 3, o.write = inPieces; }, ERROR_DISK_FULL, "writing failed"},
        {"write of nothing",
         [](FileOperations& o) {
             o.write = [](HANDLE, const void*, DWORD, DWORD* written) -> BOOL { return *written = 0, TRUE; };
         },
         0, "nothing was written"},
        {"flush", [](FileOperations& o) { o.flush = [](HANDLE) -> BOOL { return SetLastError(ERROR_CRC), FALSE; }; },
         ERROR_CRC, "writing to the disk failed"},
        {"close",
         [](FileOperations& o) {
             o.close = [](HANDLE file) -> BOOL {
                 return CloseHandle(file), SetLastError(ERROR_HANDLE_DISK_FULL), FALSE;
             };
         },
         ERROR_HANDLE_DISK_FULL, "closing the file failed"},
        {"move",
         [](FileOperations& o) {
             o.move = [](const wchar_t*, const wchar_t*, DWORD) -> BOOL {
                 return SetLastError(ERROR_NOT_SAME_DEVICE), FALSE;
             };
         },
         ERROR_NOT_SAME_DEVICE, "cannot replace the file"},
    };
    const std::string old = "the old settings";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        calls = 0;
        WriteBytes(File(), old);
        c.breakIt(SaveFileOperations());

        const std::string reason = ReplaceFileContents(File(), "the new settings, longer than the old ones");

        SaveFileOperations() = SystemFileOperations();
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        if (c.error) {
            EXPECT_NE(reason.find(SystemText(c.error)), std::string::npos) << reason;
        }
        EXPECT_EQ(ReadBytes(File()), old);
        EXPECT_EQ(FolderNames(Folder()), std::vector<std::string>{"qs.cfg"});
    }
}

// Another program changed the file while the launcher was saving: its file stays, the launcher's goes. The
// question comes last, when the new file is whole beside the old one.
TEST_F(FileStore, ASaveGivesWayToAChangeMadeMeanwhile) {
    struct Case {
        const char* meanwhile;
        const char* before;  // null: no file yet
        const char* theirs;  // what the other program writes meanwhile; null: nothing
        bool unchanged;
        std::string reason, after;
    };
    const Case cases[] = {
        {"nothing", "ours", nullptr, true, "", "the new settings"},
        {"the file replaced", "ours", "theirs", false, kChangedMeanwhile, "theirs"},
        {"the file made", nullptr, "theirs", false, kChangedMeanwhile, "theirs"},
        {"the file removed", "ours", "", false, kChangedMeanwhile, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        DeleteFileA(File().c_str());
        if (c.before)
            WriteBytes(File(), c.before);
        int asked = 0;
        std::vector<std::string> namesWhenAsked;
        std::string oldWhenAsked, newWhenAsked;
        const std::string reason = ReplaceFileContents(File(), "the new settings", [&] {
            ++asked;
            namesWhenAsked = FolderNames(Folder());
            oldWhenAsked = ReadBytes(File());
            newWhenAsked = ReadBytes(Folder() + "\\" + namesWhenAsked.back());
            if (c.theirs && *c.theirs)
                WriteBytes(File(), c.theirs);
            else if (c.theirs)
                DeleteFileA(File().c_str());
            return c.unchanged;
        });
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(asked, 1);
        // Asked when the new file was whole and had not yet replaced the old one.
        ASSERT_EQ(namesWhenAsked.size(), c.before ? 2u : 1u);
        const std::string temporary = Folder() + "\\" + namesWhenAsked.back();
        EXPECT_EQ(oldWhenAsked, c.before ? c.before : "");
        EXPECT_EQ(newWhenAsked, "the new settings");
        EXPECT_EQ(ReadBytes(File()), c.after);
        EXPECT_EQ(FolderNames(Folder()).size(), c.after.empty() && c.theirs ? 0u : 1u) << "a file was left";
        EXPECT_EQ(GetFileAttributesA(temporary.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

// Another program that has the file open for a moment (a reader, a virus scanner) only delays the save; one
// that keeps it open makes it fail after a while, the old file as it was.
TEST_F(FileStore, ASaveWaitsAMomentForAnotherProgramToCloseTheFile) {
    struct Case {
        int openFor;  // milliseconds; -1: all along
        std::string reason, after;
    };
    for (const Case& c : {Case{300, "", "new"}, Case{-1, "cannot replace the file", "old"}}) {
        SCOPED_TRACE(c.openFor);
        WriteBytes(File(), "old");
        const HANDLE reader =
            CreateFileA(File().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        std::thread closer([&] {
            if (c.openFor >= 0) {
                Sleep(static_cast<DWORD>(c.openFor));
                CloseHandle(reader);
            }
        });
        const std::string reason = ReplaceFileContents(File(), "new");
        closer.join();
        if (c.openFor < 0)
            CloseHandle(reader);
        if (c.reason.empty())
            EXPECT_EQ(reason, "");
        else
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(ReadBytes(File()), c.after);
        EXPECT_EQ(FolderNames(Folder()), std::vector<std::string>{"qs.cfg"});
    }
}

// The user made the file read-only to keep it as it is.
TEST_F(FileStore, AReadOnlyFileIsRefused) {
    WriteBytes(File(), "frozen layout");
    ASSERT_TRUE(SetFileAttributesA(File().c_str(), FILE_ATTRIBUTE_READONLY));

    const std::string reason = ReplaceFileContents(File(), "a change");

    EXPECT_NE(reason.find(File()), std::string::npos) << reason;
    EXPECT_NE(reason.find("read-only"), std::string::npos) << reason;
    EXPECT_EQ(ReadBytes(File()), "frozen layout");
    EXPECT_TRUE(Attributes(File()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(FolderNames(Folder()), std::vector<std::string>{"qs.cfg"});
}

// The crash-safe replace gives the settings file a new file: another hard link keeps the old contents.
TEST_F(FileStore, AHardLinkKeepsTheOldContents) {
    WriteBytes(File(), "old");
    const std::string other = folder.Path() + "\\other-name";
    ASSERT_TRUE(CreateHardLinkA(other.c_str(), File().c_str(), nullptr)) << SystemText(GetLastError());

    ASSERT_EQ(ReplaceFileContents(File(), "new"), "");

    EXPECT_EQ(ReadBytes(File()), "new");
    EXPECT_EQ(ReadBytes(other), "old");
}

// A settings file kept elsewhere through a symbolic link stays linked: the target gets the new contents, in
// its own folder. A link to nothing is refused rather than replaced by a file.
TEST_F(FileStore, ASymbolicLinkIsWrittenThrough) {
    const std::string target = folder.Path() + "\\dotfiles\\qs.cfg";
    WriteBytes(target, "old");
    std::filesystem::create_directories(Folder());
    constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE, Windows 10 and later
    if (!CreateSymbolicLinkA(File().c_str(), target.c_str(), kUnprivileged) &&
        !CreateSymbolicLinkA(File().c_str(), target.c_str(), 0))
        GTEST_SKIP() << "no symbolic link can be made here: " << SystemText(GetLastError());
    if (Attributes(File()) == INVALID_FILE_ATTRIBUTES || !(Attributes(File()) & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "the system says it made the link, but there is none";

    ASSERT_EQ(ReplaceFileContents(File(), "new"), "");

    EXPECT_TRUE(Attributes(File()) & FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(FolderNames(folder.Path() + "\\dotfiles"), std::vector<std::string>{"qs.cfg"});

    ASSERT_TRUE(DeleteFileA(target.c_str()));
    const std::string reason = ReplaceFileContents(File(), "x");
    EXPECT_NE(reason.find("leads nowhere"), std::string::npos) << reason;
    EXPECT_TRUE(Attributes(File()) & FILE_ATTRIBUTE_REPARSE_POINT);
}

// What a killed save left goes once it is a minute old; nothing else does.
TEST_F(FileStore, LeftoversOfKilledSavesGoAfterAMinute) {
    const std::string f = Folder() + "\\";
    struct Case {
        std::string name;
        int age;  // seconds
        bool goes;
    };
    const Case cases[] = {
        {"qs.cfg.tmp-4242-7", 120, true},      {"qs.cfg.tmp-1-1", 3600 * 24, true},
        {"QS.CFG.tmp-4242-9", 120, true},      {"qs.cfg.tmp-4242-8", 10, false},
        {"qs.cfg.tmp-4242-", 120, false},      {"qs.cfg.tmp-42x-1", 120, false},
        {"qs.cfg.tmp-4242-7.txt", 120, false}, {"qs.cfg.damaged", 120, false},
        {"other.cfg.tmp-4242-7", 120, false},  {"qs.cfg", 120, false},
        {"xqs.cfg.tmp-1-1", 120, false},
    };
    for (const Case& c : cases) {
        WriteBytes(f + c.name, "x");
        Age(f + c.name, c.age);
    }
    std::filesystem::create_directories(f + "qs.cfg.tmp-5-5");  // a folder is never the launcher's
    Age(f + "qs.cfg.tmp-5-5", 120);

    RemoveLeftoverTemporaryFiles(File());

    for (const Case& c : cases)
        EXPECT_EQ(Attributes(f + c.name) != INVALID_FILE_ATTRIBUTES, !c.goes) << c.name;
    EXPECT_TRUE(Attributes(f + "qs.cfg.tmp-5-5") & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(FileStore, ReadTellsMissingFromUnreadable) {
    EXPECT_FALSE(ReadWholeFile(File()).exists);
    EXPECT_FALSE(ReadWholeFile(folder.Path() + "\\no folder\\qs.cfg").exists);
    WriteBytes(File(), std::string("\0\1\2\r\n", 5));
    const FileRead read = ReadWholeFile(File());
    EXPECT_TRUE(read.exists);
    EXPECT_EQ(read.bytes, std::string("\0\1\2\r\n", 5));
    EXPECT_EQ(read.error, "");
    const FileRead folderRead = ReadWholeFile(folder.Path());
    EXPECT_TRUE(folderRead.exists);
    EXPECT_FALSE(folderRead.error.empty());
}

TEST_F(FileStore, KeepCopyReplacesAnOlderCopy) {
    const std::string copy = File() + ".damaged";
    EXPECT_EQ(KeepCopy(File(), copy), "");  // nothing to keep
    EXPECT_EQ(Attributes(copy), INVALID_FILE_ATTRIBUTES);

    WriteBytes(File(), "damaged");
    WriteBytes(copy, "an older copy");
    EXPECT_EQ(KeepCopy(File(), copy), "");
    EXPECT_EQ(ReadBytes(copy), "damaged");
    EXPECT_EQ(ReadBytes(File()), "damaged");
}

// Paths longer than MAX_PATH: the whole round of a save (folders made, file replaced, leftovers removed,
// a copy kept) works there as anywhere.
TEST_F(FileStore, PathsLongerThanMaxPath) {
    std::string deep = folder.Path();
    while (deep.size() < 300)
        deep += "\\a folder with a rather long name";
    const std::string file = deep + "\\qs.cfg";
    ASSERT_GT(file.size(), 259u);

    ASSERT_EQ(ReplaceFileContents(file, "first"), "");
    ASSERT_EQ(ReplaceFileContents(file, "second"), "");
    EXPECT_EQ(ReadWholeFile(file).bytes, "second");

    const HANDLE leftover = CreateFileW(Extended(file + ".tmp-7-7").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(leftover, INVALID_HANDLE_VALUE);
    CloseHandle(leftover);
    Age(file + ".tmp-7-7", 120);
    RemoveLeftoverTemporaryFiles(file);
    EXPECT_EQ(GetFileAttributesW(Extended(file + ".tmp-7-7").c_str()), INVALID_FILE_ATTRIBUTES);

    ASSERT_EQ(KeepCopy(file, file + ".damaged"), "");
    EXPECT_EQ(ReadWholeFile(file + ".damaged").bytes, "second");
    WIN32_FIND_DATAW entry;
    const HANDLE found = FindFirstFileW(Extended(deep + "\\*").c_str(), &entry);
    ASSERT_NE(found, INVALID_HANDLE_VALUE);
    std::set<std::wstring> names;
    do
        names.insert(entry.cFileName);
    while (FindNextFileW(found, &entry));
    FindClose(found);
    EXPECT_EQ(names, (std::set<std::wstring>{L".", L"..", L"qs.cfg", L"qs.cfg.damaged"}));
}

}  // namespace
