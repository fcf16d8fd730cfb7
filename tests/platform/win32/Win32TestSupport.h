#pragma once

// What the Windows backend's tests share: a folder of their own, files, the system's texts, and a user who
// answers the system's dialogs.

#include "platform/win32/Win32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// A folder of its own for one test under the user's temporary folder, gone afterwards (read-only files too).
class TestFolder {
public:
    TestFolder() {
        // The long form, as the system gives names back, not the short one GetTempPath may give.
        char temp[MAX_PATH + 1], longTemp[MAX_PATH + 1];
        GetTempPathA(sizeof temp, temp);
        const std::string base = std::string(longTemp, GetLongPathNameA(temp, longTemp, sizeof longTemp)) +
                                 "quickshelf-test-" + std::to_string(GetCurrentProcessId()) + "-";
        for (int serial = 0; serial < 1000; ++serial) {
            path_ = base + std::to_string(serial);
            if (CreateDirectoryA(path_.c_str(), nullptr))
                break;
        }
    }
    ~TestFolder() { RemoveTree(LR"(\\?\)" + std::wstring(path_.begin(), path_.end())); }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    // Through the system's own paths, which take any length; read-only files too.
    static void RemoveTree(const std::wstring& folder) {
        WIN32_FIND_DATAW entry;
        const HANDLE found = FindFirstFileW((folder + L"\\*").c_str(), &entry);
        if (found != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = entry.cFileName, path = folder + L"\\" + name;
                if (name == L"." || name == L"..")
                    continue;
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                const bool isFolder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
                const bool isLink = entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
                if (isFolder && !isLink)
                    RemoveTree(path);
                else if (isFolder)
                    RemoveDirectoryW(path.c_str());
                else
                    DeleteFileW(path.c_str());
            } while (FindNextFileW(found, &entry));
            FindClose(found);
        }
        RemoveDirectoryW(folder.c_str());
    }

    std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderNames(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return {names.begin(), names.end()};
}

// The system's own view of a path of these tests (their names are ASCII), long ones as the plain calls do not
// take them.
inline std::wstring Extended(const std::string& path) {
    return (path.size() < MAX_PATH - 12 ? L"" : LR"(\\?\)") + std::wstring(path.begin(), path.end());
}

// Gives a file its last change `age` seconds ago.
inline void Age(const std::string& path, int age) {
    const HANDLE file = CreateFileW(Extended(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks{{now.dwLowDateTime, now.dwHighDateTime}};
    ticks.QuadPart -= static_cast<ULONGLONG>(age) * 10'000'000;
    const FILETIME then{ticks.LowPart, ticks.HighPart};
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &then));
    CloseHandle(file);
}

// The system's text for an error, as it appears inside the layer's sentences.
inline std::string SystemText(DWORD error) {
    char text[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text,
                   nullptr);
    std::string message = text;
    while (!message.empty() && (message.back() == '.' || message.back() == '\r' || message.back() == '\n'))
        message.pop_back();
    return message;
}

// Whether windows can be shown: always on Windows; under Wine only with an X (or Wayland) display, without
// which its windows are never seen.
inline bool HasDesktop() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    const bool underWine = ntdll && GetProcAddress(ntdll, "wine_get_version");
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return !underWine || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// Answers the system's dialogs and boxes of this thread from a timer, as a user would: notes each one, with what
// the program was like while it was up, then presses `answer` on it. `watched`: a window the dialog should be
// seen above.
class DialogAnswerer {
public:
    struct Seen {
        std::string title;
        std::string texts;  // its static texts, one after another
        HWND owner;
        int modalCount;     // the program's modal windows then
        bool aboveWatched;  // whether it came before `watched` in the order of the windows on the screen
    };

    explicit DialogAnswerer(int answer, HWND watched = nullptr);
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    const std::vector<Seen>& SeenDialogs() const { return seen_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    static BOOL CALLBACK Look(HWND window, LPARAM);

    int answer_;
    HWND watched_;
    UINT_PTR timer_;
    std::set<HWND> answered_;
    std::vector<Seen> seen_;
};

inline bool IsOnTop(HWND window) { return GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST; }

class TForm;

// A stay-on-top form of the program, showing, as the launcher's window is.
class StayOnTopForm {
public:
    StayOnTopForm();
    ~StayOnTopForm();
    StayOnTopForm(const StayOnTopForm&) = delete;
    StayOnTopForm& operator=(const StayOnTopForm&) = delete;

    TForm* Form() const { return form_; }
    HWND Window() const;

private:
    TForm* form_;
};
