/*
 * Carries the caption and checked state of push buttons, check boxes and radio buttons across the
 * time before and after their Qt widget exists. The setters store a value and pass it on if the
 * widget is made, the getters ask the widget once there is one, and WidgetCreated hands over what
 * was stored until then.
 */
#include "platform/Buttons.h"

#include "platform/qt/QtSupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

// The cast is unchecked: it relies on the constructors below, whose factories make subclasses of
// QAbstractButton.
static QAbstractButton& Button(const TWinControl& control) { return *static_cast<QAbstractButton*>(QtWidget(control)); }

AnsiString TButtonControl::Caption() const { return WidgetMade() ? FromQString(Button(*this).text()) : caption_; }

void TButtonControl::SetCaption(const AnsiString& caption) {
    caption_ = caption;
    if (WidgetMade())
        Button(*this).setText(ToQString(caption));
}

// The user may have changed it since.
bool TButtonControl::IsChecked() const { return WidgetMade() ? Button(*this).isChecked() : checked_; }

void TButtonControl::SetIsChecked(bool checked) {
    checked_ = checked;
    if (WidgetMade())
        Button(*this).setChecked(checked);
}

void TButtonControl::WidgetCreated() {
    Button(*this).setText(ToQString(caption_));
    Button(*this).setChecked(checked_);
}

TButton::TButton(TComponent* owner) : TButtonControl(owner, [] { return AsNative(new QPushButton); }) {}

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner, [] { return AsNative(new QCheckBox); }) {}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner, [] { return AsNative(new QRadioButton); }) {}

void TRadioButton::SetChecked(bool checked) {
    SetIsChecked(checked);
    // The others of the parent go out, as the widgets do it once they are there.
    if (!checked || WidgetMade() || !Parent())
        return;
    // With A stored as checked, checking B clears A here, so WidgetCreated does not later hand
    // over two checked buttons.
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); other && other != this)
            other->SetIsChecked(false);
}
