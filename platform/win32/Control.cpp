#include "platform/win32/Win32.h"

#include "platform/Control.h"

#include "platform/Backend.h"
#include "platform/win32/Graphics.h"
#include "platform/win32/NativeControl.h"

void TControl::Repaint() {
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        if (self->native_ && self->native_->hwnd)
            InvalidateRect(self->native_->hwnd, nullptr, TRUE);
    } else if (parent_ && parent_->native_ && parent_->native_->hwnd) {
        const RECT rect{Left(), Top(), Left() + width_, Top() + height_};
        InvalidateRect(parent_->native_->hwnd, &rect, TRUE);
    }
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* owner, NativeControl* native) : TControl(owner), native_(native) {}

// The parent's window comes first, and this one is made on it: the system's controls tell the window they are
// made on what happens to them. Making the parent's window makes its children's, this one's among them.
void TWinControl::MakeWidget() {
    const HWND parentWindow = Parent() ? WindowOf(Parent()) : nullptr;
    if (native_)
        return;
    {
        const MakingOn on(parentWindow);
        native_ = make_();
    }
    make_ = nullptr;
    FinishMaking();
}

void DestroyNative(NativeControl* native) { delete native; }

// Off every parent, a control's window waits on the program's own window, hidden. A window made on its parent
// has it already: moving it there again would only cost the system a pass over its siblings.
void SetNativeParent(NativeControl* native, TWinControl* parent) {
    const HWND to = parent ? WindowOf(parent) : ApplicationWindow();
    if (GetAncestor(native->hwnd, GA_PARENT) != to)
        ::SetParent(native->hwnd, to);
}

void ShowNative(NativeControl* native, bool shown) {
    if (native->hwnd)
        ShowWindow(native->hwnd, shown ? SW_SHOWNA : SW_HIDE);
}

TObject* TWinControl::Handle() {
    Native();
    return this;
}

TPoint TWinControl::ClientToScreen(TPoint point) const {
    POINT at{point.x, point.y};
    ::ClientToScreen(WindowOf(this), &at);
    return {at.x, at.y};
}

void TWinControl::PaintControls(TCanvas& canvas) const {
    for (TControl* control : controls_) {
        if (control->IsWindowed() || !control->Visible())
            continue;
        const int saved = SaveDC(canvas.dc);
        OffsetViewportOrgEx(canvas.dc, control->Left(), control->Top(), nullptr);
        IntersectClipRect(canvas.dc, 0, 0, control->Width(), control->Height());
        control->Paint(canvas);
        RestoreDC(canvas.dc, saved);
    }
}

void TWinControl::BoundsChanged() {
    if (native_ && native_->hwnd)
        SetWindowPos(native_->hwnd, nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::LookChanged() {
    if (!native_ || !native_->hwnd)
        return;
    SendMessageW(native_->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandleOf(Font())), FALSE);
    InvalidateRect(native_->hwnd, nullptr, TRUE);
}

void TWinControl::SetFocus() { FocusWhenActive(this); }

bool TWinControl::Focused() const { return native_ && native_->hwnd && GetFocus() == native_->hwnd; }

void RepaintTree(TWinControl& control) {
    RedrawWindow(WindowOf(control), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TellScreenReaders(TWinControl& control, ScreenReaderNews news) {
    NotifyWinEvent(news == ScreenReaderNews::Name ? EVENT_OBJECT_NAMECHANGE : EVENT_OBJECT_DESCRIPTIONCHANGE,
                   WindowOf(control), OBJID_CLIENT, CHILDID_SELF);
}
