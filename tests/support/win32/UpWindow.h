#pragma once

// The Windows side of the seam's core (../SeamCore.h): the window that waits for the user, and a look every few
// milliseconds from a thread timer.

#include "platform/win32/Win32.h"

// The seam has steps of these names, which the system's headers turn into their ANSI forms.
#undef ChooseColor
#undef ChooseFont

#include <functional>
#include <map>

namespace seam {

struct UpWindow {
    HWND window;
};

// Looks every few milliseconds while it lives, also inside the loops of menus, boxes and dialogs, which handle
// the thread's timers.
class Looking {
public:
    Looking(UINT intervalMs, std::function<void()> look) : timer_(SetTimer(nullptr, 0, intervalMs, Tick)) {
        Lookers()[timer_] = std::move(look);
    }
    ~Looking() {
        KillTimer(nullptr, timer_);
        Lookers().erase(timer_);
    }
    Looking(const Looking&) = delete;
    Looking& operator=(const Looking&) = delete;

private:
    static std::map<UINT_PTR, std::function<void()>>& Lookers() {
        static std::map<UINT_PTR, std::function<void()>> lookers;
        return lookers;
    }
    // A step may handle messages itself: a tick that comes meanwhile waits for the next one.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
        static bool busy = false;
        const auto found = Lookers().find(timer);
        if (busy || found == Lookers().end())
            return;
        busy = true;
        const std::function<void()> look = found->second;
        look();
        busy = false;
    }

    UINT_PTR timer_;
};

}  // namespace seam
