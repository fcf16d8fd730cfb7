#include "platform/Timer.h"

// What the timer is set to; arming it is the backend's.

void TTimer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    Rearm();
}

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Rearm();
}
