#include "platform/win32/Win32.h"

#include "platform/Screen.h"

#include "platform/win32/NativeControl.h"

#include <string>

TScreen* Screen = new TScreen;

static int testWidth = 0, testHeight = 0;

void SetScreenSizeForTesting(int width, int height) {
    testWidth = width;
    testHeight = height;
}

static bool Pretending() { return testWidth > 0 && testHeight > 0; }

// The primary screen: (0, 0) is its top-left corner on Windows too.
int TScreen::Width() const { return Pretending() ? testWidth : GetSystemMetrics(SM_CXSCREEN); }
int TScreen::Height() const { return Pretending() ? testHeight : GetSystemMetrics(SM_CYSCREEN); }

TRect TScreen::MonitorRectAt(TPoint point) const {
    const TRect primary{0, 0, Width(), Height()};
    if (Pretending() && primary.Contains(point))
        return primary;
    const HMONITOR monitor = MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info) || (Pretending() && (info.dwFlags & MONITORINFOF_PRIMARY)))
        return primary;
    return {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
}

namespace {

// What the forms see of the primary screen: its size, and which monitor it is.
struct Primary {
    int width = 0, height = 0;
    std::wstring device;
    bool operator==(const Primary&) const = default;
};

Primary PrimaryNow() {
    Primary now{Screen->Width(), Screen->Height(), {}};
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info))
        now.device = info.szDevice;
    return now;
}

Primary& LastSeen() {
    static Primary seen = PrimaryNow();
    return seen;
}

}  // namespace

void NoteScreens() { LastSeen(); }

// The system tells every top-level window of any change of the displays (another monitor's too, a colour
// depth): the forms hear only of their primary screen's, and once, however many windows were told.
void DisplaysChanged() {
    const Primary now = PrimaryNow();
    if (now == LastSeen())
        return;
    LastSeen() = now;
    Fire(Screen->OnChange, Screen);
}
