/*
 * Puts a real tab row on a shown form and drives it with window messages, so the row has handled a
 * click or an arrow key when the call returns. CannotShow gives null when windows can be seen,
 * otherwise the reason they can't.
 */
#include "platform/win32/Win32.h"

#include "tests/platform/TabRowSystem.h"

#include "platform/Form.h"
#include "platform/win32/NativeControl.h"

#include "tests/platform/win32/OnDesktop.h"

// The row on a borderless form, as the launcher's window holds it.
struct ShownTabRow::Window {
    TForm form{nullptr};
    TTabControl* row = new TTabControl(&form);
};

ShownTabRow::ShownTabRow() : window_(std::make_unique<Window>()) {
    window_->form.SetBorderStyle(bsNone);
    window_->form.SetBounds(0, 0, 320, 80);
    window_->row->SetParent(&window_->form);
    window_->row->SetBounds(8, 8, 305, 26);
    window_->form.Show();
}

// Defined here, where Window is complete, because unique_ptr needs the whole type to delete it.
ShownTabRow::~ShownTabRow() = default;

const char* ShownTabRow::CannotShow() {
    return DesktopShowsWindows() ? nullptr : "no desktop shows windows here (under Wine: DISPLAY must name an X server)";
}

TTabControl& ShownTabRow::Row() { return *window_->row; }

// The system's messages for a press and a release, as the mouse gives them.
void ShownTabRow::Click(TMouseButton button, int index) {
    // The middle of the tab, in the row's own coordinates, as mouse messages carry them.
    const TRect place = window_->row->TabRect(index);
    const LPARAM point = MAKELPARAM((place.Left + place.Right) / 2, (place.Top + place.Bottom) / 2);
    const HWND window = WindowOf(window_->row);
    // Any button other than the right is sent as the left.
    if (button == mbRight) {
        SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, point);
        SendMessageA(window, WM_RBUTTONUP, 0, point);
    } else {
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageA(window, WM_LBUTTONUP, 0, point);
    }
}

void ShownTabRow::Arrow(bool next) { SendMessageA(WindowOf(window_->row), WM_KEYDOWN, next ? VK_RIGHT : VK_LEFT, 0); }
