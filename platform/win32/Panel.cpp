/*
 * Paints a panel with its bevels, colour, controls, focus mark and caption, and turns mouse and
 * key messages into the panel's events. Handle sorts the messages; Press, Release and Move share
 * clickPending_ and the mouse capture, which together decide whether a release is a click. Draw
 * serves both the screen and WM_PRINTCLIENT, so it works on whatever device context it is given.
 */
#include "platform/win32/Win32.h"

#include "platform/Panel.h"

#include "platform/win32/FontFallback.h"
#include "platform/win32/Graphics.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/Text.h"

namespace {

// Expects a button message only: whatever is not right or middle counts as left.
TMouseButton ButtonOf(UINT message) {
    switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
        return mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

// The halves are signed, since a captured mouse can be left of the panel or above it: a low word
// of 65531 is x = -5.
TPoint PointOf(LPARAM lParam) { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

// One pixel of the system's edge: light above and left when raised, below and right when lowered.
void Bevel(HDC dc, RECT& rect, TBevelCut cut) {
    switch (cut) {
    case bvNone:
        break;
    case bvSpace:
        // Takes up the same pixel as a drawn edge, but leaves it unpainted here; BF_ADJUST shrinks
        // the rectangle likewise in the cases below.
        InflateRect(&rect, -1, -1);
        break;
    case bvRaised:
        DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        break;
    case bvLowered:
        DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        break;
    }
}

}  // namespace

class PanelWidget : public NativeControl {
public:
    explicit PanelWidget(TPanel* panel)
        : NativeControl(panel, CreateChildWindow(kPanelClass, WS_CLIPCHILDREN)), panel_(panel) {}

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case WM_ERASEBKGND:
            result = 1;  // painted whole, in one go
            return true;
        case WM_PAINT:
            Paint();
            return true;
        case WM_PRINTCLIENT:
            // The caller supplies the device context, so there is no BeginPaint and no off-screen
            // copy.
            Draw(reinterpret_cast<HDC>(wParam), ClientRect());
            return true;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            Press(message, wParam, lParam, false);
            return true;
        // The second press of a double-click is a press, but it makes no click on release.
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            Press(message, wParam, lParam, true);
            return true;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            Release(message, wParam, lParam);
            return true;
        case WM_MOUSEMOVE:
            Move(wParam, lParam);
            return true;
        // Enter and Space click a button panel, as a click does.
        case WM_KEYDOWN:
            // GetKeyState is negative while a key is down. With Ctrl or Shift held, or for any
            // other key, the message is left unanswered.
            if (!panel_->actsAsButton_ || (wParam != VK_RETURN && wParam != VK_SPACE) || GetKeyState(VK_CONTROL) < 0 ||
                GetKeyState(VK_SHIFT) < 0)
                return false;
            Fire(panel_->OnClick, panel_);
            return true;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The focus mark comes or goes with the keyboard. False lets the message go on, so the
            // window still gets its usual handling.
            InvalidateRect(hwnd, nullptr, FALSE);
            return false;
        default:
            return NativeControl::Handle(message, wParam, lParam, result);
        }
    }

private:
    RECT ClientRect() const {
        RECT client;
        GetClientRect(hwnd, &client);
        return client;
    }

