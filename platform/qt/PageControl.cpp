#include "platform/PageControl.h"

#include "platform/qt/QtSupport.h"

#include <QTabWidget>

static QTabWidget& Tabs(const TPageControl& control) { return *static_cast<QTabWidget*>(QtWidget(control)); }

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner, [] { return AsNative(new QWidget); }) {}

void TTabSheet::SetCaption(const AnsiString& caption) {
    caption_ = caption;
    if (pageControl_ && pageControl_->WidgetMade() && WidgetMade())
        Tabs(*pageControl_).setTabText(Tabs(*pageControl_).indexOf(QtWidget(this)), ToQString(caption));
}

void TTabSheet::SetPageControl(TPageControl* pageControl) {
    pageControl_ = pageControl;
    TControl::SetParent(pageControl);
    pageControl->pages_.push_back(this);
    if (pageControl->WidgetMade())
        Tabs(*pageControl).addTab(QtWidget(this), ToQString(caption_));
}

// A page goes onto its page control, which takes its pages in their order when it is made.
void TTabSheet::PlaceWidget() {
    if (pageControl_)
        QtWidget(pageControl_);
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner, [] { return AsNative(new QTabWidget); }) {}

void TPageControl::WidgetCreated() {
    for (TTabSheet* page : pages_)
        Tabs(*this).addTab(QtWidget(page), ToQString(page->Caption()));
    if (active_)
        Tabs(*this).setCurrentWidget(QtWidget(active_));
}

int TPageControl::ShownPage() const { return Tabs(*this).currentIndex(); }

void TPageControl::ShowPage(TTabSheet* page) { Tabs(*this).setCurrentWidget(QtWidget(page)); }
