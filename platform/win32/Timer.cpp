#include "platform/win32/Win32.h"

#include "platform/Timer.h"

#include "platform/win32/NativeControl.h"

#include <map>

// A timer of the program's own window, known by its number.
struct NativeTimer {
    UINT_PTR id = 0;
};

namespace {

std::map<UINT_PTR, TTimer*> timers;
UINT_PTR lastId = 0;

void CALLBACK Ticked(HWND, UINT, UINT_PTR id, DWORD) {
    if (const auto found = timers.find(id); found != timers.end())
        Fire(found->second->OnTimer, found->second);
}

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<NativeTimer>()) {
    timer_->id = ++lastId;
    timers[timer_->id] = this;
    Rearm();
}

TTimer::~TTimer() {
    KillTimer(ApplicationWindow(), timer_->id);
    timers.erase(timer_->id);
}

void TTimer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    Rearm();
}

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Rearm();
}

// Setting a timer of the same number again starts its interval afresh.
void TTimer::Rearm() {
    if (enabled_ && interval_ > 0)
        SetTimer(ApplicationWindow(), timer_->id, static_cast<UINT>(interval_), Ticked);
    else
        KillTimer(ApplicationWindow(), timer_->id);
}
