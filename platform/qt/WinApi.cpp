#include "platform/WinApi.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/X11.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

bool ShowWindow(HWND window, int command) {
    const bool show = command != SW_HIDE;
    if (window == Application->Handle()) {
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

static TObject topmost;
TObject* const HWND_TOPMOST = &topmost;

static std::function<void(HWND, HWND)> setWindowPosObserver;

void ObserveSetWindowPos(std::function<void(HWND window, HWND insertAfter)> observer) {
    setWindowPosObserver = std::move(observer);
}

bool SetWindowPos(HWND window, HWND insertAfter, int /*x*/, int /*y*/, int /*cx*/, int /*cy*/, unsigned /*flags*/) {
    if (insertAfter != HWND_TOPMOST)
        return false;
    std::vector<TForm*> forms;
    if (window == Application->Handle()) {
        for (int i = 0; i < Application->ComponentCount(); ++i)
            if (auto* form = dynamic_cast<TForm*>(Application->Components(i)); form && form->FormStyle() == fsStayOnTop)
                forms.push_back(form);
    } else if (auto* form = dynamic_cast<TForm*>(window)) {
        forms.push_back(form);
    } else {
        return false;
    }
    if (setWindowPosObserver)
        setWindowPosObserver(window, insertAfter);
    // A box or dialog of the program stays above the windows it belongs to, as an owned window does.
    if (Application->ModalCount() > 0)
        return true;
    for (TForm* form : forms)
        if (form->Showing())
            QtWidget(form)->raise();
    // Sent now: from a timer, Qt would otherwise keep the request until the next event from the X server.
    FlushX11();
    return true;
}

bool GetCursorPos(TPoint* point) {
    if (!point || !QGuiApplication::primaryScreen())
        return false;
    const QPoint at = QCursor::pos();
    const TPoint origin = ScreenOrigin();
    *point = {at.x() - origin.x, at.y() - origin.y};
    return true;
}
