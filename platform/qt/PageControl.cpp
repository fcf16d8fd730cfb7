/*
 * Shows tab sheets as pages of a QTabWidget. Asking for a page's widget first makes its page
 * control, and the control, once made, adds the pages it lists in order and then selects the
 * active one.
 */
#include "platform/PageControl.h"

#include "platform/qt/QtSupport.h"

#include <QTabWidget>

static QTabWidget& Tabs(const TPageControl& control) { return *static_cast<QTabWidget*>(QtWidget(control)); }

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner, [] { return AsNative(new QWidget); }) {}

// A page goes onto its page control, which takes its pages in their order when it is made.
void TTabSheet::PlaceWidget() {
    if (pageControl_)
        QtWidget(pageControl_);
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner, [] { return AsNative(new QTabWidget); }) {}

void TPageControl::WidgetCreated() {
    for (TTabSheet* page : pages_)
        Tabs(*this).addTab(QtWidget(page), ToQString(page->Caption()));
    // Comes after the loop, since setCurrentWidget needs a page that is already in the tab widget.
    if (active_)
        Tabs(*this).setCurrentWidget(QtWidget(active_));
}

void TPageControl::AddTab(TTabSheet* page) { Tabs(*this).addTab(QtWidget(page), ToQString(page->Caption())); }

void TPageControl::RenameTab(TTabSheet* page) {
    // A page without a widget has no tab to rename; addTab reads its caption later.
    if (page->WidgetMade())
        Tabs(*this).setTabText(Tabs(*this).indexOf(QtWidget(page)), ToQString(page->Caption()));
}

// The index is -1 while there are no tabs.
int TPageControl::ShownPage() const { return Tabs(*this).currentIndex(); }

void TPageControl::ShowPage(TTabSheet* page) { Tabs(*this).setCurrentWidget(QtWidget(page)); }
