#include "platform/PageControl.h"

// Which page shows: kept here until the widget is made, then the widget's.

int TPageControl::PageCount() const { return static_cast<int>(pages_.size()); }

TTabSheet* TPageControl::ActivePage() const {
    if (!WidgetMade())
        return active_ ? active_ : (pages_.empty() ? nullptr : pages_.front());
    const int index = ShownPage();
    return index < 0 ? nullptr : pages_.at(index);
}

void TPageControl::SetActivePage(TTabSheet* page) {
    active_ = page;
    if (WidgetMade())
        ShowPage(page);
}
