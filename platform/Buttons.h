#pragma once

// The push button and the two check buttons: a caption each; the check buttons have a state.

#include "platform/Control.h"

// What the three share: a caption, and a checked state that only the check buttons show.
class TButtonControl : public TWinControl {
public:
    AnsiString Caption() const;
    void SetCaption(const AnsiString& caption);

protected:
    TButtonControl(TComponent* owner, std::function<NativeControl*()> make) : TWinControl(owner, std::move(make)) {}
    bool IsChecked() const;
    void SetIsChecked(bool checked);
    void WidgetCreated() override;

private:
    AnsiString caption_;  // kept here until the widget is made
    bool checked_ = false;
};

class TButton : public TButtonControl {
public:
    explicit TButton(TComponent* owner);
};

class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TComponent* owner);
    bool Checked() const { return IsChecked(); }
    void SetChecked(bool checked) { SetIsChecked(checked); }
};

// Checking one unchecks the other radio buttons of the same parent.
class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* owner);
    bool Checked() const { return IsChecked(); }
    void SetChecked(bool checked);
};
