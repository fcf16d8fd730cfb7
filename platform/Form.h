#pragma once

#include "platform/Control.h"

#include <cstdint>
#include <vector>

// A top-level window. Left and Top are screen coordinates, (0, 0) being the primary screen's top-left corner.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// The backend's wait for the end of a modal show.
struct ModalLoop;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);

    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientSize(int width, int height) { SetBounds(TControl::Left(), TControl::Top(), width, height); }

    int Left() const override;
    int Top() const override;

    void Show();
    void Hide();
    bool Showing() const;
    // Raises the window and gives it the keyboard, as a click on it does (a borderless stay-on-top window gets
    // it from no one else).
    void TakeKeyboard();
    // Gives the keyboard back to the window that had it before this form took it (TakeKeyboard, or a click); to
    // no window of the program when that one is gone.
    void GiveKeyboardBack();
    // The form hears each key pressed in it before the control that has the keyboard does.
    TKeyEvent OnKeyDown;
    // Whether the control that has the keyboard shows a focus mark: from the first key pressed in the form until
    // it loses the keyboard, so that a mouse user sees the design as it is.
    bool FocusCues() const { return focusCues_; }
    void SetFocusCues(bool shown);
    // Closes the window; closing the main form ends the program. On a form shown modally it only sets
    // ModalResult to mrCancel, which ends ShowModal.
    void Close();

    // Shows the form and waits, dispatching events, until ModalResult is set; then hides it and returns it.
    // The other windows of the program take no input meanwhile. A borderless form comes up as a popup above
    // the program's stay-on-top windows and takes the keyboard.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);

    // How a screen reader meets the window: a dialog when its border is a dialog's or another form owns it (asks
    // for that form), else a window of the program.
    bool SpokenAsDialog() const;

    // Whether files dropped at a client point would be taken; elsewhere the pointer shows a refusal.
    virtual bool DropTargetAt(TPoint /*point*/) const { return true; }

    // Stay-on-top forms that are showing, lowered so that a box or dialog of the program can come above them.
    static std::vector<TForm*> LowerStayOnTopForms();
    static void RaiseForms(const std::vector<TForm*>& forms);

protected:
    void BoundsChanged() override;
    void WidgetCreated() override;

private:
    friend class FormWidget;
    void Closed();
    void UpdateWindowFlags();
    // For the backends: a key pressed in the form, heard first by OnKeyDown; true when the handler kept it.
    bool KeyDown(unsigned short key, TShiftState shift);
    // For the backends: the form lost the keyboard.
    void KeyboardLost();

    AnsiString caption_;
    TBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TFormStyle formStyle_ = fsNormal;
    int modalResult_ = mrNone;
    ModalLoop* modalLoop_ = nullptr;
    bool focusCues_ = false;
    std::uintptr_t keyboardFrom_ = 0;  // the window that had the keyboard before, as the system names it
};
