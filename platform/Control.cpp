#include "platform/Control.h"

#include "platform/QtSupport.h"

#include <QWidget>

#include <algorithm>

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

void TControl::Repaint() {
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        if (self->widget_)
            self->widget_->update();
    } else if (parent_ && parent_->widget_) {
        parent_->widget_->update(Left(), Top(), width_, height_);
    }
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner), widget_(widget) {
    // A control keeps the mouse to itself, as a window does: a move over a child never reaches its parent.
    widget_->setAttribute(Qt::WA_NoMousePropagation);
}

TWinControl::TWinControl(TComponent* owner, std::function<QWidget*()> make) : TControl(owner), make_(std::move(make)) {}

QWidget* TWinControl::Widget() const {
    if (!widget_)
        const_cast<TWinControl*>(this)->MakeWidget();
    return widget_;
}

void TWinControl::MakeWidget() {
    widget_ = make_();
    make_ = nullptr;
    widget_->setAttribute(Qt::WA_NoMousePropagation);
    PlaceWidget();
    LookChanged();
    WidgetCreated();
    // The controls on it come with it, in the order they were put there.
    for (TControl* child : controls_)
        if (auto* windowed = dynamic_cast<TWinControl*>(child))
            windowed->Widget();
}

void TWinControl::PlaceWidget() {
    if (Parent())
        widget_->setParent(Parent()->Widget());
    BoundsChanged();
    if (Parent())
        widget_->setVisible(Visible());
}

TWinControl::~TWinControl() {
    // Owned controls go first: their widgets may be children of this one.
    DestroyComponents();
    for (TControl* child : controls_)
        child->parent_ = nullptr;
    controls_.clear();
    TControl::SetParent(nullptr);
    delete widget_;
}

HWND TWinControl::Handle() {
    Widget()->winId();
    return this;
}

void TWinControl::SetParent(TWinControl* parent) {
    TControl::SetParent(parent);
    if (!widget_) {
        // Put on a parent whose widget is there already: it may be showing, so this one comes now.
        if (parent && parent->widget_)
            MakeWidget();
        return;
    }
    widget_->setParent(parent ? parent->Widget() : nullptr);
    BoundsChanged();
    widget_->setVisible(Visible());
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool /*allowDisabled: every control here is enabled*/) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* control = *it;
        if (!control->IsWindowed() && control->Visible() && control->BoundsRect().Contains(pos))
            return control;
    }
    return nullptr;
}

TPoint TWinControl::ClientToScreen(TPoint point) const {
    const QPoint global = Widget()->mapToGlobal(QPoint(point.x, point.y));
    const TPoint origin = ScreenOrigin();
    return {global.x() - origin.x, global.y() - origin.y};
}

void TWinControl::PaintControls(TCanvas& canvas) const {
    for (TControl* control : controls_) {
        if (control->IsWindowed() || !control->Visible())
            continue;
        canvas.painter.save();
        canvas.painter.translate(control->Left(), control->Top());
        canvas.painter.setClipRect(0, 0, control->Width(), control->Height());
        control->Paint(canvas);
        canvas.painter.restore();
    }
}

void TWinControl::BoundsChanged() {
    if (!widget_)
        return;
    if (Parent())
        widget_->setGeometry(Left(), Top(), Width(), Height());
    else
        widget_->resize(Width(), Height());
}

void TWinControl::VisibleChanged() {
    if (widget_ && Parent())
        widget_->setVisible(Visible());
}

void TWinControl::LookChanged() {
    if (!widget_)
        return;
    widget_->setFont(ToQFont(Font()));
    widget_->update();
}
