#include "platform/win32/Win32.h"

#include "platform/WinApi.h"

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Form.h"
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
    // What the shell's DragAcceptFiles does, without loading the shell at the start.
    const HWND hwnd = WindowOf(control);
    const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, accept ? exStyle | WS_EX_ACCEPTFILES : exStyle & ~WS_EX_ACCEPTFILES);
    if (auto* form = dynamic_cast<TForm*>(control))
        AcceptDrags(form, accept);
}

// A topmost window with no window above it is on top already. The system would place it there again all the
// same: under Wine that is some thirty calls to its server, once a second for the launcher's tick.
void PutOnTop(TForm& form) {
    const HWND window = WindowOf(&form);
    if (!GetWindow(window, GW_HWNDPREV) && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST))
        return;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

bool GetCursorPos(TPoint* point) {
    POINT at;
    if (!point || !GetCursorPos(&at))
        return false;
    *point = {at.x, at.y};
    return true;
}
