#pragma once

// The launcher's tab row shown on a window of its own, and a person's mouse and keys on it, as each system gives
// them (qt/TabRowSystem.cpp, win32/TabRowSystem.cpp), for the tab row's tests that run on both backends.

#include "platform/TabControl.h"

#include <memory>

class ShownTabRow {
public:
    ShownTabRow();
    ~ShownTabRow();
    ShownTabRow(const ShownTabRow&) = delete;
    ShownTabRow& operator=(const ShownTabRow&) = delete;

    // Why no window can be shown here (under Wine without an X display), or nothing.
    static const char* CannotShow();

    TTabControl& Row();
    // A press and release of a mouse button at the middle of a tab.
    void Click(TMouseButton button, int index);
    // The arrow key towards the next tab (true) or the one before.
    void Arrow(bool next);

private:
    struct Window;
    std::unique_ptr<Window> window_;
};
