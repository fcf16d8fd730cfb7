#include "platform/Menus.h"

#include "platform/qt/NativeMenu.h"
#include "platform/qt/QtSupport.h"

void NativeMenuDeleter::operator()(NativeMenu* menu) const { delete menu; }

void TPopupMenu::Popup(int X, int Y) {
    // Made at the first popup: many start-ups never open a menu.
    if (!menu_)
        menu_.reset(new NativeMenu);
    menu_->clear();
    for (TMenuItem* item : items_)
        menu_->addAction(ToQString(item->Caption()));
    menu_->opener = WindowWithTheKeyboard();
    menu_->hadKeyboard = false;
    const TPoint origin = ScreenOrigin();
    QAction* chosen = menu_->exec(QPoint(origin.x + X, origin.y + Y));
    if (menu_->hadKeyboard)
        menu_->GiveKeyboardBack();
    if (!chosen)
        return;
    const auto index = static_cast<size_t>(menu_->actions().indexOf(chosen));
    // Queued on the menu's object, the work goes with the menu.
    QMetaObject::invokeMethod(
        menu_.get(), [this, index] { Chosen(index); }, Qt::QueuedConnection);
}
