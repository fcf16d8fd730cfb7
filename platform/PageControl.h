#pragma once

#include "platform/Control.h"

class TPageControl;

// One page of a page control; its controls are its children.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);
    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* pageControl);

protected:
    void PlaceWidget() override;

private:
    AnsiString caption_;
    TPageControl* pageControl_ = nullptr;
};

// Pages behind tabs, one page showing.
class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);
    int PageCount() const;
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);

protected:
    void WidgetCreated() override;

private:
    friend class TTabSheet;
    // The backend's, once the widget is made: a new page's tab, a page's new caption, showing a page, and the
    // index of the page it shows (-1: none).
    void AddTab(TTabSheet* page);
    void RenameTab(TTabSheet* page);
    void ShowPage(TTabSheet* page);
    int ShownPage() const;

    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;  // kept here until the widget is made
};
