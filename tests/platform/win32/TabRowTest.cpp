/*
 * Holds the program's tab row against the system's tab control, tab by tab and pixel by pixel, and
 * checks its double-click and what it tells a screen reader. The fixture shows the row on a form
 * and records its events in two lists; SystemRow makes the system's control below it with the
 * names and choice a test passes. That control takes the row's font as it is at that moment, so a
 * test sets the font first.
 */
#include "platform/win32/Win32.h"

#include "platform/Form.h"
#include "platform/TabControl.h"
#include "platform/win32/Graphics.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/TabRowAccessible.h"

#include "tests/platform/win32/OnDesktop.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The launcher's tab row on a form, counting its events; and the system's tab control, which it stands in for,
// beside it with the same size, font and tabs.
struct TabRowOnWin32 : OnDesktop {
    TabRowOnWin32() {
        form.SetBorderStyle(bsNone);
        form.SetBounds(0, 0, 320, 80);
        row->SetParent(&form);
        row->SetBounds(8, 8, 305, 26);
        // The index is read inside the handler, so the list also shows that the new choice is in
        // place when the change is told.
        row->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, row);
            changes.push_back(row->TabIndex());
        };
        // Notes the tab chosen when the press is reported, not the tab under the mouse. A first
        // press on tab 1 is expected as 1, so choosing comes before reporting.
        row->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) {
            presses.push_back({button, row->TabIndex()});
        };
        form.Show();
    }

    void Add(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            row->Tabs().Add(name);
    }

    void Press(UINT message, WPARAM flags, int index) {
        const TRect place = row->TabRect(index);
        SendMessageA(WindowOf(row), message, flags,
                     MAKELPARAM((place.Left + place.Right) / 2, (place.Top + place.Bottom) / 2));
    }

    // The caller destroys the window it gets. At y 40 it stands clear of the row, which ends at
    // 34.
    HWND SystemRow(const std::vector<std::string>& names, int chosen) {
        const HWND system = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 8, 40, 305,
                                            26, WindowOf(&form), nullptr, GetModuleHandleA(nullptr), nullptr);
        SendMessageA(system, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandleOf(row->Font())), FALSE);
        for (size_t i = 0; i < names.size(); ++i) {
            // A copy, because pszText takes a pointer to writable characters.
            std::string name = names[i];
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = name.data();
            SendMessageA(system, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
        }
        // Sent after the tabs are in, since the index must name a tab that exists.
        SendMessageA(system, TCM_SETCURSEL, chosen, 0);
        return system;
    }

    TForm form{nullptr};
    TTabControl* row = new TTabControl(&form);
    std::vector<int> changes;
    std::vector<std::pair<TMouseButton, int>> presses;
};

// Numbers start at 0 and so match the indexes: the last of Numbered(40) is "Tab 39", at index 39.
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("Tab " + std::to_string(i));
    return names;
}

// The second press of a double-click does not choose, as in the system's tab control; it is reported.
TEST_F(TabRowOnWin32, TheSecondPressOfADoubleClickDoesNotChoose) {
    Add({"Main", "Documents", "Work"});
    Press(WM_LBUTTONDOWN, MK_LBUTTON, 1);
    Press(WM_LBUTTONDBLCLK, MK_LBUTTON, 2);
    // The double-click aims at tab 2, yet no second change is noted and its press is recorded with
    // tab 1 still chosen.
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(presses, (std::vector<std::pair<TMouseButton, int>>{{mbLeft, 1}, {mbLeft, 1}}));
}

// Each tab where the system's tab control puts it: a row that fits, odd names, and a long row scrolled to the
// chosen tab.
TEST_F(TabRowOnWin32, TabsStandWhereTheSystemsControlPutsThem) {
    struct Case {
        const char* name;
        std::vector<std::string> tabs;
        int chosen;
    };
    // One name is split in two literals because a hex escape takes in every hex digit after it,
    // and the "c" that follows is one.
    const Case cases[] = {
        {"the launcher's first row", {"Main", "Documents"}, 0},
        {"odd names",
         {"",
          "B\xFC"
          "cher",
          "  blanks  ", "a rather long name for one tab", "x"},
         3},
        {"a long row, scrolled", Numbered(40), 25},
        {"a long row, its last tab", Numbered(40), 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same row serves all the cases, so the tabs of the case before have to go first.
        while (row->Tabs().Count() > 0)
            row->Tabs().Delete(0);
        Add(c.tabs);
        row->SetTabIndex(c.chosen);
        const HWND system = SystemRow(c.tabs, c.chosen);
        for (int i = 0; i < static_cast<int>(c.tabs.size()); ++i) {
            // Zeroed, so that a control that fills in nothing leaves both sides equal and the tab
            // is passed over below.
            RECT expected{};
            SendMessageA(system, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&expected));
            if (expected.right == expected.left)
                continue;  // scrolled out of view: Wine's control tells no place
            const TRect place = row->TabRect(i);
            // Compared as lists so that a failure prints all four sides at once.
            EXPECT_EQ((std::vector<LONG>{place.Left, place.Top, place.Right, place.Bottom}),
                      (std::vector<LONG>{expected.left, expected.top, expected.right, expected.bottom}))
                << "tab " << i;
        }
        // Destroyed in each case, or the controls would pile up at the same place on the form.
        DestroyWindow(system);
    }
}

