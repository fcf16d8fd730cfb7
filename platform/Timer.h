#pragma once

#include "platform/Component.h"

#include <memory>

// The backend's timer.
struct NativeTimer;

// A tick on the message loop every Interval milliseconds while Enabled; armed from its creation.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    TNotifyEvent OnTimer;

private:
    void Rearm();

    int interval_ = 1000;
    bool enabled_ = true;
    std::unique_ptr<NativeTimer> timer_;
};
