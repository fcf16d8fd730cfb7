#include "platform/GroupBox.h"

#include "platform/QtSupport.h"

#include <QGroupBox>

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner, [] { return new QGroupBox; }) {}

void TGroupBox::SetCaption(const AnsiString& caption) {
    caption_ = caption;
    if (WidgetMade())
        WidgetCreated();
}

void TGroupBox::WidgetCreated() { static_cast<QGroupBox*>(Widget())->setTitle(ToQString(caption_)); }
