/*
 * Keeps a QTimer behind each timer object: every timeout fires OnTimer, and Rearm starts or stops
 * it by the enabled flag and interval.
 */
#include "platform/Timer.h"

#include "platform/qt/QtSupport.h"

#include <QTimer>

struct NativeTimer : QTimer {};

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<NativeTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Fire(OnTimer, this); });
    Rearm();
}

TTimer::~TTimer() = default;

void TTimer::Rearm() {
    if (enabled_ && interval_ > 0)
        timer_->start(interval_);
    else
        timer_->stop();
}
