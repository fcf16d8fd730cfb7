#include "platform/win32/Win32.h"

// The seam has steps of these names, which the system's headers turn into their ANSI forms.
#undef ChooseColor
#undef ChooseFont

#include "tests/forms/Dropping.h"
#include "tests/forms/LauncherTest.h"

#include "model/SettingsFile.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/Text.h"

#include <shlobj.h>  // DROPFILES

#include <cstdlib>
#include <cwchar>

// The shell hands a window that accepts files every drop of local files as WM_DROPFILES, a copy, wherever it
// falls and whatever the source offered; it sends nothing for addresses.
DropAnswers SystemDropAnswers() {
    using namespace seam;
    return {deCopy, deNone, deCopy, deCopy, deCopy};
}

// ---- names in every script, whatever the system's ANSI code page (run under several: tests/windows)

namespace {

std::wstring Wide(const std::string& utf8) { return WideOf(utf8).value(); }

void WriteFileW(const std::wstring& path, const std::string& bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// A batch file that writes `mark` into `marker` when it runs: which file a click opened.
void WriteMarkingBatch(const std::wstring& batch, const std::string& marker, const std::string& mark) {
    WriteFileW(batch, "@echo off\r\necho " + mark + ">\"" + marker + "\"\r\n");
}

class Names : public LauncherTest {
protected:
    // Run under another code page (tests/support/win32/code-page.sh), the test checks that it really is that one.
    Names() {
        if (const char* codePage = std::getenv("QS_ANSI_CODE_PAGE")) {
            EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(codePage)));
        }
    }

    // Slot 4, ExecBtn5.
    static constexpr TPoint kButton{20, 160};
    static seam::Drag Files(std::vector<std::string> paths) { return {std::move(paths), {}, seam::deCopy, seam::deCopy}; }

    // Opens the button's file for real and waits for the marker the batch file writes.
    // The drop as the system delivers it, name by name as given, whole UTF-16 or not.
    void SendDrop(const std::wstring& name) {
        const size_t bytes = sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t);
        const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
        auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
        files->pFiles = sizeof(DROPFILES);
        files->pt = {kButton.x, kButton.y};
        files->fWide = TRUE;
        std::wmemcpy(reinterpret_cast<wchar_t*>(files + 1), name.data(), name.size());
        GlobalUnlock(memory);
        SendMessageW(WindowOf(form.get()), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    }

    std::string ClickAndReadMarker(const std::string& marker) {
        SetProcessStarter(nullptr);
        seam::Click(*form->ExecBtn5, mbLeft, {20, 20});
        std::string mark;
        // Read once the batch file has written its line whole.
        seam::WaitUntil([&] { return (mark = ReadBytes(marker)).ends_with('\n'); }, 20000);
        return mark;
    }
};

