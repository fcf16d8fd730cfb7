/*
 * Ties controls to QWidgets. A TWinControl has a widget of its own, given at construction or made
 * later by MakeWidget, while PaintControls draws the other controls of a parent onto the parent's
 * canvas. While there is no widget, BoundsChanged, LookChanged and Repaint do nothing.
 */
#include "platform/Control.h"

#include "platform/Backend.h"
#include "platform/qt/QtSupport.h"

#include <QAccessible>
#include <QWidget>

void TControl::Repaint() {
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        if (self->native_)
            FromNative(self->native_)->update();
    } else if (parent_ && parent_->native_) {
        // Such a control has its pixels on the parent's widget, so only the rectangle it covers
        // there is marked for repainting.
        FromNative(parent_->native_)->update(Left(), Top(), width_, height_);
    }
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* owner, NativeControl* native) : TControl(owner), native_(native) {
    // A control keeps the mouse to itself, as a window does: a move over a child never reaches its parent.
    FromNative(native_)->setAttribute(Qt::WA_NoMousePropagation);
}

void TWinControl::MakeWidget() {
    native_ = make_();
    make_ = nullptr;
    FromNative(native_)->setAttribute(Qt::WA_NoMousePropagation);
    FinishMaking();
    // The new widget knows nothing of a name set earlier, so it is passed on here.
    if (!accessibleName_.empty())
        TellScreenReaders(*this, ScreenReaderNews::Name);
}

// Qt deletes child widgets along with their parent, so a child's pointer must not be used after
// this.
void DestroyNative(NativeControl* native) { delete FromNative(native); }

// Qt hides a widget when its parent changes, so one that is to stay visible needs ShowNative
// afterwards.
void SetNativeParent(NativeControl* native, TWinControl* parent) {
    FromNative(native)->setParent(parent ? QtWidget(parent) : nullptr);
}

void ShowNative(NativeControl* native, bool shown) { FromNative(native)->setVisible(shown); }

TObject* TWinControl::Handle() {
    // Asking for winId makes Qt create the window behind the widget if there is none yet; the
    // number itself is not used.
    QtWidget(this)->winId();
    return this;
}

TPoint TWinControl::ClientToScreen(TPoint point) const {
    const QPoint global = QtWidget(this)->mapToGlobal(QPoint(point.x, point.y));
    // A global x of 1930 with an origin x of 1920 gives 10.
    const TPoint origin = ScreenOrigin();
    return {global.x() - origin.x, global.y() - origin.y};
}

void TWinControl::PaintControls(TCanvas& canvas) const {
    // List order is painting order: a later control covers an earlier one where they overlap.
    for (TControl* control : controls_) {
        if (control->IsWindowed() || !control->Visible())
            continue;
        // Each control paints with 0,0 at its own top left and is clipped to its size; save and
        // restore keep the shifts from adding up from one control to the next.
        canvas.painter.save();
        canvas.painter.translate(control->Left(), control->Top());
        canvas.painter.setClipRect(0, 0, control->Width(), control->Height());
        control->Paint(canvas);
        canvas.painter.restore();
    }
}

void TWinControl::BoundsChanged() {
    if (!native_)
        return;
    // Without a parent only the size is passed on, so a window stays where it is on the screen.
    if (Parent())
        FromNative(native_)->setGeometry(Left(), Top(), Width(), Height());
    else
        FromNative(native_)->resize(Width(), Height());
}

void TWinControl::LookChanged() {
    if (!native_)
        return;
    FromNative(native_)->setFont(ToQFont(Font()));
    FromNative(native_)->update();
}

void TWinControl::SetFocus() { QtWidget(this)->setFocus(Qt::OtherFocusReason); }

bool TWinControl::Focused() const { return native_ && FromNative(native_)->hasFocus(); }

void RepaintTree(TWinControl& control) {
    QWidget* widget = QtWidget(control);
    widget->update();
    // findChildren goes through the whole subtree, so deeper widgets are marked too.
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->update();
}

// The toolkit tells screen readers of a new name itself.
void TellScreenReaders(TWinControl& control, ScreenReaderNews news) {
    QWidget* widget = QtWidget(control);
    if (news == ScreenReaderNews::Name) {
        widget->setAccessibleName(ToQString(control.SpokenName()));
    } else if (QAccessible::isActive()) {
        QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}
