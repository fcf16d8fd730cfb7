// The launcher without a mouse: keys that move among the buttons, change the tab, open a button or its menu, and
// send the launcher back.

#include "forms/MainForm.h"

#include "platform/WinApi.h"

#include <algorithm>

namespace {
constexpr TShiftState kModifiers = ssShift | ssAlt | ssCtrl;
}  // namespace

std::vector<TWinControl*> TMainForm1::KeyboardOrder() const {
    std::vector<TWinControl*> order = {ExitBtn, ReleaseBtn, PageTabs};
    order.insert(order.end(), buttons.begin(), buttons.end());
    return order;
}

TWinControl* TMainForm1::FocusedControl() const {
    for (TWinControl* control : KeyboardOrder())
        if (control->Focused())
            return control;
    return nullptr;
}

void TMainForm1::FormKeyDown(TObject*, unsigned short& Key, TShiftState Shift) {
    const TShiftState held = Shift & kModifiers;
    const bool none = held == 0;
    if ((Key == VK_TAB && (held == ssCtrl || held == (ssCtrl | ssShift))) ||
        ((Key == VK_NEXT || Key == VK_PRIOR) && held == ssCtrl)) {
        StepTab(Key == VK_PRIOR || (Shift & ssShift) ? -1 : 1);
    } else if (Key == VK_TAB && (none || held == ssShift)) {
        MoveFocus(held == ssShift ? -1 : 1);
    } else if (Key == VK_ESCAPE && none) {
        ReleaseBtnClick(ReleaseBtn);
    } else if ((Key == VK_F10 && held == ssShift) || (Key == VK_APPS && none)) {
        OpenMenuFromKeys();
    } else if (Key >= VK_LEFT && Key <= VK_DOWN && none) {
        if (!Arrow(Key))
            return;  // the tab row's own: it chooses a tab
    } else {
        return;
    }
    Key = 0;
}

void TMainForm1::StepTab(int offset) {
    const int count = PageTabs->Tabs().Count();
    if (count < 2)
        return;
    PageTabs->SetTabIndex((PageTabs->TabIndex() + offset + count) % count);
    PageTabsChange(PageTabs);
}

void TMainForm1::MoveFocus(int offset) {
    const std::vector<TWinControl*> order = KeyboardOrder();
    const auto at = std::find(order.begin(), order.end(), FocusedControl());
    const int count = static_cast<int>(order.size());
    const int from = at == order.end() ? (offset > 0 ? count - 1 : 0) : static_cast<int>(at - order.begin());
    order[(from + offset + count) % count]->SetFocus();
}

// The buttons lie in two columns of five rows under the tab row; "Exit" and "Release" stand above it.
bool TMainForm1::Arrow(unsigned short key) {
    TWinControl* focused = FocusedControl();
    TWinControl* to = nullptr;
    if (focused == PageTabs) {
        if (key == VK_LEFT || key == VK_RIGHT)
            return false;
        to = key == VK_UP ? ExitBtn : ExecBtn1;
    } else if (focused == ExitBtn || focused == ReleaseBtn) {
        to = key == VK_LEFT ? ExitBtn : key == VK_RIGHT ? ReleaseBtn : key == VK_DOWN ? PageTabs : focused;
    } else if (auto* button = dynamic_cast<TPanel*>(focused); button && buttonSlots.count(button)) {
        const int slot = buttonSlots.at(button);
        int next = slot;
        if (key == VK_LEFT && slot % 2 == 1)
            next = slot - 1;
        else if (key == VK_RIGHT && slot % 2 == 0)
            next = slot + 1;
        else if (key == VK_DOWN && slot + 2 < ButtonPage::kSlotCount)
            next = slot + 2;
        else if (key == VK_UP)
            next = slot - 2;
        to = next < 0 ? static_cast<TWinControl*>(PageTabs) : buttons[next];
    } else {
        to = ExecBtn1;
    }
    to->SetFocus();
    return true;
}

// The menu the right button opens, at the control that has the keyboard instead of the pointer.
void TMainForm1::OpenMenuFromKeys() {
    TWinControl* focused = FocusedControl();
    if (focused == PageTabs) {
        const TRect tab = PageTabs->TabRect(PageTabs->TabIndex());
        const TPoint at = PageTabs->ClientToScreen({tab.Left, tab.Bottom});
        keepOnTop = false;
        keyedMenuAt_ = at;
        TabsPopup->Popup(at.x, at.y);
        keepOnTop = true;
        return;
    }
    auto* button = dynamic_cast<TPanel*>(focused);
    if (!button || !buttonSlots.count(button))
        return;  // "Exit" and "Release" have no menu
    const TPoint at = button->ClientToScreen({button->Width() / 2, button->Height() / 2});
    keepOnTop = false;
    menuButton = button;
    keyedMenuAt_ = at;
    ExecBtnPopup->Popup(at.x, at.y);
    keepOnTop = true;
}
