/*
 * Backs a group box with a QGroupBox whose title is filled in once the widget exists.
 */
#include "platform/GroupBox.h"

#include "platform/qt/QtSupport.h"

#include <QGroupBox>

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner, [] { return AsNative(new QGroupBox); }) {}

void TGroupBox::WidgetCreated() { static_cast<QGroupBox*>(QtWidget(this))->setTitle(ToQString(caption_)); }