// Each name is dropped, shown, saved and opened as itself: the caption is the name without its extension, the
// settings file holds the name's UTF-8 (the bytes the Linux build stores for it), and a click runs exactly that
// file, never one whose name looks alike in the ANSI code page (Lodz.bat and Lódz.bat lie beside Łódź.bat,
// Mull.bat beside Müll.bat). 表's second byte in code page 932 is a backslash: the caption is cut at real separators only.
TEST_F(Names, EveryScriptIsBoundShownSavedAndOpenedWhole) {
    StartShown();
    struct Case {
        const char* label;
        std::string name;       // UTF-8
        std::vector<std::string> lookAlikes;  // what a best-fit conversion makes of it in some code page: traps
    };
    const Case cases[] = {
        {"ASCII", "report", {}},
        {"Latin-1", "M\xC3\xBCll", {"Mull"}},
        {"Latin Extended", "\xC5\x81\xC3\xB3\x64\xC5\xBA", {"Lodz", "L\xC3\xB3" "dz"}},
        {"Cyrillic", "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82", {}},
        {"Japanese, 0x5C trail byte in 932", "\xE8\xA1\xA8", {}},
        {"emoji", "\xF0\x9F\x93\x81", {}},
    };
    const std::string marker = InTestFolder({"marker.txt"});
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + ", ANSI code page " + std::to_string(GetACP()));
        const std::string folder = InTestFolder({"case" + std::to_string(++index)});
        CreateDirectoryW(Wide(folder).c_str(), nullptr);
        const std::string path = folder + "\\" + c.name + ".bat";
        WriteMarkingBatch(Wide(path), marker, "right" + std::to_string(index));
        for (const std::string& lookAlike : c.lookAlikes)
            WriteMarkingBatch(Wide(folder + "\\" + lookAlike + ".bat"), marker, "look-alike " + lookAlike);
        DeleteFileW(Wide(marker).c_str());

        EXPECT_EQ(seam::DropOn(*form, kButton, Files({path})), seam::deCopy);
        EXPECT_EQ(form->currentPage->slots[4].file, path);
        EXPECT_EQ(form->ExecBtn5->Caption(), c.name);
        const SettingsRead saved = DecodeSettings(ReadBytes(SettingsFile()));
        ASSERT_FALSE(saved.pages.empty());
        EXPECT_EQ(saved.pages[0].page->slots[4].file, path);
        EXPECT_EQ(saved.pages[0].page->slots[4].description, c.name);

        seam::BoxWatcher boxes;
        EXPECT_EQ(ClickAndReadMarker(marker), "right" + std::to_string(index) + "\r\n");
        EXPECT_TRUE(boxes.Seen().empty()) << boxes.Seen().front().text;
    }
}

// Windows keeps names that are not whole UTF-16 (a lone half of a surrogate pair). Such a name cannot be held as
// UTF-8: the drop binds nothing, and the user is told why in a box of the launcher's own.
TEST_F(Names, ANameThatIsNotWholeUnicodeIsRefusedWithABox) {
    StartShown();
    const std::wstring broken = Wide(InTestFolder({"bad"})) + L"\xD800" + L".bat";
    // No file is made: Wine cannot put such a name on a Linux file system; the drop holds the name all the same.
    const std::string before = form->currentPage->slots[4].file;

    seam::BoxWatcher boxes;
    SendDrop(broken);
    ASSERT_TRUE(seam::WaitUntil([&] { return !boxes.Seen().empty(); }, 5000));
    EXPECT_EQ(boxes.Seen().front().caption, "Quickshelf");
    EXPECT_NE(boxes.Seen().front().text.find("cannot be bound"), std::string::npos) << boxes.Seen().front().text;
    EXPECT_NE(boxes.Seen().front().text.find("bad\xEF\xBF\xBD.bat"), std::string::npos) << boxes.Seen().front().text;
    EXPECT_EQ(boxes.Seen().front().icon, MB_ICONHAND);
    EXPECT_EQ(form->currentPage->slots[4].file, before);
    EXPECT_EQ(form->ExecBtn5->Caption(), form->currentPage->slots[4].description);
}

// The shell takes no path of 260 characters or more: a click still opens the file, by its short form.
// Disabled until understood: under Wine the shell takes the short form and reports success, but the batch file's
// interpreter then says "File not found." in this test program, while in a small program of its own the same
// steps run the file.
TEST_F(Names, DISABLED_APathLongerThanTheShellTakesIsOpened) {
    StartShown();
    std::wstring folder = Wide(config.Path());
    for (int i = 0; i < 3; ++i) {
        folder += L"\\" + std::wstring(80, static_cast<wchar_t>(L'a' + i));
        CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr);
    }
    const std::string path = ShownUtf8(folder) + "\\" + std::string(20, 'z') + " \xD0\x9E\xD1\x82.bat";
    ASSERT_GT(path.size(), 300u);
    const std::string marker = InTestFolder({"marker.txt"});
    WriteMarkingBatch(L"\\\\?\\" + Wide(path), marker, "long");

    EXPECT_EQ(seam::DropOn(*form, kButton, Files({path})), seam::deCopy);
    EXPECT_EQ(form->currentPage->slots[4].file, path);
    seam::BoxWatcher boxes;
    wchar_t shortName[MAX_PATH] = L"";
    GetShortPathNameW((L"\\\\?\\" + Wide(path)).c_str(), shortName, MAX_PATH);
    EXPECT_EQ(ClickAndReadMarker(marker), "long\r\n") << "short form " << ShownUtf8(shortName) << ", error " << GetLastError();
    EXPECT_TRUE(boxes.Seen().empty()) << boxes.Seen().front().text;
}

