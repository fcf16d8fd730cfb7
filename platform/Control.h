#pragma once

#include "platform/Component.h"
#include "platform/Font.h"

#include <cstdint>
#include <functional>
#include <vector>

class TWinControl;
class TTabControl;
// Where shapes are drawn: the backend's painter.
struct TCanvas;
// The backend's object behind a windowed control (a widget, a window): opaque above the layer.
struct NativeControl;

// A window handle names a windowed control, a form, or the application itself. Declarations below spell it
// TObject*, so that the Windows backend's own files can know the system's handle by this name.
#ifndef QUICKSHELF_SYSTEM_NAMES
using HWND = TObject*;
#endif

// A message sent to a window: its number and its two parameters.
struct TMessage {
    unsigned Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

// Anything with a place inside a parent: a windowed control or a shape its parent paints.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    virtual int Left() const { return left_; }
    virtual int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    virtual void SetLeft(int left) { SetBounds(left, Top(), width_, height_); }
    virtual void SetTop(int top) { SetBounds(Left(), top, width_, height_); }
    void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return {Left(), Top(), Left() + width_, Top() + height_}; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    // A control follows its parent's font until it is given one of its own.
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    // Drawn by the parent, for controls without a window of their own.
    virtual void Paint(TCanvas&) {}
    virtual bool IsWindowed() const { return false; }

protected:
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}
    virtual void LookChanged() {}
    void Repaint();

private:
    friend class TWinControl;
    void TakeFont(const TFont& font);

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    TColor color_ = clBtnFace;
    TFont font_;
    bool parentFont_ = true;
};

// A control with a window of its own, which holds and paints its children.
class TWinControl : public TControl {
public:
    ~TWinControl() override;

    // The native window, created at the first request.
    TObject* Handle();

    // The shape-only child under a point of the client area, the last created tried first; windows are not
    // looked at.
    TControl* ControlAtPos(TPoint pos, bool allowDisabled) const;
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(index); }

    // Client point to screen point, in the coordinates of the primary screen.
    TPoint ClientToScreen(TPoint point) const;

    // Messages from the desktop that the toolkit does not turn into events; a window that wants one overrides
    // this and passes the others on.
    virtual void Dispatch(TMessage& message) { message.Result = 0; }

    void SetParent(TWinControl* parent) override;
    bool IsWindowed() const override { return true; }

    // Gives the control the keyboard: now if its window has it, else whenever its window next gets it.
    void SetFocus();
    // Whether the control has the keyboard now.
    bool Focused() const;

    // What a screen reader calls the control when the control shows no text of its own to be named by.
    const AnsiString& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(const AnsiString& name);
    // The name a screen reader says now.
    virtual AnsiString SpokenName() const { return accessibleName_; }
    // What a screen reader tells of the control after its name and role (what a button opens).
    const AnsiString& AccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleDescription(const AnsiString& description);
    // The description a screen reader tells now.
    virtual AnsiString SpokenDescription() const { return accessibleDescription_; }
    // The tab row on whose chosen page the control shows (TTabControl::SetPageControls); null for none.
    TTabControl* PageOf() const { return pageOf_; }
    // The backend's object that stands for the control, made here at the first need.
    NativeControl* Native() const;
    bool WidgetMade() const { return native_ != nullptr; }

protected:
    // Takes the backend's object that stands for this control; it is freed with the control.
    TWinControl(TComponent* owner, NativeControl* native);
    // The backend's object comes into being at the first need: when the control, or the window it is on, is
    // first shown or its object asked for. Until then the control keeps its state itself, and a hidden form
    // costs nothing.
    TWinControl(TComponent* owner, std::function<NativeControl*()> make);

    // The widget has just been made and placed: hand it the control's own state.
    virtual void WidgetCreated() {}
    // Puts the new widget on its parent's; a page of a page control goes onto its page control instead.
    virtual void PlaceWidget();

    void PaintControls(TCanvas& canvas) const;
    void BoundsChanged() override;
    void VisibleChanged() override;
    void LookChanged() override;

private:
    friend class TControl;
    friend class TTabControl;
    // Makes the backend's widget (each backend its own way), then FinishMaking: places it and hands it the
    // control's state and its children.
    void MakeWidget();
    void FinishMaking();

    NativeControl* native_ = nullptr;
    std::function<NativeControl*()> make_;
    AnsiString accessibleName_;
    AnsiString accessibleDescription_;
    TTabControl* pageOf_ = nullptr;
    std::vector<TControl*> controls_;
};