    // Drawn off-screen and copied at once: a press that lowers the bevel does not flicker.
    void Paint() {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        if (NothingShows(dc)) {
            // BeginPaint needs its EndPaint even when nothing is drawn.
            EndPaint(hwnd, &paint);
            return;
        }
        const RECT client = ClientRect();
        const HDC memory = CreateCompatibleDC(dc);
        // Made to match the window's context, not the memory one: a new memory context holds a
        // one-pixel monochrome bitmap, and a match for that would have no colours.
        const HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
        const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        Draw(memory, client);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        // GDI does not delete a bitmap that is still selected, so the old one goes back first.
        SelectObject(memory, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
        EndPaint(hwnd, &paint);
    }

    void Draw(HDC dc, RECT rect) {
        // Each bevel shrinks rect for what follows: a 100 by 40 panel with a raised outer and a
        // lowered inner bevel leaves 96 by 36 for the fill, the focus mark and the caption.
        Bevel(dc, rect, panel_->bevelOuter_);
        Bevel(dc, rect, panel_->bevelInner_);
        FillColour(dc, rect, panel_->Color());
        TCanvas canvas{dc};
        panel_->PaintControls(canvas);
        if (panel_->ShowsFocus()) {
            RECT mark = rect;
            InflateRect(&mark, -2, -2);
            // DrawFocusRect inverts pixels through a dotted pattern that takes these two colours:
            // white dots invert, black ones leave the pixel alone. Drawing it twice would erase
            // it, but the fill above has just cleared any earlier mark.
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            DrawFocusRect(dc, &mark);
        }
        if (panel_->caption_.empty())
            return;
        SetTextColor(dc, ColorRefOf(panel_->Font().Color));
        SetBkMode(dc, TRANSPARENT);
        const UINT align = panel_->alignment_ == taLeftJustify    ? DT_LEFT
                           : panel_->alignment_ == taRightJustify ? DT_RIGHT
                                                                  : DT_CENTER;
        // The caption as it is: an ampersand is no keyboard accelerator here.
        DrawName(dc, FontHandleOf(panel_->Font()), ShownWide(panel_->caption_), rect, align | DT_VCENTER);
    }

    // The panel holds the mouse from a press until the last button is up, as a window does for a click.
    void Press(UINT message, WPARAM flags, LPARAM lParam, bool doubleClick) {
        const TMouseButton button = ButtonOf(message);
        // Only the left button makes clicks, so a press of another button leaves a pending click
        // as it is.
        if (button == mbLeft)
            clickPending_ = !doubleClick;
        // With the capture, the release comes here even when the mouse has left the panel.
        SetCapture(hwnd);
        const TPoint at = PointOf(lParam);
        Fire(panel_->OnMouseDown, panel_, button, ShiftStateOf(flags, doubleClick), at.x, at.y);
    }

    void Release(UINT message, WPARAM flags, LPARAM lParam) {
        const TMouseButton button = ButtonOf(message);
        const TPoint at = PointOf(lParam);
        const RECT client = ClientRect();
        const POINT point{at.x, at.y};
        // The release must fall inside the panel, so dragging off it cancels the click. PtInRect
        // leaves out the right and bottom edges: in a panel 100 wide, x = 99 counts and x = 100
        // does not.
        const bool click = button == mbLeft && clickPending_ && PtInRect(&client, point);
        if (button == mbLeft)
            clickPending_ = false;
        // The flags of a release tell which buttons are still down. Capture and pending click are
        // settled before any handler runs, since a handler may open a dialog with a message loop
        // of its own.
        if (!(flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && GetCapture() == hwnd)
            ReleaseCapture();
        // OnClick comes before OnMouseUp.
        if (click)
            Fire(panel_->OnClick, panel_);
        Fire(panel_->OnMouseUp, panel_, button, ShiftStateOf(flags, false), at.x, at.y);
    }

    void Move(WPARAM flags, LPARAM lParam) {
        // With the left button down the shapes are not asked, so a drag keeps reporting its moves
        // across them.
        const TPoint at = PointOf(lParam);
        // Over a shape of its own (a frame, a picture) the move belongs to that shape, which takes none.
        if (!(flags & MK_LBUTTON) && panel_->ControlAtPos(at, true))
            return;
        Fire(panel_->OnMouseMove, panel_, ShiftStateOf(flags, false), at.x, at.y);
    }

    TPanel* panel_;
    // Set by a single left press, cleared by a double one and by any left release.
    bool clickPending_ = false;
};

TPanel::TPanel(TComponent* owner) : TWinControl(owner, [this] { return new PanelWidget(this); }) {
    SetColor(clBtnFace);
}

// Read at each key press, so a change works at once. Mouse clicks fire OnClick whatever it says.
void TPanel::SetActsAsButton(bool acts) { actsAsButton_ = acts; }
