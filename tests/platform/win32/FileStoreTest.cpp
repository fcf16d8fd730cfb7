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
