// The screens as the forms see them: the monitor at a point, and a change of the primary screen told once.

#include "tests/platform/win32/Win32TestSupport.h"

#include "platform/Screen.h"
#include "platform/win32/NativeControl.h"
#include "tests/platform/win32/MessageLoop.h"

#include <gtest/gtest.h>

// For the checks' sake; found beside TRect.
static bool operator==(const TRect& a, const TRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

static std::ostream& operator<<(std::ostream& out, const TRect& r) {
    return out << "(" << r.Left << ", " << r.Top << ")-(" << r.Right << ", " << r.Bottom << ")";
}

namespace {

struct PretendedScreen {
    PretendedScreen(int width, int height) { SetScreenSizeForTesting(width, height); }
    ~PretendedScreen() { SetScreenSizeForTesting(0, 0); }
};

// On one monitor every point is on the primary screen, or nearest to it.
TEST(Screen, TheMonitorAtAPoint) {
    if (GetSystemMetrics(SM_CMONITORS) != 1)
        GTEST_SKIP() << "more than one monitor";
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    const TRect primary{0, 0, width, height};
    for (const TPoint point :
         {TPoint{0, 0}, TPoint{width - 1, height - 1}, TPoint{width + 500, height / 2}, TPoint{-3000, -3000}}) {
        SCOPED_TRACE(std::to_string(point.x) + ", " + std::to_string(point.y));
        EXPECT_EQ(Screen->MonitorRectAt(point), primary);
    }
    const PretendedScreen smaller(800, 600);
    EXPECT_EQ(Screen->MonitorRectAt({10, 10}), (TRect{0, 0, 800, 600}));
    EXPECT_EQ(Screen->MonitorRectAt({-3000, -3000}), (TRect{0, 0, 800, 600}));
}

// The system tells every top-level window of a change of the displays; the forms hear of it once, from the
// loop, and only when their primary screen changed.
TEST(Screen, AChangeOfThePrimaryScreenIsToldOnce) {
    int told = 0;
    Screen->OnChange = [&](TObject* sender) {
        ++told;
        EXPECT_EQ(sender, Screen);
    };
    const auto displaysChanged = [&] {
        told = 0;
        SendMessageA(ApplicationWindow(), WM_DISPLAYCHANGE, 24, MAKELPARAM(Screen->Width(), Screen->Height()));
        SendMessageA(ApplicationWindow(), WM_DISPLAYCHANGE, 24, MAKELPARAM(Screen->Width(), Screen->Height()));
        const int toldAtOnce = told;
        RunPending();
        EXPECT_EQ(toldAtOnce, 0) << "told inside the system's message";
        return told;
    };
    EXPECT_EQ(displaysChanged(), 0) << "nothing changed";
    {
        const PretendedScreen narrower(GetSystemMetrics(SM_CXSCREEN) - 344, GetSystemMetrics(SM_CYSCREEN));
        EXPECT_EQ(displaysChanged(), 1) << "narrower";
        EXPECT_EQ(displaysChanged(), 0) << "again";
        SetScreenSizeForTesting(Screen->Width(), Screen->Height() - 100);
        EXPECT_EQ(displaysChanged(), 1) << "lower";
    }
    EXPECT_EQ(displaysChanged(), 1) << "back";
    Screen->OnChange = nullptr;
}

}  // namespace
