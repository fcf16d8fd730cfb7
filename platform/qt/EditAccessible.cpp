/*
 * Gives chosen QLineEdits an accessible object of the launcher's own. ServeEditToScreenReaders
 * installs a factory with Qt and marks the entry with a property; when Qt later needs an
 * accessible object, EditAccessibleFor makes one for a marked entry and declines the rest. The
 * object keeps no copy of the text: reads and edits go to the live widget, so offsets refer to
 * what the entry holds at that moment.
 */
#include "platform/qt/EditAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

// Marks the entries served here: the toolkit's own dialogs keep theirs.
constexpr char kOwnAccessible[] = "quickshelfAccessible";

// A one-line entry as a screen reader meets it: an editable text whose whole text is one run of the same look.
// The toolkit's own gives every offset an empty run, and a screen reader that reads by runs then drops the last
// letter ("Note" for "Notes").
class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(QLineEdit* line) : QAccessibleWidget(line, QAccessible::EditableText) {}

    // The cast holds because the constructor takes nothing but a QLineEdit.
    QLineEdit* Line() const { return static_cast<QLineEdit*>(widget()); }

    // Qt reaches the text interfaces through this call. The casts matter: each base has its own
    // address within the object, and a bare this turned into void* would not point at the one
    // asked for.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        // Value is what the entry holds; the name, description and other kinds come from the base
        // class.
        if (kind == QAccessible::Value)
            return Line()->text();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value)
            Line()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Line()->isReadOnly();
        state.readOnly = Line()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // ---- the text

    QString text(int startOffset, int endOffset) const override {
        // The end offset is not included: for "Notes", 1 to 3 gives "ot".
        return Line()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Line()->text().size()); }

    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // The offset just past the last letter is allowed, since the text cursor can stand there:
        // in "Notes", offsets 0 to 5 all give the run 0 to 5, while 6 gives -1 and -1.
        if (offset < 0 || offset > characterCount()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = characterCount();
        // No attributes are listed; the answer lies in the two offsets.
        return {};
    }

    int cursorPosition() const override { return Line()->cursorPosition(); }
    void setCursorPosition(int position) override { Line()->setCursorPosition(position); }

    // A QLineEdit has at most one selection, so 0 is the only index the selection methods act on.
    int selectionCount() const override { return Line()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index == 0 && Line()->hasSelectedText()) {
            *startOffset = Line()->selectionStart();
            *endOffset = Line()->selectionEnd();
        }
    }
    // With room for one selection, adding another replaces it.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override {
        if (index == 0)
            Line()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index == 0)
            Line()->setSelection(startOffset, endOffset - startOffset);
    }

    // Where a character is on the screen: measured from the text cursor, which the entry places for its scroll.
    QRect characterRect(int offset) const override {
        const QString shown = Line()->text();
        // The offset after the last letter has no character, so it gets an empty rectangle here
        // although attributes accepts it.
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics = Line()->fontMetrics();
        const QRect cursor = Line()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The character's x is the cursor's x plus the difference between two text widths. With
        // the cursor at offset 2, its centre at 30 and letters 8 wide, offset 4 gives 30 + 32 - 16
        // = 46.
        const int x = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(Line()->cursorPosition()));
        const QRect place(x, cursor.top(), metrics.horizontalAdvance(shown.at(offset)), cursor.height());
        return place.translated(Line()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Line()->cursorPositionAt(Line()->mapFromGlobal(point));
    }
    // The entry scrolls to keep its cursor in view, so showing a place in the text means moving
    // the cursor there.
    void scrollToSubstring(int startIndex, int) override { Line()->setCursorPosition(startIndex); }

    // ---- editing, as typing would

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Insertion arrives with equal offsets and deletion with an empty text. Replacing 1 to 3 of
    // "Notes" with "a" gives "Naes".
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        // QLineEdit's read-only setting holds back the user's typing but not setText, so it is
        // checked here.
        if (Line()->isReadOnly())
            return;
        Line()->setText(Line()->text().replace(startOffset, endOffset - startOffset, text));
    }
};

QAccessibleInterface* EditAccessibleFor(const QString&, QObject* object) {
    // An entry without the mark has an invalid property value, which reads as false; the null
    // returned then lets Qt try its other factories.
    if (auto* line = qobject_cast<QLineEdit*>(object); line && line->property(kOwnAccessible).toBool())
        return new EditAccessible(line);
    return nullptr;
}

}  // namespace

void ServeEditToScreenReaders(QLineEdit& line) {
    // A static is initialised once, so the factory is installed once however many entries are
    // served.
    static const bool installed = (QAccessible::installFactory(EditAccessibleFor), true);
    (void)installed;
    // Qt keeps the accessible object it first makes for a widget, so the mark has to be there
    // before one is asked for.
    line.setProperty(kOwnAccessible, true);
}
