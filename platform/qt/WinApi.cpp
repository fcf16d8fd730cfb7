/*
 * Answers a few Windows-style window and cursor calls through Qt. A handle is an object of the
 * program, told apart at run time: the application's own stands for its taskbar entry, a windowed
 * control for its widget, and for any other ShowWindow gives false.
 */
#include "platform/WinApi.h"

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Form.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/X11.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

bool ShowWindow(HWND window, int command) {
    const bool show = command != SW_HIDE;
    if (window == Application->Handle()) {
        // Read before the change, since the caller is given the earlier state.
        const bool wasShown = Application->OnTaskbar();
        Application->SetOnTaskbar(show);
        return wasShown;
    }
    auto* control = dynamic_cast<TWinControl*>(window);
    if (!control)
        return false;
    const bool wasVisible = QtWidget(control)->isVisible();
    QtWidget(control)->setVisible(show);
    return wasVisible;
}

void DragAcceptFiles(HWND window, bool accept) {
    if (auto* control = dynamic_cast<TWinControl*>(window))
        QtWidget(control)->setAcceptDrops(accept);
}

// Sent at once: from a timer, Qt would otherwise keep the request until the next event from the X server.
void PutOnTop(TForm& form) {
    QtWidget(&form)->raise();
    FlushX11();
}

bool GetCursorPos(TPoint* point) {
    if (!point || !QGuiApplication::primaryScreen())
        return false;
    const QPoint at = QCursor::pos();
    // The position is given relative to ScreenOrigin: with the origin at 100, 0 a cursor at 150,
    // 20 becomes 50, 20.
    const TPoint origin = ScreenOrigin();
    *point = {at.x() - origin.x, at.y() - origin.y};
    return true;
}
