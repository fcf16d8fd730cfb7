#include "platform/win32/Win32.h"

#include "platform/Buttons.h"

#include "platform/win32/Graphics.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/Text.h"

namespace {

// A button of the system's class: the check buttons check themselves when clicked.
class ButtonWidget : public NativeControl {
public:
    ButtonWidget(TButtonControl* button, DWORD style)
        : NativeControl(button, CreateChildWindow(L"BUTTON", style | WS_TABSTOP)) {}

    // The check buttons' text stands on their parent's colour.
    HBRUSH ChildColours(HDC dc) override {
        SetTextColor(dc, ColorRefOf(control->Font().Color));
        SetBkColor(dc, ColorRefOf(control->Color()));
        return BrushOf(control->Color());
    }
};

}  // namespace

AnsiString TButtonControl::Caption() const { return WidgetMade() ? WindowTextOf(WindowOf(this)) : caption_; }

void TButtonControl::SetCaption(const AnsiString& caption) {
    caption_ = caption;
    if (WidgetMade())
        SetWindowTextW(WindowOf(this), ShownWide(caption).c_str());
}

// The user may have changed it since.
bool TButtonControl::IsChecked() const {
    return WidgetMade() ? SendMessageW(WindowOf(this), BM_GETCHECK, 0, 0) == BST_CHECKED : checked_;
}

void TButtonControl::SetIsChecked(bool checked) {
    checked_ = checked;
    if (WidgetMade())
        SendMessageW(WindowOf(this), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TButtonControl::WidgetCreated() {
    SetWindowTextW(WindowOf(this), ShownWide(caption_).c_str());
    SendMessageW(WindowOf(this), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

TButton::TButton(TComponent* owner) : TButtonControl(owner, [this] { return new ButtonWidget(this, BS_PUSHBUTTON); }) {}

TCheckBox::TCheckBox(TComponent* owner)
    : TButtonControl(owner, [this] { return new ButtonWidget(this, BS_AUTOCHECKBOX); }) {}

TRadioButton::TRadioButton(TComponent* owner)
    : TButtonControl(owner, [this] { return new ButtonWidget(this, BS_AUTORADIOBUTTON); }) {}

// A click unchecks the others itself; a check from code does not, so it is done here.
void TRadioButton::SetChecked(bool checked) {
    SetIsChecked(checked);
    if (!checked || !Parent())
        return;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); other && other != this)
            other->SetIsChecked(false);
}
