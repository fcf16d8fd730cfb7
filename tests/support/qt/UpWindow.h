#pragma once

// The Qt side of the seam's core (../SeamCore.h): the window that waits for the user, and a look every few
// milliseconds from the toolkit's timers, which also run inside the loops of menus, boxes and dialogs.

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace seam {

// Reads as gone once the widget is deleted.
struct UpWindow {
    QPointer<QWidget> widget;
};

class Looking {
public:
    Looking(int intervalMs, std::function<void()> look) {
        QObject::connect(&timer_, &QTimer::timeout, std::move(look));
        timer_.start(intervalMs);
    }

private:
    QTimer timer_;
};

}  // namespace seam
