#pragma once

// The toolkit's menu behind a TPopupMenu.

#include "platform/qt/X11.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

// Where the toolkit hands the keyboard to a menu (not on X11), it may not hand it back when the menu closes, or
// hand it over only after the menu has closed: the menu then gives it back to `opener`, the program's window that
// had it when the menu came up. Where the menu never had the keyboard, nothing is given: another program may
// have taken it meanwhile.
struct NativeMenu : QMenu {
    QPointer<QWidget> opener;
    bool hadKeyboard = false;  // since it last came up

    void GiveKeyboardBack() {
        if (opener && opener->isVisible() && QApplication::activeWindow() != opener)
            opener->activateWindow();
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            if (isVisible())
                hadKeyboard = true;
            else
                GiveKeyboardBack();
        }
        return QMenu::event(event);
    }
};

// The program's window that has the keyboard. The toolkit may still count a menu as the active window after it
// closed, when a command chosen from it opens a window: the window the menu came from is meant then. Nor has it
// heard yet that a window of the program gave the keyboard away: where the desktop tells that another program has
// it, no window of the program has.
inline QWidget* WindowWithTheKeyboard() {
    if (KeyboardHolder())
        return nullptr;
    QWidget* active = QApplication::activeWindow();
    if (const auto* menu = dynamic_cast<NativeMenu*>(active))
        return menu->opener;
    return active;
}
