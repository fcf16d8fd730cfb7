#pragma once

// Tests whose windows must show on a desktop. Under Wine the desktop is an X display: without one (DISPLAY
// unset) Wine makes windows but shows none, and these tests are skipped, saying why.

#include "platform/win32/Win32.h"

#include <gtest/gtest.h>

inline bool DesktopShowsWindows() {
    static const bool shows = [] {
        const HWND probe = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                           GetModuleHandleA(nullptr), nullptr);
        ShowWindow(probe, SW_SHOWNA);
        RECT client{};
        GetClientRect(probe, &client);
        const bool shown = IsWindowVisible(probe) && client.right == 10;
        DestroyWindow(probe);
        return shown;
    }();
    return shows;
}

struct OnDesktop : ::testing::Test {
    void SetUp() override {
        if (!DesktopShowsWindows())
            GTEST_SKIP() << "no desktop shows windows here (under Wine: DISPLAY must name an X server)";
    }
};
