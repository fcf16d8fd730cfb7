#include "platform/win32/Win32.h"

#include "platform/Screen.h"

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
