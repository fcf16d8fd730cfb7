#include "platform/Form.h"

#include "platform/Backend.h"

#include "platform/Application.h"
#include "platform/ShellApi.h"
#include "platform/qt/NativeMenu.h"
#include "platform/qt/OwnedDialog.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/X11.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

struct ModalLoop {
    QEventLoop loop;
};

// The exact bytes of each local file's name, whatever its encoding; addresses are left out.
static std::vector<std::string> LocalPaths(const QMimeData& data) {
    std::vector<std::string> paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            paths.push_back(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
    return paths;
}

// Chooses copy, or else link, of what the source offers; false when it offers neither.
static bool TakeAsCopy(QDropEvent& event) {
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction})
        if (event.possibleActions() & action) {
            event.setDropAction(action);
            return true;
        }
    return false;
}

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm* form) : form_(form) {
        setAttribute(Qt::WA_QuitOnClose, false);
        static const bool served = (QAccessible::installFactory(AccessibleFor), true);
        (void)served;
    }

    // The window that has the keyboard now, unless it is one of the program's own: the one to give it back to.
    static void NoteKeyboardFrom(QWidget* window) {
        auto* formWidget = dynamic_cast<FormWidget*>(window);
        if (!formWidget || formWidget->isActiveWindow())
            return;
        if (const unsigned long holder = KeyboardHolder())
            formWidget->form_->keyboardFrom_ = holder;
    }

    // Each key pressed in a form goes to the form's OnKeyDown first, once, whichever of its controls has the
    // keyboard.
    static bool PreviewKey(QObject* target, QEvent* event) {
        if (event->type() != QEvent::KeyPress || target != QApplication::focusWidget())
            return false;
        auto* widget = qobject_cast<QWidget*>(target);
        auto* formWidget = widget ? dynamic_cast<FormWidget*>(widget->window()) : nullptr;
        if (!formWidget || QApplication::activePopupWidget())
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const unsigned short code = ToVirtualKey(key);
        return code && formWidget->form_->KeyDown(code, ToShiftState(key.modifiers()));
    }

protected:
    // Files are taken as a copy or a link, never as a move: a source told "moved" deletes its file. The pointer
    // shows a refusal wherever a drop would bind nothing.
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (!LocalPaths(*event->mimeData()).empty() && TakeAsCopy(*event))
            event->accept();  // where it may be dropped, the moves tell
        else
            event->ignore();
    }

    void dragMoveEvent(QDragMoveEvent* event) override {
        const QPoint at = event->position().toPoint();
        if (TakeAsCopy(*event) && form_->DropTargetAt({at.x(), at.y()}))
            event->accept();
        else
            event->ignore();
    }

    // A drop becomes the message the window would get from the file manager, with the local files' whole paths.
    void dropEvent(QDropEvent* event) override {
        std::vector<std::string> paths = LocalPaths(*event->mimeData());
        const QPoint at = event->position().toPoint();
        if (paths.empty() || !TakeAsCopy(*event) || !form_->DropTargetAt({at.x(), at.y()})) {
            event->ignore();
            return;
        }
        event->accept();
        TMessage message;
        message.Msg = WM_DROPFILES;
        message.WParam =
            reinterpret_cast<std::uintptr_t>(NewDrop(std::move(paths), {at.x(), at.y()}, rect().contains(at)));
        Fire([this](TMessage& m) { form_->Dispatch(m); }, message);
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::ActivationChange && !isActiveWindow())
            form_->KeyboardLost();
        QWidget::changeEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        if (form_->modalLoop_) {  // closed by the window system while modal: as Close does
            event->ignore();
            form_->SetModalResult(mrCancel);
            return;
        }
        QWidget::closeEvent(event);
        if (event->isAccepted())
            form_->Closed();
    }

private:
    // A window as a screen reader meets it: a frame or a dialog, not the toolkit's nameless filler.
    class Accessible : public QAccessibleWidget {
    public:
        explicit Accessible(FormWidget* widget) : QAccessibleWidget(widget) {}
        QAccessible::Role role() const override {
            return static_cast<FormWidget*>(widget())->form_->SpokenAsDialog() ? QAccessible::Dialog
                                                                               : QAccessible::Window;
        }
    };

    static QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
        auto* form = dynamic_cast<FormWidget*>(object);
        return form ? new Accessible(form) : nullptr;
    }

    TForm* form_;
};

// A click gives the keyboard, as on the first desktop: to the modal window while one is up (a click on a window
// it blocks brings it back), else to the clicked window when the window manager leaves it alone (borderless
// stay-on-top windows, which it never gives the keyboard). A mere mouse move takes nothing.
static void GiveKeyboardOnPress(QWidget* pressed) {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* target = modal ? modal : pressed;
    if (!target->isVisible() || target->isActiveWindow() || QApplication::activePopupWidget())
        return;
    if (!modal && !target->windowFlags().testFlag(Qt::X11BypassWindowManagerHint))
        return;  // the window manager gives it the keyboard itself
    FormWidget::NoteKeyboardFrom(target);
    target->raise();
    target->activateWindow();
    FlushX11();
}

namespace {

class KeyPreview : public QObject {
protected:
    bool eventFilter(QObject* target, QEvent* event) override { return FormWidget::PreviewKey(target, event); }
};

}  // namespace

