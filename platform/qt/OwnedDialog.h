#pragma once

// A box or common dialog of the program, as a window owned by the launcher is on the first desktop: above its
// stay-on-top windows while it is up, and the keyboard back with the window that had it when it closes.

#include "platform/qt/NativeMenu.h"
#include "platform/qt/QtSupport.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <type_traits>

// Gives the keyboard to `to` while `leaving`, which has it, is still up: once the window that has the keyboard has
// gone, the window manager hands it to some other program's window, and the launcher, which it leaves alone, never
// gets it back.
void ReturnKeyboard(QWidget& leaving, QWidget* to);
// Gives it to `to` once a window of the program has gone, where nothing has it: neither another program nor a window
// of the program that shows.
void ReturnKeyboardAfter(QWidget* to);

template <class Dialog> class OwnedDialog : public Dialog {
public:
    using Dialog::Dialog;

    // Shows it and waits for the user; the dialog's result.
    int Run() {
        returnTo_ = WindowWithTheKeyboard();
        // A box's button closes it without done().
        if constexpr (std::is_base_of_v<QMessageBox, Dialog>)
            QObject::connect(this, &QMessageBox::buttonClicked, this, [this] { ReturnKeyboard(*this, returnTo_); });
        const int result = RunDialog(*this);
        ReturnKeyboardAfter(returnTo_);
        return result;
    }

protected:
    void done(int result) override {
        ReturnKeyboard(*this, returnTo_);
        Dialog::done(result);
    }

private:
    QPointer<QWidget> returnTo_;
};
