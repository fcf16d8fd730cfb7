#pragma once

// Inside the seam: the watchers that find the window waiting for the user and hand it to the steps are written
// once, in SeamCore.cpp. Each backend's Seam.cpp gives what they ask of its window system (below), and its
// UpWindow.h the window as the steps take it and a timer that looks every few milliseconds.

#ifdef _WIN32
#include "tests/support/win32/UpWindow.h"
#else
#include "tests/support/qt/UpWindow.h"
#endif

#include "tests/support/Seam.h"

#include <string>

namespace seam {

// The window that waits for the user now, a popup menu first, since one may come over a modal window; an empty
// one when none waits.
UpWindow WaitingNow();
// Whether it is there and shown.
bool StillUp(const UpWindow& up);
// Whether two are the same window (two empty ones are).
bool SameWindow(const UpWindow& a, const UpWindow& b);
bool IsMessageBox(const UpWindow& up);
// What it is, for a failure's message.
std::string Describe(const UpWindow& up);
// Ends it as the user would without choosing anything.
void Dismiss(const UpWindow& up);

}  // namespace seam
