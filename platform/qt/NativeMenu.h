#pragma once

// The toolkit's menu behind a TPopupMenu.

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QWidget>

// `opener`: the program's window that had the keyboard when the menu came up.
struct NativeMenu : QMenu {
    QPointer<QWidget> opener;
};

// The program's window that has the keyboard. The toolkit may still count a menu as the active window after it
// closed, when a command chosen from it opens a window: the window the menu came from is meant then.
inline QWidget* WindowWithTheKeyboard() {
    QWidget* active = QApplication::activeWindow();
    if (const auto* menu = dynamic_cast<NativeMenu*>(active))
        return menu->opener;
    return active;
}
