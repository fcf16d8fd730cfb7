#pragma once

#include "platform/Control.h"

// A raised (or lowered) box with a centred caption; the launcher's buttons are panels.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut bevel);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    // A panel that works as a push button: the keyboard reaches it, Enter and Space click it, it shows a focus
    // mark while it has the keyboard (and its form shows focus cues), and a screen reader meets a button that it
    // can press, named by the caption, or by AccessibleName while the caption is empty.
    bool ActsAsButton() const { return actsAsButton_; }
    void SetActsAsButton(bool acts);
    AnsiString SpokenName() const override;
    // The colour as a screen reader tells it; empty for the button face's.
    AnsiString SpokenColor() const;
    // AccessibleDescription, then the colour.
    AnsiString SpokenDescription() const override;

    // A click is a left press and release inside the panel; the second press of a double-click is no click.
    // The panel holds the mouse from a press until its release.
    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    // Moves over the panel's own surface, not over its children.
    TMouseMoveEvent OnMouseMove;

protected:
    void LookChanged() override;

private:
    friend class PanelWidget;
    // Whether a focus mark shows now.
    bool ShowsFocus() const;

    AnsiString caption_;
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    TAlignment alignment_ = taCenter;
    bool actsAsButton_ = false;
    TColor toldColor_ = clBtnFace;  // the colour screen readers last heard of
};
