#include "platform/win32/Win32.h"

#include "platform/Buttons.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/GroupBox.h"
#include "platform/Memo.h"
#include "platform/Menus.h"
#include "platform/PageControl.h"
#include "platform/Timer.h"
#include "platform/win32/NativeControl.h"
#include "tests/platform/win32/MessageLoop.h"

#include "tests/platform/win32/OnDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

struct Controls : OnDesktop {
    Controls() {
        form.SetBorderStyle(bsNone);
        form.SetBounds(50, 50, 400, 300);
    }
    template <class T> T* Place(TWinControl* parent, int left, int top, int width, int height) {
        T* control = new T(&form);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }
    TForm form{nullptr};
};

// The key-press event sees every character first, Enter and Escape included, which the entry does not take;
// it may change a character, or clear it so that the entry never gets it.
TEST_F(Controls, EditKeyPress) {
    auto* edit = Place<TEdit>(&form, 0, 0, 100, 21);
    std::vector<int> seen;
    edit->OnKeyPress = [&](TObject*, char& key) {
        seen.push_back(key);
        if (key == 'x')
            key = 'y';
        else if (key == '-')
            key = 0;
    };
    for (char c : std::string("ax-\r\x1b"
                              "b"))
        SendMessageA(WindowOf(edit), WM_CHAR, static_cast<unsigned char>(c), 0);
    EXPECT_EQ(seen, (std::vector<int>{'a', 'x', '-', 13, 27, 'b'}));
    EXPECT_EQ(edit->Text(), "ayb");
}

// A text set from code comes back byte for byte while the user leaves it alone; typing goes on at its end,
// up to the longest text allowed.
TEST_F(Controls, EditText) {
    auto* edit = Place<TEdit>(&form, 0, 0, 100, 21);
    const std::string bytes = "caf\xE9 \x81\x8D\x90 \xA4";
    edit->SetText(bytes);
    EXPECT_EQ(edit->Text(), bytes);
    edit->SetText("ab");
    edit->SetMaxLength(3);
    for (char c : std::string("cde"))
        SendMessageA(WindowOf(edit), WM_CHAR, static_cast<unsigned char>(c), 0);
    EXPECT_EQ(edit->Text(), "abc");
}

// A text with letters the entry's face has not ("MS Sans Serif" has Western ones only) is shown in a face that
// has them all, typed or set; a text the face has goes back to it.
TEST_F(Controls, EditShowsEveryScriptInAFaceThatHasIt) {
    auto* edit = Place<TEdit>(&form, 0, 0, 100, 21);
    TFont font;
    font.Name = "MS Sans Serif";
    font.Height = -11;
    edit->SetFont(font);
    const auto shownIn = [&] { return reinterpret_cast<HFONT>(SendMessageW(WindowOf(edit), WM_GETFONT, 0, 0)); };
    const HFONT design = shownIn();
    const auto hasAll = [](HFONT shown, const wchar_t* text) {
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, shown);
        WORD glyphs[16];
        const DWORD count = GetGlyphIndicesW(dc, text, lstrlenW(text), glyphs, GGI_MARK_NONEXISTING_GLYPHS);
        SelectObject(dc, old);
        DeleteDC(dc);
        return count != GDI_ERROR && std::find(glyphs, glyphs + count, 0xFFFF) == glyphs + count;
    };
    if (hasAll(design, L"\u041e\u0442"))
        GTEST_SKIP() << "this desktop's \"MS Sans Serif\" has Cyrillic letters";

    edit->SetText("\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82");  // Отчёт
    EXPECT_NE(shownIn(), design);
    EXPECT_TRUE(hasAll(shownIn(), L"\u041e\u0442\u0447\u0451\u0442"));
    edit->SetText("Report");
    EXPECT_EQ(shownIn(), design);
    SendMessageW(WindowOf(edit), WM_CHAR, 0x416, 0);  // Ж, typed
    EXPECT_TRUE(hasAll(shownIn(), L"Report\u0416"));
    EXPECT_NE(shownIn(), design);
}

