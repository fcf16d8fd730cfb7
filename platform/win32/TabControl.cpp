#include "platform/win32/Win32.h"

#include "platform/TabControl.h"

#include "platform/TabRow.h"

#include "platform/win32/FontFallback.h"
#include "platform/win32/Graphics.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/OnDemand.h"
#include "platform/win32/TabRowAccessible.h"
#include "platform/win32/Text.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

// The tab row: it looks and behaves as the system's tab control does with the launcher's settings (one row,
// arrows to scroll when the tabs do not fit), drawn with the same parts of the desktop's theme. The system's
// control lays out every tab again for each one added, which makes a row of thousands of tabs take many seconds
// to fill; this one measures each tab once, when it is named, keeps the tabs' places as running sums brought up
// to date only when asked for, and paints only the tabs in view.
class TabRowWidget : public NativeControl, public AccessibleTabs, public TabRowBackend {
public:
    explicit TabRowWidget(TTabControl* control);
    ~TabRowWidget() override;

    int Count() const override { return tabs_.Count(); }
    int Current() const override { return tabs_.Current(); }
    const TabRowModel& Tabs() const override { return tabs_; }
    void Append(const AnsiString& text) override;
    void Remove(int index) override;
    void Rename(int index, const AnsiString& text) override;
    void SetCurrent(int index) override;
    TRect TabArea(int index) override;
    // Where a tab is shown now, in the row's client coordinates; empty for an index out of range.
    RECT TabRect(int index) const;

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // What screen readers are told.
    AnsiString Name(int index) const override { return tabs_.Text(index); }
    RECT Place(int index) const override { return TabRect(index); }
    bool InView(int index) const override { return index >= leftmost_ && X(index) < AreaRight(); }
    int TabAtPoint(POINT client) const override { return TabAt(client); }
    void Choose(int index) override { SetCurrent(index); }

private:
    // The system's control's measures: a tab is its text and 6 pixels each side, at least 54 wide; tabs stand
    // 2 pixels in from the left and from the top, the chosen one 2 pixels bigger each way but the bottom, where
    // it reaches 2 pixels further, over the frame below the tabs.
    static constexpr int kMargin = 2;
    static constexpr int kPadding = 6;
    static constexpr int kMinimumWidth = 54;

    bool Valid(int index) const { return tabs_.Valid(index); }
    TabRowModel::Size Measure(const AnsiString& text) const;
    void FontChanged(HFONT font);
    int Start(int index) const { return tabs_.Start(index); }
    int End(int index) const { return tabs_.End(index); }
    int Total() const { return tabs_.Total(); }
    int TabBottom() const { return textHeight_ + 7; }
    int ArrowsWidth() const { return 2 * GetSystemMetrics(SM_CXHSCROLL); }
    int AreaRight() const { return arrowsShown_ ? width_ - ArrowsWidth() : width_; }
    int X(int index) const { return kMargin + Start(index) - Start(leftmost_); }
    // The first tab to show for the tab at index to end in view. As in the system's control, the tabs from there
    // may take the margin's width beyond the row's end, under the arrows.
    int FirstToShow(int index) const { return tabs_.FirstToShow(index, AreaRight()); }
    int LastLeftmost() const;
    void PlaceArrows();
    void UpdateScrolling();
    void UpdateArrows();
    void MakeVisible(int index);
    int TabAt(POINT at) const;
    void ChosenChanged();
    void TellScreenReaders();
    void TellFocusAgainLater();
    // The control of the row's window that has the keyboard, when it is not the row; else null.
    HWND FocusedBeside() const;
    void Step(int offset);

    void Paint();
    void Print(HDC dc);
    void Draw(HDC dc, const RECT& client);
    void DrawTab(HDC dc, int index, bool chosen, int right);
    void DrawClassicTab(HDC dc, RECT face, bool chosen);
    void Press(UINT message, WPARAM flags, LPARAM lParam);
    void Hover(LPARAM lParam);
    void SetHot(int index);
    void InvalidateTab(int index);

