#pragma once

// What the Windows backend's tests share beyond a folder of their own (../../support/TempFolder.h): long paths,
// files' ages, the system's texts, and a user who answers the system's dialogs.

#include "platform/win32/Win32.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
