/*
 * Puts a multi-line text field on a QPlainTextEdit that itself holds the text and the read-only
 * state: getters read straight from the widget, and setters write to it and then tell screen
 * readers.
 */
#include "platform/Memo.h"

#include "platform/Backend.h"
#include "platform/qt/QtSupport.h"

#include <QPlainTextEdit>

static QPlainTextEdit& Edit(const TMemo& memo) { return *static_cast<QPlainTextEdit*>(QtWidget(memo)); }

// The widget is passed ready made, not as a factory, so the body can configure it at once.
TMemo::TMemo(TComponent* owner) : TWinControl(owner, AsNative(new QPlainTextEdit)) {
    QPlainTextEdit& edit = Edit(*this);
    edit.document()->setDocumentMargin(1);
    // A memo of the first desktop shows no scroll bars unless asked to.
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetColor(clWindow);
}

AnsiString TMemo::Text() const { return FromQString(Edit(*this).toPlainText()); }

void TMemo::SetText(const AnsiString& text) {
    Edit(*this).setPlainText(ToQString(text));
    TellScreenReaders(*this, ScreenReaderNews::Name);
}

bool TMemo::ReadOnly() const { return Edit(*this).isReadOnly(); }

void TMemo::SetReadOnly(bool readOnly) {
    Edit(*this).setReadOnly(readOnly);
    TellScreenReaders(*this, ScreenReaderNews::Name);
}

void TMemo::LookChanged() {
    TWinControl::LookChanged();
    QPalette palette = Edit(*this).palette();
    // Base is the palette role a text edit paints behind its text.
    palette.setColor(QPalette::Base, ToQColor(Color()));
    palette.setColor(QPalette::Text, ToQColor(Font().Color));
    Edit(*this).setPalette(palette);
}