// The row as the window draws it, with its arrows when they show.
std::vector<COLORREF> Picture(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const HDC screen = GetDC(window);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    // The window draws itself into the bitmap, so nothing lying over it on the screen gets in.
    // Children are included for the arrows, and the background is erased so that no pixel is left
    // as the new bitmap had it.
    SendMessageA(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    // The first bitmap goes back into the DC before ours is deleted, as GDI does not delete a
    // selected one.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(window, screen);
    return pixels;
}

// Drawn as the system's tab control draws the same row, with the desktop's theme or without one, in fonts whose
// text heights are odd and even (where the text's middle falls between two pixels).
TEST_F(TabRowOnWin32, LooksAsTheSystemsControl) {
    struct Case {
        const char* name;
        std::vector<std::string> tabs;
        int chosen;
        int fontHeight;
    };
    const Case cases[] = {
        {"the first tab chosen", {"Main", "Documents"}, 0, TFont().Height},
        {"the second tab chosen", {"Main", "Documents"}, 1, TFont().Height},
        {"arrows", Numbered(12), 1, TFont().Height},
        {"a font of 10 pixels", {"Main", "Documents"}, 1, -10},
        {"a font of 12 pixels", {"Main", "Documents"}, 0, -12},
        {"a font of 13 pixels", {"Main", "Documents"}, 0, -13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFont font;
        font.Height = c.fontHeight;
        // Must come before SystemRow, which reads the font from the row.
        row->SetFont(font);
        while (row->Tabs().Count() > 0)
            row->Tabs().Delete(0);
        Add(c.tabs);
        row->SetTabIndex(c.chosen);
        const HWND system = SystemRow(c.tabs, c.chosen);
        const std::vector<COLORREF> mine = Picture(WindowOf(row)), systems = Picture(system);
        // Stops the test on a difference in size, because the loop below uses one index for both
        // pictures.
        ASSERT_EQ(mine.size(), systems.size());
        std::string differing;
        // Turns an index back into a place using the row's width of 305: index 1000 is (85,3), as
        // 3 * 305 + 85 = 1000. Places are added only while the text is under 400 characters, which
        // keeps the failure message short when much differs.
        for (size_t i = 0; i < mine.size(); ++i)
            if (mine[i] != systems[i] && differing.size() < 400)
                differing += " (" + std::to_string(i % 305) + "," + std::to_string(i / 305) + ")";
        EXPECT_EQ(differing, "");
        DestroyWindow(system);
    }
}

// Accessibility calls name a part by a number in a VARIANT: 0 (CHILDID_SELF) is the row itself,
// and the tabs count from 1.
VARIANT Child(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// The string returned belongs to the caller, so it is copied and then freed. No name gives an
// empty text, and SysFreeString accepts null.
std::wstring NameOf(IAccessible* row, long id) {
    BSTR name = nullptr;
    row->get_accName(Child(id), &name);
    std::wstring text = name ? std::wstring(name, SysStringLen(name)) : L"";
    SysFreeString(name);
    return text;
}

// Takes the getter as a member pointer, so that role and state share one way of reading. A value
// that is not a VT_I4, such as the empty one left when a getter sets nothing, gives -1.
long LongOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), IAccessible* row, long id) {
    VARIANT value;
    VariantInit(&value);
    (row->*get)(Child(id), &value);
    return value.vt == VT_I4 ? value.lVal : -1;
}

// A screen reader meets the tabs as tabs: each with its name as it is, its place, the chosen one selected; its
// default action chooses it, as a click does.
TEST_F(TabRowOnWin32, AScreenReaderMeetsEachTab) {
    Add({"Main", "A&B", "Documents"});
    IAccessible* tabs = nullptr;
    // An assertion, since everything after it calls through the pointer. The reference obtained
    // here is released at the end.
    ASSERT_EQ(
        AccessibleObjectFromWindow(WindowOf(row), OBJID_CLIENT, kAccessibleInterface, reinterpret_cast<void**>(&tabs)),
        S_OK);
    long count = 0;
    tabs->get_accChildCount(&count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(LongOf(&IAccessible::get_accRole, tabs, CHILDID_SELF), ROLE_SYSTEM_PAGETABLIST);

    const wchar_t* const names[] = {L"Main", L"A&B", L"Documents"};
    for (long id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(NameOf(tabs, id), names[id - 1]);
        EXPECT_EQ(LongOf(&IAccessible::get_accRole, tabs, id), ROLE_SYSTEM_PAGETAB);
        // The first tab is expected to be selected although the test has chosen none.
        EXPECT_EQ((LongOf(&IAccessible::get_accState, tabs, id) & STATE_SYSTEM_SELECTED) != 0, id == 1);
        long left, top, width, height;
        tabs->accLocation(&left, &top, &width, &height, Child(id));
        VARIANT hit;
        VariantInit(&hit);
        // Both calls use screen coordinates, so the middle of the place a tab reports must lead
        // back to the same tab.
        tabs->accHitTest(left + width / 2, top + height / 2, &hit);
        EXPECT_EQ(hit.vt == VT_I4 ? hit.lVal : -1, id);
    }

    // Child 3 is the tab at index 2, as children count from 1 and indexes from 0.
    EXPECT_EQ(tabs->accDoDefaultAction(Child(3)), S_OK);
    EXPECT_EQ(row->TabIndex(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});  // the user's choice
    EXPECT_TRUE(LongOf(&IAccessible::get_accState, tabs, 3) & STATE_SYSTEM_SELECTED);

    // The interface obtained before the deletion is used again, so it must answer from the row's
    // present tabs and not from a copy taken earlier.
    row->Tabs().Delete(2);
    tabs->get_accChildCount(&count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(NameOf(tabs, 2), L"A&B");
    tabs->Release();
}

}  // namespace
