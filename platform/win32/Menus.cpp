#include "platform/win32/Win32.h"

#include "platform/Menus.h"

#include "platform/win32/NativeControl.h"
#include "platform/win32/Text.h"

// The system's popup menu; `alive` lets work queued for the menu see that it is gone.
struct NativeMenu {
    NativeMenu() = default;
    NativeMenu(const NativeMenu&) = delete;
    NativeMenu& operator=(const NativeMenu&) = delete;
    ~NativeMenu() { DestroyMenu(menu); }

    HMENU menu = CreatePopupMenu();
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

void NativeMenuDeleter::operator()(NativeMenu* menu) const { delete menu; }

void TPopupMenu::Popup(int X, int Y) {
    // Made at the first popup: many start-ups never open a menu.
    if (!menu_)
        menu_.reset(new NativeMenu);
    const HMENU menu = menu_->menu;
    while (GetMenuItemCount(menu) > 0)
        DeleteMenu(menu, 0, MF_BYPOSITION);
    for (size_t i = 0; i < items_.size(); ++i)
        AppendMenuW(menu, MF_STRING, i + 1, ShownWide(items_[i]->Caption()).c_str());

    // The owner must be the foreground window, or the menu may not close when the user clicks elsewhere; and
    // the message after it lets the menu's own loop end cleanly (both as TrackPopupMenu's documentation asks).
    const HWND owner = ProgramWindow();
    SetForegroundWindow(owner);
    const int chosen = static_cast<int>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY, X, Y, 0, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen <= 0)
        return;
    const auto index = static_cast<size_t>(chosen - 1);
    PostToQueue([this, alive = std::weak_ptr<int>(menu_->alive), index] {
        if (!alive.expired())
            Chosen(index);
    });
}
