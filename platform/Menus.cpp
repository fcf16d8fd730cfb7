#include "platform/Menus.h"

#include <algorithm>

// The items' bookkeeping; showing the menu is the backend's.

TMenuItem::~TMenuItem() {
    if (menu_) {
        auto& items = menu_->items_;
        items.erase(std::remove(items.begin(), items.end(), this), items.end());
    }
}

void TPopupMenu::Add(TMenuItem* item) {
    item->menu_ = this;
    items_.push_back(item);
}
