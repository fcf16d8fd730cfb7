// Both sides of the Windows start-up benchmark: the first frame noticed, the times and the peak memory said.

#include "bench/win32/FirstFrame.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <psapi.h>  // after windows.h, whose types it uses

#include <cstdio>
#include <cstdlib>

namespace {

constexpr UINT kFrameDone = WM_APP + 0x3F0;

std::int64_t mainStart = 0;
void (*quitNow)() = nullptr;
HHOOK hook = nullptr;
HWND painted = nullptr;

BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountTop(HWND window, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, CountChild, count);
    return TRUE;
}

// The windows the program has made so far: its forms, hidden or shown, and every control on them.
int WindowsMade() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountTop, reinterpret_cast<LPARAM>(&count));
    return count;
}

void FrameDone() {
    // Whatever is left to paint in the window and its children, now; then the drawing reaches the screen.
    RedrawWindow(painted, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    const std::int64_t now = NowUs();
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    const char* launch = std::getenv("QS_BENCH_LAUNCH_US");
    const std::int64_t launched = launch ? std::atoll(launch) : mainStart;
    char line[200];
    std::snprintf(line, sizeof line, "frame_from_main_us=%lld frame_from_launch_us=%lld peak_kib=%llu windows=%d\n",
                  static_cast<long long>(now - mainStart), static_cast<long long>(now - launched),
                  static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024), WindowsMade());
    Say(line);
    UnhookWindowsHookEx(hook);
    quitNow();
}

// Sees each message the thread takes from its queue. Paints come last in a queue: a message posted while the
// first paint is handled is taken right after it.
LRESULT CALLBACK Taken(int code, WPARAM removed, LPARAM data) {
    auto* message = reinterpret_cast<MSG*>(data);
    if (code == HC_ACTION && removed == PM_REMOVE) {
        if (!painted && message->message == WM_PAINT && message->hwnd) {
            painted = GetAncestor(message->hwnd, GA_ROOT);
            PostThreadMessageW(GetCurrentThreadId(), kFrameDone, 0, 0);
        } else if (painted && message->message == kFrameDone && !message->hwnd) {
            message->message = WM_NULL;
            FrameDone();
            return 0;
        }
    }
    return CallNextHookEx(nullptr, code, removed, data);
}

}  // namespace

std::int64_t NowUs() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return now.QuadPart / frequency.QuadPart * 1000000 +
           now.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
}

void WatchFirstFrame(std::int64_t mainStartUs, void (*quit)()) {
    mainStart = mainStartUs;
    quitNow = quit;
    hook = SetWindowsHookExW(WH_GETMESSAGE, Taken, nullptr, GetCurrentThreadId());
}

void Say(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}
