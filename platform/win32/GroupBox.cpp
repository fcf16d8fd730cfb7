#include "platform/win32/Win32.h"

#include "platform/GroupBox.h"

#include "platform/win32/Graphics.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/Text.h"

namespace {

// The system's group box draws its frame and caption only: the inside is filled here, in the box's colour, so
// that it can hold controls of its own.
class GroupBoxWidget : public NativeControl {
public:
    explicit GroupBoxWidget(TGroupBox* box)
        : NativeControl(box, CreateChildWindow(L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN)) {}

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        return message == WM_ERASEBKGND ? FillInColour(wParam, result)
                                        : NativeControl::Handle(message, wParam, lParam, result);
    }

    HBRUSH ChildColours(HDC dc) override {
        SetTextColor(dc, ColorRefOf(control->Font().Color));
        SetBkColor(dc, ColorRefOf(control->Color()));
        return BrushOf(control->Color());
    }
};

}  // namespace

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner, [this] { return new GroupBoxWidget(this); }) {}

void TGroupBox::WidgetCreated() { SetWindowTextW(WindowOf(this), ShownWide(caption_).c_str()); }
