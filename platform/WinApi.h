#pragma once

// The few desktop services the forms call by their Windows names.
//
// The constants carry the system's own values. The Windows backend's files, which see the system's headers, get
// them (and HWND, HWND_TOPMOST, GetSystemMetrics) from there instead: they define QUICKSHELF_SYSTEM_NAMES.

#include "platform/Control.h"

#include <functional>

#ifndef QUICKSHELF_SYSTEM_NAMES
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
// Width (SM_CXSCREEN) or height (SM_CYSCREEN) of the primary screen in pixels; 0 for anything else.
int GetSystemMetrics(int index);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

extern TObject* const HWND_TOPMOST;
constexpr unsigned SWP_NOSIZE = 0x1;
constexpr unsigned SWP_NOMOVE = 0x2;
constexpr unsigned SWP_NOACTIVATE = 0x10;

// Message box flags and answers.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONERROR = MB_ICONHAND;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr int MB_ICONASTERISK = 0x40;
constexpr int MB_ICONINFORMATION = MB_ICONASTERISK;

// Virtual-key codes of the keys the forms handle.
constexpr unsigned short VK_TAB = 0x09;
constexpr unsigned short VK_RETURN = 0x0D;
constexpr unsigned short VK_ESCAPE = 0x1B;
constexpr unsigned short VK_SPACE = 0x20;
constexpr unsigned short VK_PRIOR = 0x21;  // Page Up
constexpr unsigned short VK_NEXT = 0x22;   // Page Down
constexpr unsigned short VK_LEFT = 0x25;
constexpr unsigned short VK_UP = 0x26;
constexpr unsigned short VK_RIGHT = 0x27;
constexpr unsigned short VK_DOWN = 0x28;
constexpr unsigned short VK_APPS = 0x5D;  // the Menu key
constexpr unsigned short VK_F10 = 0x79;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
#endif

// Hides or shows a window (SW_HIDE, SW_SHOW...). Hiding the application's own window takes the program off the
// taskbar.
bool ShowWindow(TObject* window, int command);

// Puts a window, or every window of the application, at the top of the stay-on-top windows (insert after
// HWND_TOPMOST); while a message box or dialog of the program is up the windows stay below it. Only the order
// is changed: the launcher passes SWP_NOMOVE | SWP_NOSIZE.
bool SetWindowPos(TObject* window, TObject* insertAfter, int x, int y, int cx, int cy, unsigned flags);
// Tests see each call that reaches the window system; an empty observer stops it.
void ObserveSetWindowPos(std::function<void(TObject* window, TObject* insertAfter)> observer);

// The mouse pointer's place on the screen; false when it cannot be read.
bool GetCursorPos(TPoint* point);

// Makes a window a target for files dragged from the file manager.
void DragAcceptFiles(TObject* window, bool accept);
