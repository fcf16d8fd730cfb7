#include "platform/win32/Win32.h"

#include "platform/WinApi.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/win32/LayerNames.h"
#include "platform/win32/NativeControl.h"

// The program's showing forms with a button of their own take the change now.
static void RetakeTaskbarButtons() {
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        auto* form = dynamic_cast<TForm*>(Application->Components(i));
        if (!form || !form->Showing() || (GetWindowLongPtrW(WindowOf(form), GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
            continue;
        form->Hide();
        form->Show();
    }
}

// The application's own window is the program on the taskbar: hiding it takes every form's button away.
bool ShowWindow(TObject* window, int command) {
    const bool show = command != SW_HIDE;
    if (window == Application->Handle()) {
        const bool wasShown = Application->OnTaskbar();
        Application->SetOnTaskbar(show);
        if (show != wasShown)
            RetakeTaskbarButtons();
        return wasShown;
    }
    auto* control = dynamic_cast<TWinControl*>(window);
    return control && ShowWindow(WindowOf(control), command);
}

// A form also takes drags through its drop target, which can refuse a drop where nothing would take it.
void DragAcceptFiles(TObject* window, bool accept) {
    auto* control = dynamic_cast<TWinControl*>(window);
    if (!control)
        return;
    DragAcceptFiles(WindowOf(control), accept);
    if (auto* form = dynamic_cast<TForm*>(control))
        AcceptDrags(form, accept);
}

static std::function<void(TObject*, TObject*)> setWindowPosObserver;

void ObserveSetWindowPos(std::function<void(TObject* window, TObject* insertAfter)> observer) {
    setWindowPosObserver = std::move(observer);
}

bool SetWindowPos(TObject* window, TObject* insertAfter, int /*x*/, int /*y*/, int /*cx*/, int /*cy*/,
                  unsigned /*flags*/) {
    if (!IsLayerTopmost(insertAfter))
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
    // A box or dialog of the program stays above the windows it belongs to.
    if (Application->ModalCount() > 0)
        return true;
    for (TForm* form : forms)
        if (form->Showing())
            SetWindowPos(WindowOf(form), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    return true;
}

bool GetCursorPos(TPoint* point) {
    POINT at;
    if (!point || !GetCursorPos(&at))
        return false;
    *point = {at.x, at.y};
    return true;
}
