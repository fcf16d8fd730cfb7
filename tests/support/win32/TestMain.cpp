// The forms' tests on the Windows backend expect a primary screen of known size: 1024x768, or the one in
// QS_TEST_SCREEN ("800x600"). A screen of another size is set to it for the run, where the system can.

#include "platform/win32/Win32.h"

#include "platform/Application.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct ScreenSize {
    int width = 1024, height = 768;
};

ScreenSize Wanted() {
    ScreenSize size;
    if (const char* asked = std::getenv("QS_TEST_SCREEN"))
        std::sscanf(asked, "%dx%d", &size.width, &size.height);
    return size;
}

bool ScreenIs(ScreenSize size) {
    return GetSystemMetrics(SM_CXSCREEN) == size.width && GetSystemMetrics(SM_CYSCREEN) == size.height;
}

// For this program only (no CDS_UPDATEREGISTRY): the system puts the screen back when it ends.
bool MakeScreen(ScreenSize size) {
    if (ScreenIs(size))
        return true;
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = static_cast<DWORD>(size.width);
    mode.dmPelsHeight = static_cast<DWORD>(size.height);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL && ScreenIs(size);
}

// The pointer belongs to the desktop, which the test programs share one after another: one that a test left on
// the corner (PlacePointer) would bring the next test's launcher out as it shows. Each test starts with it in
// the screen's top-left corner, away from the launcher.
class PointerAway : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { SetCursorPos(0, 0); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const ScreenSize size = Wanted();
    // Listing the tests shows no window.
    if (!GTEST_FLAG_GET(list_tests) && !MakeScreen(size)) {
        std::fprintf(stderr, "the tests need a screen of %dx%d; this one is %dx%d\n", size.width, size.height,
                     GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        return 1;
    }
    Application->Initialize();
    ::testing::UnitTest::GetInstance()->listeners().Append(new PointerAway);
    const int result = RUN_ALL_TESTS();
    ChangeDisplaySettingsA(nullptr, 0);
    return result;
}