    TTabControl* control_;
    TabRowModel tabs_;  // the tabs' heights are the row's, not their own
    int leftmost_ = 0;  // the first tab in view
    int hot_ = -1;      // the tab under the mouse
    int textHeight_ = 0;
    HFONT font_ = nullptr;
    HDC measuring_;
    HGDIOBJ measuringFont_;
    int width_ = 0;
    HWND arrows_ = nullptr;  // the system's up-down control, shown while the tabs do not fit
    bool arrowsShown_ = false;
    bool arrowsStale_ = false;  // their range and place are told them before the next painting
    HTHEME theme_ = nullptr;
    TabRowAccessible* accessible_ = nullptr;  // made when a screen reader first asks
};

TabRowWidget::TabRowWidget(TTabControl* control)
    : NativeControl(control, CreateChildWindow(kTabRowClass, WS_CLIPCHILDREN | WS_TABSTOP)), control_(control),
      measuring_(CreateCompatibleDC(nullptr)) {
    measuringFont_ = SelectObject(measuring_, GetStockObject(DEFAULT_GUI_FONT));
    FontChanged(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    theme_ = OpenThemeData(hwnd, L"TAB");
}

TabRowWidget::~TabRowWidget() {
    if (accessible_) {
        accessible_->Forget();
        accessible_->Release();
    }
    if (theme_)
        CloseThemeData(theme_);
    SelectObject(measuring_, measuringFont_);
    DeleteDC(measuring_);
}

// ---- sizes and places

TabRowModel::Size TabRowWidget::Measure(const AnsiString& text) const {
    const SIZE size = NameExtent(measuring_, font_, ShownWide(text));
    return {std::max(static_cast<int>(size.cx) + 2 * kPadding, kMinimumWidth), 0};
}

// After a change of font every name is measured again, once.
void TabRowWidget::FontChanged(HFONT font) {
    font_ = font;
    SelectObject(measuring_, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measuring_, &metrics);
    textHeight_ = metrics.tmHeight;
    for (int i = 0; i < Count(); ++i)
        tabs_.Resize(i, Measure(tabs_.Text(i)));
    PlaceArrows();
    UpdateScrolling();
    MakeVisible(Current());
}

// The row scrolls no further than to show its last tab whole.
int TabRowWidget::LastLeftmost() const { return Count() == 0 ? 0 : FirstToShow(Count() - 1); }

// The arrows show while the tabs do not fit; they scroll the row a tab at a time. Adding a tab changes no
// window unless the arrows come or go.
void TabRowWidget::UpdateScrolling() {
    const bool overflow = kMargin + Total() > width_;
    if (overflow != arrowsShown_) {
        arrowsShown_ = overflow;
        if (!arrows_)
            arrows_ = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | UDS_HORZ, 0, 0, 0, 0, hwnd, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        PlaceArrows();
        ShowWindow(arrows_, overflow ? SW_SHOWNA : SW_HIDE);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    const int last = overflow ? LastLeftmost() : 0;
    if (leftmost_ > last) {
        leftmost_ = last;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    arrowsStale_ = arrows_ != nullptr;
}

void TabRowWidget::PlaceArrows() {
    if (arrows_)
        SetWindowPos(arrows_, nullptr, width_ - ArrowsWidth(), 0, ArrowsWidth(), TabBottom() - kMargin,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void TabRowWidget::UpdateArrows() {
    if (!arrowsStale_)
        return;
    arrowsStale_ = false;
    SendMessageW(arrows_, UDM_SETRANGE32, 0, arrowsShown_ ? LastLeftmost() : 0);
    SendMessageW(arrows_, UDM_SETPOS32, 0, leftmost_);
}

// Scrolls no further than needed to show the whole tab.
void TabRowWidget::MakeVisible(int index) {
    if (!Valid(index) || !arrowsShown_)
        return;
    int leftmost = leftmost_;
    if (index < leftmost)
        leftmost = index;
    else if (End(index) - Start(leftmost) > AreaRight())
        leftmost = FirstToShow(index);
    if (leftmost == leftmost_)
        return;
    leftmost_ = leftmost;
    arrowsStale_ = true;
    InvalidateRect(hwnd, nullptr, FALSE);
}

RECT TabRowWidget::TabRect(int index) const {
    if (!Valid(index))
        return {};
    const int left = X(index);
    return {left, kMargin, left + tabs_.SizeOf(index).width, TabBottom()};
}

int TabRowWidget::TabAt(POINT at) const {
    if (Valid(Current())) {
        RECT chosen = TabRect(Current());
        InflateRect(&chosen, kMargin, 0);
        chosen.top = 0;
        if (PtInRect(&chosen, at) && at.x < AreaRight())
            return Current();
    }
    if (Count() == 0 || at.y < kMargin || at.y >= TabBottom() || at.x < kMargin || at.x >= AreaRight())
        return -1;
    return tabs_.TabOver(at.x - kMargin + Start(leftmost_));
}

// ---- changes

void TabRowWidget::SetCurrent(int index) {
    if (tabs_.Choose(index))
        ChosenChanged();
}

void TabRowWidget::ChosenChanged() {
    if (Valid(Current())) {
        MakeVisible(Current());
        InvalidateRect(hwnd, nullptr, FALSE);
        TellScreenReaders();
    }
    control_->TellChange();
    // Once the page shows the new tab's records: the program may show them only after choosing it.
    TellFocusAgainLater();
}

HWND TabRowWidget::FocusedBeside() const {
    const HWND focus = GetFocus();
    return focus && focus != hwnd && GetAncestor(focus, GA_ROOT) == GetAncestor(hwnd, GA_ROOT) ? focus : nullptr;
}

// A screen reader, when one listens, hears which tab is chosen now; with the keyboard in the window, the new tab.
void TabRowWidget::TellScreenReaders() {
    NotifyWinEvent(EVENT_OBJECT_SELECTION, hwnd, OBJID_CLIENT, Current() + 1);
    if (GetFocus() == hwnd || FocusedBeside())
        NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, Current() + 1);
}

// The control beside the row that has the keyboard is told again, from the queue.
void TabRowWidget::TellFocusAgainLater() {
    const HWND focus = FocusedBeside();
    if (!focus)
        return;
    PostToQueue([focus] {
        if (GetFocus() == focus)
            NotifyWinEvent(EVENT_OBJECT_FOCUS, focus, OBJID_CLIENT, CHILDID_SELF);
    });
}

void TabRowWidget::Step(int offset) { SetCurrent(tabs_.Stepped(offset)); }

// Only a tab that lands in view is painted: adding to a long row costs no painting.
void TabRowWidget::Append(const AnsiString& text) {
    const int index = Count();
    const bool chosen = tabs_.Append(text, Measure(text));
    UpdateScrolling();
    if (X(index) < AreaRight())
        InvalidateTab(index);
    if (chosen)
        ChosenChanged();
}

void TabRowWidget::Remove(int index) {
    if (!Valid(index))
        return;
    hot_ = -1;
    if (index < leftmost_)
        --leftmost_;
    if (tabs_.Remove(index))
        ChosenChanged();
    UpdateScrolling();
    MakeVisible(Current());
    InvalidateRect(hwnd, nullptr, FALSE);
}

void TabRowWidget::Rename(int index, const AnsiString& text) {
    tabs_.Rename(index, text, Measure(text));
    UpdateScrolling();
    MakeVisible(Current());
    InvalidateRect(hwnd, nullptr, FALSE);
}

// ---- painting

// Drawn off-screen and copied at once.
void TabRowWidget::Paint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd, &paint);
    UpdateArrows();
    if (NothingShows(dc)) {
        EndPaint(hwnd, &paint);
        return;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    const HDC memory = CreateCompatibleDC(dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    const HGDIOBJ oldFont = SelectObject(memory, font_);
    Draw(memory, client);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(hwnd, &paint);
}

// Into another device context, for whoever asks the window for a picture of itself.
void TabRowWidget::Print(HDC dc) {
    RECT client;
    GetClientRect(hwnd, &client);
    const int saved = SaveDC(dc);
    SelectObject(dc, font_);
    UpdateArrows();
    // As when painting on the screen, the arrows' place is theirs, over the row's background.
    FillColour(dc, client, control_->Color());
    if (arrowsShown_)
        ExcludeClipRect(dc, AreaRight(), 0, width_, TabBottom() - kMargin);
    Draw(dc, client);
    RestoreDC(dc, saved);
}

// The frame below the tabs, the tabs in view, then the chosen one over its neighbours and the frame.
void TabRowWidget::Draw(HDC dc, const RECT& client) {
    FillColour(dc, client, control_->Color());
    RECT pane{0, TabBottom(), client.right, std::max<LONG>(client.bottom, TabBottom() + 2)};
    if (theme_) {
        DrawThemeBackground(theme_, dc, TABP_PANE, 0, &pane, nullptr);
    } else {
        FillColour(dc, pane, clBtnFace);
        DrawEdge(dc, &pane, EDGE_RAISED, BF_SOFT | BF_RECT);
    }
    if (Count() == 0)
        return;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorRefOf(control_->Font().Color));
    // Tabs go on under the arrows, which show the edge of the tab they cover below them.
    for (int i = leftmost_; i < Count() && X(i) < client.right; ++i)
        if (i != Current())
            DrawTab(dc, i, false, client.right);
    if (Valid(Current()) && Current() >= leftmost_ && X(Current()) < client.right)
        DrawTab(dc, Current(), true, client.right);
}

void TabRowWidget::DrawTab(HDC dc, int index, bool chosen, int right) {
    const RECT item = TabRect(index);
    RECT shape = item;
    if (chosen) {
        InflateRect(&shape, kMargin, 0);
        shape.top = 0;
        shape.bottom += kMargin;
    } else {
        // The theme's tab has its lower corners rounded: drawn longer and cut at its bottom, as the system's
        // control draws it, a tab meets the frame below with straight sides.
        shape.bottom += 3;
    }
    if (theme_) {
        // The theme has parts for a tab at the row's left or right end, and for the chosen tab.
        const bool atLeft = shape.left <= 0, atRight = shape.right >= right;
        const int edgePart = atLeft && atRight ? 3 : atRight ? 2 : atLeft ? 1 : 0;
        const int part = (chosen ? TABP_TOPTABITEM : TABP_TABITEM) + edgePart;
        const int state = chosen ? TIS_SELECTED : index == hot_ ? TIS_HOT : TIS_NORMAL;
        const RECT clip{shape.left, shape.top, shape.right, chosen ? shape.bottom : item.bottom};
        DrawThemeBackground(theme_, dc, part, state, &shape, &clip);
    } else {
        DrawClassicTab(dc, chosen ? shape : item, chosen);
    }
    // The text is centred on the tab, the chosen tab's a pixel higher. An ampersand is shown as it is. Its top is
    // the tab's free height halved, as the system's control puts it; DT_VCENTER halves the tab's and the text's
    // heights each on its own, a pixel lower when the text's height is odd.
    RECT place = item;
    if (chosen)
        OffsetRect(&place, 0, -1);
    RECT text = place;
    text.top += (item.bottom - item.top - textHeight_) / 2;
    DrawName(dc, font_, ShownWide(tabs_.Text(index)), text, DT_CENTER | DT_TOP);
    if (chosen && GetFocus() == hwnd && !(SendMessageW(hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
        InflateRect(&place, -3, -3);
        DrawFocusRect(dc, &place);
    }
}

// Without a theme: the system's raised edge with the top corners cut on the slant; the chosen tab's sides end a
// pixel above the frame it stands on.
void TabRowWidget::DrawClassicTab(HDC dc, RECT face, bool chosen) {
    FillColour(dc, face, clBtnFace);
    DrawEdge(dc, &face, EDGE_RAISED, BF_SOFT | BF_LEFT | BF_TOP | BF_RIGHT);
    const COLORREF background = ColorRefOf(control_->Color()), buttonFace = GetSysColor(COLOR_BTNFACE);
    const LONG left = face.left, top = face.top, right = face.right - 1, bottom = face.bottom - 1;
    for (const POINT cut : {POINT{left, top}, POINT{left + 1, top}, POINT{left, top + 1}, POINT{right, top},
                            POINT{right - 1, top}, POINT{right, top + 1}})
        SetPixel(dc, cut.x, cut.y, background);
    SetPixel(dc, left + 1, top + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    SetPixel(dc, right - 1, top + 1, GetSysColor(COLOR_3DDKSHADOW));
    if (!chosen)
        return;
    SetPixel(dc, right - 1, bottom, buttonFace);
    SetPixel(dc, right, bottom, buttonFace);
    if (left > 0) {  // at the row's left end the frame's own edge goes on up
        SetPixel(dc, left, bottom, buttonFace);
        SetPixel(dc, left + 1, bottom, buttonFace);
    }
}

void TabRowWidget::InvalidateTab(int index) {
    if (!Valid(index))
        return;
    RECT shape = TabRect(index);
    InflateRect(&shape, kMargin, kMargin);
    InvalidateRect(hwnd, &shape, FALSE);
}

// ---- input

// The left button chooses the tab under it as it goes down, the second press of a double-click excepted; then
// every press is reported, with the tab already chosen.
void TabRowWidget::Press(UINT message, WPARAM flags, LPARAM lParam) {
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const bool doubleClick = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
    TMouseButton button = mbLeft;
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK)
        button = mbRight;
    else if (message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK)
        button = mbMiddle;
    if (button == mbLeft) {
        SetFocus(hwnd);  // the arrow keys then choose a tab
        if (!doubleClick)
            SetCurrent(TabAt(at));
    }
    Fire(control_->OnMouseDown, control_, button, ShiftStateOf(flags, doubleClick), static_cast<int>(at.x),
         static_cast<int>(at.y));
}

void TabRowWidget::SetHot(int index) {
    if (index == hot_)
        return;
    InvalidateTab(hot_);
    hot_ = index;
    InvalidateTab(hot_);
}

void TabRowWidget::Hover(LPARAM lParam) {
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (hot_ < 0) {
        TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&leave);
    }
    SetHot(TabAt(at));
}

bool TabRowWidget::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_ERASEBKGND:
        result = 1;
        return true;
    case WM_PAINT:
        Paint();
        return true;
    case WM_PRINTCLIENT:
        Print(reinterpret_cast<HDC>(wParam));
        return true;
    case WM_SETFONT:
        FontChanged(wParam ? reinterpret_cast<HFONT>(wParam) : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        if (lParam)
            InvalidateRect(hwnd, nullptr, FALSE);
        return true;
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(font_);
        return true;
    case WM_SIZE:
        width_ = static_cast<short>(LOWORD(lParam));
        PlaceArrows();
        UpdateScrolling();
        MakeVisible(Current());
        InvalidateRect(hwnd, nullptr, FALSE);
        return true;
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lParam) == arrows_ && LOWORD(wParam) == SB_THUMBPOSITION) {
            leftmost_ = std::clamp(static_cast<int>(SendMessageW(arrows_, UDM_GETPOS32, 0, 0)), 0, LastLeftmost());
            arrowsStale_ = true;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        Press(message, wParam, lParam);
        return true;
    case WM_MOUSEMOVE:
        Hover(lParam);
        return true;
    case WM_MOUSELEAVE:
        SetHot(-1);
        return true;
    case WM_GETDLGCODE:
        result = DLGC_WANTARROWS;
        return true;
    case WM_KEYDOWN:
        if (wParam != VK_LEFT && wParam != VK_RIGHT)
            return false;
        Step(wParam == VK_LEFT ? -1 : 1);
        return true;
    case WM_SETFOCUS:
        // The keyboard on the row is on its chosen tab.
        if (Valid(Current()))
            NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, Current() + 1);
        InvalidateTab(Current());
        return false;
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
        InvalidateTab(Current());
        return false;
    case WM_GETOBJECT:
        if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT))
            return false;
        if (!accessible_)
            accessible_ = new TabRowAccessible(*this, hwnd);
        result = OnDemand::LresultFromObject(kAccessibleInterface, wParam, accessible_);
        return true;
    case WM_THEMECHANGED:
        if (theme_)
            CloseThemeData(theme_);
        theme_ = OpenThemeData(hwnd, L"TAB");
        InvalidateRect(hwnd, nullptr, FALSE);
        return false;
    default:
        return NativeControl::Handle(message, wParam, lParam, result);
    }
}

// ---- the control

static TabRowWidget& Row(const TTabControl& control) { return *static_cast<TabRowWidget*>(control.Native()); }

TTabControl::TTabControl(TComponent* owner) : TWinControl(owner, [this] { return new TabRowWidget(this); }) {}

TabRowBackend& RowOf(const TTabControl& control) { return Row(control); }

TRect TabRowWidget::TabArea(int index) {
    const RECT rect = TabRect(index);
    return {rect.left, rect.top, rect.right, rect.bottom};
}
