#include "platform/Edit.h"

#include "platform/qt/EditAccessible.h"
#include "platform/qt/QtSupport.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <climits>

class EditWidget : public QLineEdit {
public:
    explicit EditWidget(TEdit* edit) : edit_(edit) { ServeEditToScreenReaders(*this); }

    // The bytes last set, and the text they were shown as: bytes that are not UTF-8 cannot come back through
    // the shown text, so they are handed back whole for as long as the entry shows that text.
    AnsiString givenBytes;
    QString givenShown;

protected:
    // The key-press event sees the character first; the entry then handles it as usual.
    void keyPressEvent(QKeyEvent* event) override {
        const QByteArray typed = event->text().toUtf8();
        if (!typed.isEmpty()) {
            char key = typed[0];
            Fire(edit_->OnKeyPress, edit_, key);
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    TEdit* edit_;
};

static EditWidget& Line(const TEdit& edit) { return *static_cast<EditWidget*>(QtWidget(edit)); }

TEdit::TEdit(TComponent* owner) : TWinControl(owner, [this] { return AsNative(new EditWidget(this)); }) {
    SetColor(clWindow);
}

void TEdit::WidgetCreated() { SetMaxLength(maxLength_); }

AnsiString TEdit::Text() const {
    const EditWidget& line = Line(*this);
    return line.text() == line.givenShown ? line.givenBytes : FromQString(line.text());
}

void TEdit::SetText(const AnsiString& text) {
    EditWidget& line = Line(*this);
    line.givenBytes = text;
    line.givenShown = ToQString(text);
    line.setText(line.givenShown);
}

void TEdit::SetMaxLength(int maxLength) {
    maxLength_ = maxLength;
    if (WidgetMade())
        Line(*this).setMaxLength(maxLength > 0 ? maxLength : INT_MAX);
}
