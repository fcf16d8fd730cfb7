#include "platform/win32/Win32.h"

#include "platform/Instance.h"

#include "platform/Exception.h"
#include "platform/win32/NativeControl.h"

#include <string>

// The session's launcher owns a mutex of the session's own namespace ("Local\"), which the system lets go when
// its owner ends, however it ends; later starts find it by a message-only window of ours. Both are named after
// the user, so that another user's launcher in the same session (started with "Run as") is another launcher.

namespace {

const wchar_t kSessionClass[] = L"QuickshelfSession";
constexpr UINT kSummon = WM_APP + 1;   // private to the class
constexpr LRESULT kSummoned = 0x5153;  // a launcher's answer, which no other window gives by chance
constexpr ULONGLONG kPatience = 5000;  // milliseconds a launcher has to be found, and then to answer

std::function<void()> whenSummoned;

std::wstring UserName() {
    wchar_t name[257];
    DWORD size = 257;
    return GetUserNameW(name, &size) && size > 0 ? std::wstring(name, size - 1) : L"";
}

// Answers at once; the launcher comes out from the queue, after the later start has gone on to end.
LRESULT CALLBACK SessionProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kSummon)
        return DefWindowProcW(window, message, wParam, lParam);
    if (whenSummoned)
        PostToQueue(whenSummoned);
    return kSummoned;
}

void BecomeLauncher(const std::wstring& title, std::function<void()> summoned) {
    whenSummoned = std::move(summoned);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = SessionProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kSessionClass;
    RegisterClassExW(&windowClass);
    const HWND window = CreateWindowExW(0, kSessionClass, title.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        windowClass.hInstance, nullptr);
    // A launcher started with more rights than the later start (as administrator) hears it too.
    if (window)
        ChangeWindowMessageFilterEx(window, kSummon, MSGFLT_ALLOW, nullptr);
}

}  // namespace

bool ClaimDesktopSession(std::function<void()> summoned) {
    const std::wstring user = UserName();
    const std::wstring title = L"Quickshelf launcher of " + user;
    // Kept, and owned, until the process ends.
    const HANDLE session = CreateMutexW(nullptr, FALSE, (L"Local\\Quickshelf launcher of " + user).c_str());
    if (!session) {
        // The session cannot be told apart (its name is taken by something else): better a second launcher
        // than none.
        BecomeLauncher(title, std::move(summoned));
        return true;
    }
    // The first start may still be on its way to making its window; one that ended gives its claim up.
    const ULONGLONG giveUp = GetTickCount64() + kPatience;
    for (;;) {
        const DWORD claim = WaitForSingleObject(session, 0);
        if (claim == WAIT_OBJECT_0 || claim == WAIT_ABANDONED) {
            BecomeLauncher(title, std::move(summoned));
            return true;
        }
        if (const HWND launcher = FindWindowExW(HWND_MESSAGE, nullptr, kSessionClass, title.c_str())) {
            // The launcher may take the keyboard from the program the user is in, as this start may.
            DWORD process = 0;
            GetWindowThreadProcessId(launcher, &process);
            AllowSetForegroundWindow(process);
            DWORD_PTR answer = 0;
            if (SendMessageTimeoutW(launcher, kSummon, 0, 0, SMTO_NORMAL, static_cast<UINT>(kPatience), &answer) &&
                answer == static_cast<DWORD_PTR>(kSummoned)) {
                CloseHandle(session);
                return false;
            }
            if (GetLastError() == ERROR_TIMEOUT)
                break;
        }
        if (GetTickCount64() >= giveUp)
            break;
        Sleep(50);
    }
    CloseHandle(session);
    throw Exception("Quickshelf is running already, but it does not answer. End it (in the Task Manager) and "
                    "start it again.");
}
