/*
 * Checks a panel's mouse events, mouse capture and painting by sending messages straight to its
 * window. The fixture puts a 100 by 50 panel on a shown form, lays a bevel over part of it and
 * turns the panel's events into strings in one list, which the mouse tests compare. A sent message
 * has been handled by the time the call returns, so no message loop is needed before a check.
 */
#include "platform/win32/Win32.h"

#include "platform/Bevel.h"
#include "platform/Form.h"
#include "platform/Panel.h"
#include "platform/win32/NativeControl.h"

#include "tests/platform/win32/OnDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A panel on a form, and what it reported: "click", "down L", "down L double", "up R", "move"...
struct PanelEvents : OnDesktop {
    // Runs before the base's SetUp, so the form is made and shown even where the test is then
    // skipped.
    PanelEvents() {
        panel->SetParent(&form);
        panel->SetBounds(0, 0, 100, 50);
        frame->SetParent(panel);
        frame->SetBounds(10, 10, 20, 20);
        panel->OnClick = [this](TObject*) { events.push_back("click"); };
        panel->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState shift, int, int) {
            events.push_back(std::string("down ") + Name(button) + (shift & ssDouble ? " double" : ""));
        };
        panel->OnMouseUp = [this](TObject*, TMouseButton button, TShiftState, int, int) {
            events.push_back(std::string("up ") + Name(button));
        };
        panel->OnMouseMove = [this](TObject*, TShiftState, int x, int y) {
            events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        };
        form.Show();
    }

    static const char* Name(TMouseButton button) { return button == mbLeft ? "L" : button == mbRight ? "R" : "M"; }

    // x and y count from the panel's own top left corner. Sending bypasses the system's choice of
    // window, so the panel gets the message even for a point outside it.
    void Send(UINT message, WPARAM flags, int x, int y) {
        SendMessageA(WindowOf(panel), message, flags, MAKELPARAM(x, y));
    }

    // Declared before the panel and the bevel because both are constructed with its address.
    TForm form{nullptr};
    TPanel* panel = new TPanel(&form);
    TBevel* frame = new TBevel(&form);
    std::vector<std::string> events;
};

// The flags name the buttons still down after the message, so a release leaves out its own button:
// 0 when the left goes up alone, MK_RBUTTON when the right stays down.
struct Step {
    UINT message;
    WPARAM flags;
    int x, y;
};

struct ClickCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> events;
};

// A click is a left press and release inside the panel; the second press of a double-click is a press that
// makes no click.
TEST_F(PanelEvents, Clicks) {
    // The order counts too: a click comes before the "up L" of the same release. The release at x
    // 150 is past the panel's width of 100, so it gives "up L" alone.
    const ClickCase cases[] = {
        {"a click", {{WM_LBUTTONDOWN, MK_LBUTTON, 50, 25}, {WM_LBUTTONUP, 0, 50, 25}}, {"down L", "click", "up L"}},
        {"released outside", {{WM_LBUTTONDOWN, MK_LBUTTON, 50, 25}, {WM_LBUTTONUP, 0, 150, 25}}, {"down L", "up L"}},
        {"a double-click",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 50, 25},
          {WM_LBUTTONUP, 0, 50, 25},
          {WM_LBUTTONDBLCLK, MK_LBUTTON, 50, 25},
          {WM_LBUTTONUP, 0, 50, 25}},
         {"down L", "click", "up L", "down L double", "up L"}},
        {"the right button", {{WM_RBUTTONDOWN, MK_RBUTTON, 50, 25}, {WM_RBUTTONUP, 0, 50, 25}}, {"down R", "up R"}},
        {"left up while the right is down",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 50, 25},
          {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 50, 25},
          {WM_LBUTTONUP, MK_RBUTTON, 50, 25},
          {WM_RBUTTONUP, 0, 50, 25}},
         {"down L", "down R", "click", "up L", "up R"}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        for (const Step& step : c.steps)
            Send(step.message, step.flags, step.x, step.y);
        EXPECT_EQ(events, c.events);
    }
}

// The panel holds the mouse from a press until the last button is up.
TEST_F(PanelEvents, HoldsTheMouseWhileAButtonIsDown) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 50, 25);
    EXPECT_EQ(GetCapture(), WindowOf(panel));
    Send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 50, 25);
    // One button is still down after this release, so a panel that let go at the first release
    // would fail the next check.
    Send(WM_LBUTTONUP, MK_RBUTTON, 50, 25);
    EXPECT_EQ(GetCapture(), WindowOf(panel));
    Send(WM_RBUTTONUP, 0, 50, 25);
    EXPECT_EQ(GetCapture(), nullptr);
}

// Moves over a shape the panel paints (the frame) belong to the shape, unless the left button is held.
TEST_F(PanelEvents, MovesOverItsOwnSurface) {
    // The bevel covers 10 to 29 both ways, so 15,15 is on it and 50,5 is above it. The first
    // message must leave no entry.
    Send(WM_MOUSEMOVE, 0, 15, 15);
    Send(WM_MOUSEMOVE, 0, 50, 5);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 15, 15);
    EXPECT_EQ(events, (std::vector<std::string>{"move 50,5", "move 15,15"}));
}

// The caption is painted centred in the panel's font and colour over its colour, inside the bevel.
TEST_F(PanelEvents, PaintsItsCaptionAndBevel) {
    panel->SetColor(clWhite);
    TFont font;
    font.Color = clRed;
    font.Height = -16;
    panel->SetFont(font);
    panel->SetCaption("WWWW");
    // Hidden so that its lines don't mix with the pixels checked below.
    frame->SetVisible(false);
    const HWND window = WindowOf(panel);
    const HDC screen = GetDC(window);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 50);
    SelectObject(dc, bitmap);
    // Painting into a bitmap keeps the check independent of whatever covers the window on the
    // screen.
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT)) << "raised: light above and left";
    EXPECT_EQ(GetPixel(dc, 99, 49), GetSysColor(COLOR_BTNSHADOW)) << "raised: shadow below and right";
    EXPECT_EQ(GetPixel(dc, 5, 25), RGB(255, 255, 255));
    // Both start outside the columns 0 to 99, so the first red pixel sets them both.
    int red = 0, leftmost = 100, rightmost = -1;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            if (GetPixel(dc, x, y) == RGB(255, 0, 0)) {
                ++red;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    EXPECT_GT(red, 20);
    // Centred text has its ends adding up to 0 + 99, as 30..69 does. Moving it one pixel changes
    // the sum by 2, which is the slack allowed.
    EXPECT_LE(std::abs((leftmost + rightmost) - 99), 2) << "centred: " << leftmost << ".." << rightmost;
    // The DC goes first because the bitmap is still selected into it, and GDI does not delete a
    // selected bitmap.
    DeleteDC(dc);
    DeleteObject(bitmap);
    ReleaseDC(window, screen);
}

}  // namespace
