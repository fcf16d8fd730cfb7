#include "platform/Menus.h"

#include "platform/qt/QtSupport.h"

#include <QMenu>

struct NativeMenu : QMenu {};

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

TPopupMenu::~TPopupMenu() {
    for (TMenuItem* item : items_)
        item->menu_ = nullptr;
}

void TPopupMenu::Popup(int X, int Y) {
    // Made at the first popup: many start-ups never open a menu.
    if (!menu_)
        menu_ = std::make_unique<NativeMenu>();
    menu_->clear();
    for (TMenuItem* item : items_)
        menu_->addAction(ToQString(item->Caption()));
    const TPoint origin = ScreenOrigin();
    QAction* chosen = menu_->exec(QPoint(origin.x + X, origin.y + Y));
    if (!chosen)
        return;
    const auto index = static_cast<size_t>(menu_->actions().indexOf(chosen));
    QMetaObject::invokeMethod(
        menu_.get(),
        [this, index] {
            if (index < items_.size())
                Fire(items_[index]->OnClick, items_[index]);
        },
        Qt::QueuedConnection);
}
