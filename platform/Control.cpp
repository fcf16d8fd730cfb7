#include "platform/Control.h"

#include "platform/Backend.h"
#include "platform/TabControl.h"

#include <algorithm>

// What a control is apart from the window that shows it: its place, parent, look and children.

// ---- TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() { SetParent(nullptr); }

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    if (parent_) {
        auto& siblings = parent_->controls_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_->Repaint();
    }
    parent_ = parent;
    if (parent_) {
        parent_->controls_.push_back(this);
        if (parentFont_)
            TakeFont(parent_->Font());
        parent_->Repaint();
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (parent_)
        parent_->Repaint();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    BoundsChanged();
    if (parent_)
        parent_->Repaint();
}

void TControl::SetVisible(bool visible) {
    visible_ = visible;
    VisibleChanged();
    if (parent_)
        parent_->Repaint();
}

void TControl::SetColor(TColor color) {
    color_ = color;
    LookChanged();
}

void TControl::SetFont(const TFont& font) {
    parentFont_ = false;
    TakeFont(font);
}

void TControl::SetParentFont(bool parentFont) {
    parentFont_ = parentFont;
    if (parentFont_ && parent_)
        TakeFont(parent_->Font());
}

void TControl::TakeFont(const TFont& font) {
    font_ = font;
    LookChanged();
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : self->controls_)
            if (child->parentFont_)
                child->TakeFont(font_);
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool /*allowDisabled: every control here is enabled*/) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* control = *it;
        if (!control->IsWindowed() && control->Visible() && control->BoundsRect().Contains(pos))
            return control;
    }
    return nullptr;
}

// ---- TWinControl's widget

TWinControl::TWinControl(TComponent* owner, std::function<NativeControl*()> make)
    : TControl(owner), make_(std::move(make)) {}

TWinControl::~TWinControl() {
    if (pageOf_)
        std::erase(pageOf_->pageControls_, this);
    // Owned controls go first: their widgets may be children of this one.
    DestroyComponents();
    for (TControl* child : controls_)
        child->parent_ = nullptr;
    controls_.clear();
    TControl::SetParent(nullptr);
    DestroyNative(native_);
}

NativeControl* TWinControl::Native() const {
    if (!native_)
        const_cast<TWinControl*>(this)->MakeWidget();
    return native_;
}

void TWinControl::FinishMaking() {
    PlaceWidget();
    LookChanged();
    WidgetCreated();
    // The controls on it come with it, in the order they were put there.
    for (TControl* child : controls_)
        if (auto* windowed = dynamic_cast<TWinControl*>(child))
            windowed->Native();
}

void TWinControl::PlaceWidget() {
    if (Parent())
        SetNativeParent(native_, Parent());
    BoundsChanged();
    if (Parent())
        ShowNative(native_, Visible());
}

void TWinControl::SetParent(TWinControl* parent) {
    TControl::SetParent(parent);
    if (!native_) {
        // Put on a parent whose widget is there already: it may be showing, so this one comes now.
        if (parent && parent->native_)
            MakeWidget();
        return;
    }
    SetNativeParent(native_, parent);
    BoundsChanged();
    // Taken off every parent, a control shows nowhere: its widget must not come up as a window of its own.
    ShowNative(native_, parent && Visible());
}

void TWinControl::VisibleChanged() {
    if (native_ && Parent())
        ShowNative(native_, Visible());
}

void TWinControl::SetAccessibleDescription(const AnsiString& description) {
    if (description == accessibleDescription_)
        return;
    accessibleDescription_ = description;
    if (native_)
        TellScreenReaders(*this, ScreenReaderNews::Description);
}

void TWinControl::SetAccessibleName(const AnsiString& name) {
    if (name == accessibleName_)
        return;
    accessibleName_ = name;
    if (native_)
        TellScreenReaders(*this, ScreenReaderNews::Name);
}
