#pragma once

// Driving the message loop from a test: running it until something has happened, and doing something from
// inside whatever loop is running then (a modal form's, a menu's, a message box's).

#include "platform/win32/Win32.h"

#include <chrono>
#include <functional>
#include <map>
#include <utility>

// Dispatches what the queue holds now.
inline void RunPending() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Runs the loop until done() holds; false when two seconds went by first.
inline bool RunUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        RunPending();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// Runs the work once, a little later, from the loop that is running then.
inline void Soon(std::function<void()> work, UINT milliseconds = 20) {
    static std::map<UINT_PTR, std::function<void()>> pending;
    const UINT_PTR id = SetTimer(nullptr, 0, milliseconds, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        const auto found = pending.find(timer);
        if (found == pending.end())
            return;
        const std::function<void()> run = std::move(found->second);
        pending.erase(found);
        run();
    });
    pending[id] = std::move(work);
}
