#pragma once

#include "platform/Types.h"

// The primary screen, measured afresh at every question.
class TScreen : public TObject {
public:
    int Width() const;
    int Height() const;

    // The bounds of the monitor that holds a point, in the forms' coordinates ((0, 0) is the primary screen's
    // top-left corner); the primary screen's when the point is on none.
    TRect MonitorRectAt(TPoint point) const;

    // Called on the message loop when the primary screen changes its size or place, or another monitor becomes
    // the primary one.
    TNotifyEvent OnChange;
};

extern TScreen* Screen;

// Tests pretend the primary screen has another size (the offscreen screen cannot change while running);
// 0 x 0 measures the real one again. OnChange is not called: the test says when the system would tell.
void SetScreenSizeForTesting(int width, int height);