// A path that stays too long for the shell in its short form too (thirty folders deep: a folder's short name takes
// eight characters and a backslash) is refused when dropped, with a box that says why, rather than bound to a button that
// could only say "File not found." when clicked.
TEST_F(Names, APathTheShellCannotOpenIsRefusedWhenDropped) {
    StartShown();
    std::wstring path = Wide(config.Path());
    for (int i = 0; i < 30; ++i) {
        path += L"\\" + std::wstring(12, static_cast<wchar_t>(L'a' + i % 26));
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + path).c_str(), nullptr)) << GetLastError();
    }
    path += L"\\target.txt";
    CloseHandle(CreateFileW((L"\\\\?\\" + path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    const std::string before = form->currentPage->slots[4].file;

    seam::BoxWatcher boxes;
    SendDrop(path);
    ASSERT_TRUE(seam::WaitUntil([&] { return !boxes.Seen().empty(); }, 5000));
    EXPECT_NE(boxes.Seen().front().text.find("cannot be bound"), std::string::npos) << boxes.Seen().front().text;
    EXPECT_NE(boxes.Seen().front().text.find("target.txt\" cannot be bound: its path is " +
                                             std::to_string(path.size()) + " characters long"),
              std::string::npos)
        << boxes.Seen().front().text;
    EXPECT_EQ(form->currentPage->slots[4].file, before);
}

// A settings file of an earlier Windows build holds its names in the ANSI code page of the system that wrote it
// (a tab "Müll" in code page 1252); one of the Linux build, and of this one, in UTF-8 ("Küche"). Both show as
// written, and the next save writes both as UTF-8.
TEST_F(Names, EarlierAndLinuxSettingsFilesShowTheirNamesAndAreSavedAsUtf8) {
    const std::string muell1252 = "M\xFCll", muell = "M\xC3\xBCll", kueche = "K\xC3\xBC" "che";
    ButtonPage first, second;
    first.slots[0].description = "Gr\xF6\xDF" "e";  // Größe, as code page 1252 spells it
    first.slots[0].file = "C:\\Gr\xF6\xDF" "e.txt";
    second.slots[0].description = kueche;
    WriteBytes(SettingsFile(), EncodeSettings({{muell1252, first}, {kueche, second}}));
    StartShown();

    const std::vector<std::string> names = TabNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], kueche);
    EXPECT_TRUE(IsUtf8(names[0])) << names[0];
    if (GetACP() == 1252) {
        EXPECT_EQ(names[0], muell);
        EXPECT_EQ(form->ExecBtn1->Caption(), "Gr\xC3\xB6\xC3\x9F" "e");
    }

    const std::string path = InTestFolder({"new.txt"});
    WriteBytes(path, "x");
    EXPECT_EQ(seam::DropOn(*form, kButton, Files({path})), seam::deCopy);
    const SettingsRead saved = DecodeSettings(ReadBytes(SettingsFile()));
    ASSERT_EQ(saved.pages.size(), 2u);
    EXPECT_EQ(saved.pages[0].name, names[0]);
    EXPECT_EQ(saved.pages[1].name, kueche);
    EXPECT_TRUE(IsUtf8(saved.pages[0].page->slots[0].file));
    if (GetACP() == 1252) {
        EXPECT_EQ(saved.pages[0].page->slots[0].file, "C:\\Gr\xC3\xB6\xC3\x9F" "e.txt");
    }
}

}  // namespace
