/*
 * Shows a set of pages under the system's tab control, one at a time. The widget's list of pages
 * runs parallel to the control's tabs, so a position in one is an index in the other. Adding,
 * renaming or resizing goes through LayOut, which places the pages and ends in ShowCurrent; a
 * choice by the user or by the program needs ShowCurrent alone.
 */
#include "platform/win32/Win32.h"

#include "platform/PageControl.h"

#include "platform/win32/NativeControl.h"
#include "platform/win32/Text.h"

#include <algorithm>

namespace {

// A page: a plain window in the page's colour that holds the page's controls.
class PageWidget : public NativeControl {
public:
    explicit PageWidget(TTabSheet* page) : NativeControl(page, CreateChildWindow(kPageClass, WS_CLIPCHILDREN)) {}

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        return message == WM_ERASEBKGND ? FillInColour(wParam, result)
                                        : NativeControl::Handle(message, wParam, lParam, result);
    }
};

// The system's tab control, with the pages on it in the place it keeps for them; only the chosen one shows.
class PageControlWidget : public NativeControl {
public:
    explicit PageControlWidget(TPageControl* pages)
        : NativeControl(pages, CreateChildWindow(WC_TABCONTROLW, WS_CLIPCHILDREN | WS_TABSTOP)) {}

    std::vector<TTabSheet*> pages;  // in the order of the tabs

    // -1 when no tab is chosen; ShowCurrent then hides the pages.
    int Current() const { return static_cast<int>(SendMessageW(hwnd, TCM_GETCURSEL, 0, 0)); }
    int IndexOf(const TTabSheet* page) const {
        const auto found = std::find(pages.begin(), pages.end(), page);
        return found == pages.end() ? -1 : static_cast<int>(found - pages.begin());
    }

    void Insert(TTabSheet* page) {
        std::wstring caption = ShownWide(page->Caption());
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        // The list's size before the push is the new tab's index: with two pages there, the tab
        // goes in at 2 and the page becomes pages[2].
        SendMessageW(hwnd, TCM_INSERTITEMW, pages.size(), reinterpret_cast<LPARAM>(&item));
        pages.push_back(page);
        LayOut();
    }

    void Rename(const TTabSheet* page) {
        std::wstring caption = ShownWide(page->Caption());
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(hwnd, TCM_SETITEMW, IndexOf(page), reinterpret_cast<LPARAM>(&item));
        LayOut();
    }

    void Choose(const TTabSheet* page) {
        // TCM_SETCURSEL sends no TCN_SELCHANGE, so Notified will not hear of this change and the
        // pages are switched here.
        SendMessageW(hwnd, TCM_SETCURSEL, IndexOf(page), 0);
        ShowCurrent();
    }

    // Every page takes the place inside the tabs' frame.
    void LayOut() {
        RECT place;
        GetClientRect(hwnd, &place);
        // FALSE turns the control's whole area into the part left for pages. A result of 4, 24,
        // 296, 196 puts each page at 4, 24 with a size of 292 by 172.
        SendMessageW(hwnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&place));
        for (TTabSheet* page : pages)
            page->SetBounds(place.left, place.top, place.right - place.left, place.bottom - place.top);
        ShowCurrent();
    }

    void ShowCurrent() {
        // WidgetMade is asked first because WindowOf would make a missing window. SW_SHOWNA shows
        // the page without activating it.
        const int current = Current();
        for (int i = 0; i < static_cast<int>(pages.size()); ++i)
            if (pages[i]->WidgetMade())
                ShowWindow(WindowOf(pages[i]), i == current ? SW_SHOWNA : SW_HIDE);
    }

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        // The window has its new size by the time WM_SIZE comes, so LayOut can already measure it.
        if (message == WM_SIZE)
            LayOut();
        return NativeControl::Handle(message, wParam, lParam, result);
    }

    // TCN_SELCHANGE comes after the selection has moved, so Current gives the new tab.
    bool Notified(const NMHDR& header, LRESULT&) override {
        if (header.code == TCN_SELCHANGE)
            ShowCurrent();
        return false;
    }
};

// The cast holds because TPageControl's constructor gives its base a maker that creates this type
// only.
PageControlWidget& Tabs(const TPageControl& control) { return *static_cast<PageControlWidget*>(control.Native()); }

}  // namespace

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner, [this] { return new PageWidget(this); }) {}

// A page goes onto its page control, which takes its pages in their order when it is made.
void TTabSheet::PlaceWidget() {
    // Without a page control there is no tab frame to move the window into.
    if (!pageControl_)
        return;
    PageControlWidget& tabs = Tabs(*pageControl_);
    ::SetParent(Native()->hwnd, tabs.hwnd);
    tabs.LayOut();
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner, [this] { return new PageControlWidget(this); }) {}

void TPageControl::WidgetCreated() {
    PageControlWidget& tabs = Tabs(*this);
    for (TTabSheet* page : pages_)
        tabs.Insert(page);
    for (TTabSheet* page : pages_)
        page->Native();
    // Chosen last: Choose looks the page up in the widget's list, which the first loop fills.
    if (active_)
        tabs.Choose(active_);
}

void TPageControl::AddTab(TTabSheet* page) {
    Tabs(*this).Insert(page);
    page->Native();
}

void TPageControl::RenameTab(TTabSheet* page) { Tabs(*this).Rename(page); }

int TPageControl::ShownPage() const { return Tabs(*this).Current(); }

void TPageControl::ShowPage(TTabSheet* page) { Tabs(*this).Choose(page); }