// A form's window, and the controls on it, come into being when it is first shown (or its window is asked for):
// a form that stays hidden costs no widget at all.
TForm::TForm(TComponent* owner) : TWinControl(owner, [this] { return AsNative(new FormWidget(this)); }) {
    static const bool watching = (WatchX11ButtonPresses(GiveKeyboardOnPress),
                                  QApplication::instance()->installEventFilter(new KeyPreview), true);
    (void)watching;
    SetColor(clBtnFace);
    SetFont(TFont{});
}

TForm::~TForm() = default;

void TForm::WidgetCreated() {
    QtWidget(this)->setAutoFillBackground(true);
    QtWidget(this)->setWindowTitle(ToQString(caption_));
    UpdateWindowFlags();
    BoundsChanged();  // new window flags make a new window
}

void TForm::SetCaption(const AnsiString& caption) {
    caption_ = caption;
    if (WidgetMade())
        QtWidget(this)->setWindowTitle(ToQString(caption));
}

void TForm::UpdateWindowFlags() {
    if (!WidgetMade())
        return;
    Qt::WindowFlags flags = borderStyle_ == bsDialog ? Qt::Dialog : Qt::Window;
    if (borderStyle_ == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        if (borderIcons_ & biSystemMenu)
            flags |= Qt::WindowSystemMenuHint;
        if ((borderIcons_ & biMinimize) && borderStyle_ != bsDialog)
            flags |= Qt::WindowMinimizeButtonHint;
        if ((borderIcons_ & biMaximize) && borderStyle_ != bsDialog)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (formStyle_ == fsStayOnTop) {
        flags |= Qt::WindowStaysOnTopHint;
        // A borderless stay-on-top window keeps the place it asks for, even off-screen, only when the window
        // manager leaves it alone.
        if (borderStyle_ == bsNone)
            flags = (flags & ~Qt::WindowType_Mask) | Qt::Tool | Qt::X11BypassWindowManagerHint;
    }
    QtWidget(this)->setWindowFlags(flags);
}

// Where the window really is: the window system may have moved it.
int TForm::Left() const { return WidgetMade() ? QtWidget(this)->x() - ScreenOrigin().x : TControl::Left(); }
int TForm::Top() const { return WidgetMade() ? QtWidget(this)->y() - ScreenOrigin().y : TControl::Top(); }

void TForm::BoundsChanged() {
    if (!WidgetMade())
        return;
    const TPoint origin = ScreenOrigin();
    QtWidget(this)->setGeometry(origin.x + TControl::Left(), origin.y + TControl::Top(), Width(), Height());
}

void TForm::Show() {
    if (!Application->OnTaskbar() && QGuiApplication::platformName() == QLatin1String("xcb"))
        SetSkipTaskbar(QtWidget(this));
    QtWidget(this)->show();
}

void TForm::Hide() {
    if (WidgetMade())
        QtWidget(this)->hide();
}

bool TForm::Showing() const { return WidgetMade() && QtWidget(this)->isVisible(); }

void TForm::TakeKeyboard() {
    // While the program waits for an answer the keyboard belongs to that window, as a click would give it.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* window = modal ? modal : QtWidget(this);
    if (QApplication::activePopupWidget())
        return;
    FormWidget::NoteKeyboardFrom(window);
    window->raise();
    window->activateWindow();
    FlushX11();
}

void TForm::GiveKeyboardBack() {
    if (!WidgetMade() || !QtWidget(this)->isActiveWindow())
        return;
    const unsigned long to = keyboardFrom_;
    keyboardFrom_ = 0;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GiveKeyboardTo(to);
}

void CloseWindow(TForm& form) { QtWidget(form)->close(); }

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    if (modalLoop_ && result != mrNone)
        modalLoop_->loop.quit();
}

int TForm::ShowModal() {
    QWidget* window = QtWidget(this);
    if (borderStyle_ == bsNone) {
        // A managed window never comes above the launcher, which bypasses the window manager: neither does this.
        window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint);
    }
    window->setWindowModality(Qt::ApplicationModal);
    const std::vector<TForm*> lowered = borderStyle_ == bsNone ? std::vector<TForm*>() : LowerStayOnTopForms();
    Application->ModalStarted();

    modalResult_ = mrNone;
    ModalLoop loop;
    modalLoop_ = &loop;
    const QPointer<QWidget> hadKeyboard = WindowWithTheKeyboard();
    window->show();
    window->raise();
    window->activateWindow();
    FlushX11();
    loop.loop.exec();
    modalLoop_ = nullptr;

    ReturnKeyboard(*window, hadKeyboard);
    window->hide();
    ReturnKeyboardAfter(hadKeyboard);
    Application->ModalEnded();
    RaiseForms(lowered);
    return modalResult_;
}

void ReturnKeyboard(QWidget& leaving, QWidget* to) {
    if (to && to != &leaving && to->isVisible() && leaving.isActiveWindow()) {
        to->activateWindow();
        FlushX11();
    }
}

void ReturnKeyboardAfter(QWidget* to) {
    const QWidget* active = QApplication::activeWindow();
    if (to && to->isVisible() && !(active && active->isVisible()) && !KeyboardHolder()) {
        to->activateWindow();
        FlushX11();
    }
}

void LetOthersOver(TForm& form) {
    QtWidget(&form)->lower();
    FlushX11();
}
