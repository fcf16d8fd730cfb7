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

void TWinControl::PlaceWidget() {
    if (Parent())
        ::SetParent(native_->hwnd, WindowOf(Parent()));
    BoundsChanged();
    if (Parent())
        ShowWindow(native_->hwnd, Visible() ? SW_SHOWNA : SW_HIDE);
}

void DestroyNative(NativeControl* native) { delete native; }

TObject* TWinControl::Handle() {
    Native();
    return this;
}

void TWinControl::SetParent(TWinControl* parent) {
    TControl::SetParent(parent);
    if (!native_) {
        // Put on a parent whose window is there already: it may be showing, so this one comes now.
        if (parent && parent->native_)
            MakeWidget();
        return;
    }
    ::SetParent(native_->hwnd, parent ? WindowOf(parent) : ApplicationWindow());
    BoundsChanged();
    ShowWindow(native_->hwnd, parent && Visible() ? SW_SHOWNA : SW_HIDE);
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

void TWinControl::VisibleChanged() {
    if (native_ && native_->hwnd && Parent())
        ShowWindow(native_->hwnd, Visible() ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::LookChanged() {
    if (!native_ || !native_->hwnd)
        return;
    SendMessageW(native_->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandleOf(Font())), FALSE);
    InvalidateRect(native_->hwnd, nullptr, TRUE);
}