TEST_F(Controls, MemoLines) {
    auto* memo = Place<TMemo>(&form, 0, 0, 200, 60);
    memo->SetLines({"first line", "", "third"});
    EXPECT_EQ(memo->Text(), "first line\n\nthird");
    EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"first line", "", "third"}));
    EXPECT_EQ(WindowTextOf(WindowOf(memo)), "first line\r\n\r\nthird") << "the control ends its lines with CR LF";
    memo->SetText("one\ntwo");
    EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(memo->ReadOnly());
    memo->SetReadOnly(true);
    EXPECT_TRUE(memo->ReadOnly());
}

// Checking a radio button unchecks the others of its parent, from code before and after the window is made,
// and by a click; check boxes are left alone.
TEST_F(Controls, RadioButtons) {
    auto* group = Place<TGroupBox>(&form, 0, 0, 200, 100);
    auto* first = Place<TRadioButton>(group, 8, 16, 100, 17);
    auto* check = Place<TCheckBox>(group, 8, 36, 100, 17);
    auto* second = Place<TRadioButton>(group, 8, 56, 100, 17);
    first->SetChecked(true);
    check->SetChecked(true);
    second->SetChecked(true);
    EXPECT_FALSE(first->Checked());
    EXPECT_TRUE(second->Checked());
    EXPECT_TRUE(check->Checked());

    form.Show();
    first->SetChecked(true);
    EXPECT_FALSE(second->Checked());
    SendMessageA(WindowOf(second), BM_CLICK, 0, 0);
    EXPECT_TRUE(second->Checked());
    EXPECT_FALSE(first->Checked());
    EXPECT_TRUE(check->Checked());
    SendMessageA(WindowOf(check), BM_CLICK, 0, 0);
    EXPECT_FALSE(check->Checked());
}

// One page shows: the active one, chosen from code or by the user on its tab.
TEST_F(Controls, PageControl) {
    auto* pages = Place<TPageControl>(&form, 8, 8, 300, 200);
    TTabSheet* sheets[2];
    for (int i = 0; i < 2; ++i) {
        sheets[i] = new TTabSheet(&form);
        sheets[i]->SetCaption(i ? "Second" : "First");
        sheets[i]->SetPageControl(pages);
    }
    pages->SetActivePage(sheets[1]);
    form.Show();
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_TRUE(IsWindowVisible(WindowOf(sheets[1])));
    EXPECT_FALSE(IsWindowVisible(WindowOf(sheets[0])));
    EXPECT_EQ(pages->PageCount(), 2);

    RECT tab;
    SendMessageA(WindowOf(pages), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    SendMessageA(WindowOf(pages), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(WindowOf(pages), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_TRUE(IsWindowVisible(WindowOf(sheets[0])));
    EXPECT_FALSE(IsWindowVisible(WindowOf(sheets[1])));
}

// The menu returns once it has closed; the chosen item's event comes afterwards, from the message queue.
TEST_F(Controls, PopupMenu) {
    form.Show();
    SetForegroundWindow(WindowOf(&form));
    TPopupMenu menu(nullptr);
    std::vector<std::string> clicked;
    TMenuItem items[3] = {TMenuItem(nullptr), TMenuItem(nullptr), TMenuItem(nullptr)};
    for (int i = 0; i < 3; ++i) {
        items[i].SetCaption("Item " + std::to_string(i));
        items[i].OnClick = [&clicked, i](TObject*) { clicked.push_back("Item " + std::to_string(i)); };
        menu.Add(&items[i]);
    }
    Soon(
        [] {
            // The menu's own loop reads the keys: down to the second item, and choose it.
            for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN})
                PostMessageA(GetForegroundWindow(), WM_KEYDOWN, key, 0);
        },
        100);
    menu.Popup(100, 100);
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(RunUntil([&] { return !clicked.empty(); }));
    EXPECT_EQ(clicked, std::vector<std::string>{"Item 1"});
}

// Ticks come from the message loop while the timer is enabled, and stop when it is not.
TEST_F(Controls, Timer) {
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.SetInterval(10);
    EXPECT_TRUE(RunUntil([&] { return ticks >= 3; }));
    timer.SetEnabled(false);
    const int stopped = ticks;
    Sleep(50);
    RunPending();
    EXPECT_EQ(ticks, stopped);
}

}  // namespace
