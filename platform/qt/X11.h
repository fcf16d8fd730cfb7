#pragma once

// Inside the layer only: what the X11 desktop needs beyond what Qt does.

#include <functional>
#include <string>

class QWidget;

// Opens the display named by DISPLAY to see that it can be opened: empty, or why not. The connection stays open
// until CloseX11Probe, so that the toolkit connects before it closes: an X server without other clients resets
// itself when its last client leaves, and a connection made meanwhile waits for the reset.
std::string ProbeX11Display();
void CloseX11Probe();

// Keeps a window off the taskbar and the pager; call before its first show.
void SetSkipTaskbar(QWidget* window);

// Sends what Qt has queued for the X server now, not at the next X event.
void FlushX11();

// Calls `pressed` with the top-level window of the program that a mouse button was pressed on, also when a modal
// window blocks it (the toolkit then drops the press), once the toolkit has handled the press.
void WatchX11ButtonPresses(std::function<void(QWidget* window)> pressed);

// The window that has the keyboard now, as the X server names it; 0 for none, for one of the program's own
// windows, and off X11.
unsigned long KeyboardHolder();
// Gives the keyboard to a window, if it is still there; to the window under the pointer when it is gone or 0.
void GiveKeyboardTo(unsigned long window);
