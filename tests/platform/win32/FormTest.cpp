#include "platform/win32/Win32.h"

#include "forms/QueryForm.h"
#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/WinApi.h"
#include "platform/win32/NativeControl.h"
#include "tests/platform/win32/LayerCalls.h"
#include "tests/platform/win32/MessageLoop.h"

#include "tests/platform/win32/OnDesktop.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Form : OnDesktop {};

// A form of the application, as the program's forms are: borderless and stay-on-top like the launcher unless
// told otherwise.
std::unique_ptr<TForm> MakeForm(TBorderStyle border = bsNone, TFormStyle style = fsStayOnTop) {
    auto form = std::make_unique<TForm>(Application);
    form->SetBorderStyle(border);
    form->SetFormStyle(style);
    form->SetBounds(100, 100, 120, 80);
    return form;
}

bool IsTopmost(HWND window) { return GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST; }

// Whether `upper` is above `lower` in the order of the desktop's windows.
bool Above(HWND upper, HWND lower) {
    for (HWND window = GetWindow(lower, GW_HWNDPREV); window; window = GetWindow(window, GW_HWNDPREV))
        if (window == upper)
            return true;
    return false;
}

// The launcher: a tool window on top of the others, off the taskbar, at the very place asked for, off-screen too.
TEST_F(Form, TheLauncherWindow) {
    auto launcher = MakeForm();
    launcher->SetBounds(GetSystemMetrics(SM_CXSCREEN) - 9, GetSystemMetrics(SM_CYSCREEN) - 9, 320, 320);
    launcher->Show();
    const HWND window = WindowOf(launcher.get());
    RECT place;
    GetWindowRect(window, &place);
    EXPECT_EQ(place.left, GetSystemMetrics(SM_CXSCREEN) - 9);
    EXPECT_EQ(place.top, GetSystemMetrics(SM_CYSCREEN) - 9);
    EXPECT_EQ(place.right - place.left, 320);
    EXPECT_EQ(launcher->Left(), GetSystemMetrics(SM_CXSCREEN) - 9);
    const auto exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
    EXPECT_FALSE(GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION);
    EXPECT_TRUE(launcher->Showing());
}

// A dialog's client area has the form's size, its frame round it.
TEST_F(Form, ADialogsClientAreaHasTheFormsSize) {
    auto dialog = MakeForm(bsDialog, fsNormal);
    dialog->SetBorderIcons(biSystemMenu | biMinimize);
    dialog->SetClientSize(394, 336);
    dialog->Show();
    const HWND window = WindowOf(dialog.get());
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 394);
    EXPECT_EQ(client.bottom, 336);
    const auto style = GetWindowLongPtrA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_MINIMIZEBOX) << "a dialog has no minimize button";
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
}

// A form with a title has a taskbar button while the program is on the taskbar; hiding the application's own
// window takes the buttons away, the launcher's way of staying off the taskbar. The launcher never has one.
TEST_F(Form, TheTaskbar) {
    auto titled = MakeForm(bsSingle, fsNormal);
    auto launcher = MakeForm();
    const auto hasButton = [](TForm& form) {
        return (GetWindowLongPtrA(WindowOf(&form), GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
    };
    titled->Show();
    launcher->Show();
    EXPECT_TRUE(hasButton(*titled));
    EXPECT_FALSE(hasButton(*launcher));
    EXPECT_TRUE(ShowWindow(Application->Handle(), SW_HIDE));
    EXPECT_FALSE(hasButton(*titled));
    EXPECT_TRUE(titled->Showing());
    EXPECT_FALSE(ShowWindow(Application->Handle(), SW_SHOW));
    EXPECT_TRUE(hasButton(*titled));
    EXPECT_FALSE(hasButton(*launcher));
}

// While a modal form is up the program's other windows take no input and the stay-on-top forms stay where they
// are; a borderless one comes above the stay-on-top windows. Closing it ends the wait with mrCancel.
TEST_F(Form, ShowModal) {
    auto launcher = MakeForm();
    launcher->Show();
    auto popup = MakeForm(bsNone, fsNormal);
    bool launcherEnabled = true, popupTopmost = false, popupShowing = false;
    int modalCount = 0;
    Soon([&] {
        launcherEnabled = IsWindowEnabled(WindowOf(launcher.get()));
        popupTopmost = IsTopmost(WindowOf(popup.get()));
        popupShowing = popup->Showing();
        modalCount = Application->ModalCount();
        popup->Close();
    });
    EXPECT_EQ(popup->ShowModal(), mrCancel);
    EXPECT_FALSE(launcherEnabled);
    EXPECT_TRUE(popupTopmost);
    EXPECT_TRUE(popupShowing);
    EXPECT_EQ(modalCount, 1);

    EXPECT_TRUE(IsWindowEnabled(WindowOf(launcher.get())));
    EXPECT_FALSE(popup->Showing());
    EXPECT_EQ(Application->ModalCount(), 0);

    Soon([&] { popup->SetModalResult(mrOk); });
    EXPECT_EQ(popup->ShowModal(), mrOk);
}

// The entry popup of the forms: Enter accepts what was typed, Escape cancels; the entry keeps the keyboard.
TEST_F(Form, TheEntryPopup) {
    TQueryForm1 query(nullptr);
    query.QueryEntry->SetText("old");
    for (const auto& [key, accepted] : {std::pair{'\r', true}, std::pair{'\x1b', false}}) {
        HWND focused = nullptr;
        Soon([&, key = key] {
            focused = GetFocus();
            for (char c : std::string("new"))
                SendMessageA(focused, WM_CHAR, static_cast<unsigned char>(c), 0);
            SendMessageA(focused, WM_CHAR, static_cast<unsigned char>(key), 0);
        });
        EXPECT_EQ(query.Ask(), accepted);
        EXPECT_EQ(focused, WindowOf(query.QueryEntry));
    }
    EXPECT_EQ(query.QueryEntry->Text(), "oldnewnew");
}

// The launcher's timer puts the stay-on-top forms above a newer topmost window, unless a box or dialog of the
// program is up.
TEST_F(Form, StayOnTopFormsAreRaisedUnlessAModalWindowIsUp) {
    auto launcher = MakeForm();
    launcher->Show();
    const HWND other = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0,
                                       50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(Above(other, WindowOf(launcher.get())));

    Application->ModalStarted();
    EXPECT_TRUE(PutStayOnTopFormsOnTop());
    EXPECT_TRUE(Above(other, WindowOf(launcher.get())));
    Application->ModalEnded();

    EXPECT_TRUE(PutStayOnTopFormsOnTop());
    EXPECT_TRUE(Above(WindowOf(launcher.get()), other));
    DestroyWindow(other);
}

// A later start summons the launcher: it comes above the other windows, to the front, and takes the keyboard
// from the window the user was in, into the control that had it last; while a modal form keeps it from input,
// that form comes to the front instead.
TEST_F(Form, TakeKeyboard) {
    auto launcher = MakeForm();
    auto* entry = new TEdit(launcher.get());
    entry->SetParent(launcher.get());
    entry->SetBounds(10, 10, 100, 21);
    launcher->Show();
    const HWND window = WindowOf(launcher.get());
    const HWND other = CreateWindowExA(WS_EX_TOPMOST, "EDIT", "the user's window", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                       200, nullptr, nullptr, nullptr, nullptr);
    // As a click on it does.
    const auto userIsElsewhere = [&] {
        SetWindowPos(other, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(other);
        RunPending();
        ASSERT_EQ(GetForegroundWindow(), other);
        ASSERT_TRUE(Above(other, window));
    };

    userIsElsewhere();
    launcher->TakeKeyboard();
    RunPending();
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_EQ(GetFocus(), window);
    EXPECT_TRUE(Above(window, other));

    SetFocus(WindowOf(entry));
    userIsElsewhere();
    launcher->TakeKeyboard();
    RunPending();
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_EQ(GetFocus(), WindowOf(entry));

    auto popup = MakeForm(bsNone, fsNormal);
    HWND front = nullptr;
    Soon([&] {
        SetForegroundWindow(other);
        launcher->TakeKeyboard();
        front = GetForegroundWindow();
        popup->Close();
    });
    popup->ShowModal();
    EXPECT_EQ(front, WindowOf(popup.get()));
    DestroyWindow(other);
}

// A message box of the program: the answer of the button pressed, counted as a modal window, and above the
// stay-on-top forms.
TEST_F(Form, MessageBox) {
    auto launcher = MakeForm();
    launcher->Show();
    SetForegroundWindow(WindowOf(launcher.get()));  // as the user's click on it does
    struct Case {
        int flags;
        int button;
    };
    for (const Case& c : {Case{MB_YESNO | MB_ICONQUESTION, IDNO}, Case{MB_YESNO, IDYES}, Case{MB_OK, IDOK}}) {
        bool boxTopmost = false;
        int modalCount = 0;
        Soon(
            [&] {
                const HWND box = FindWindowA("#32770", "Caption <b>");
                boxTopmost = box && IsTopmost(box);
                modalCount = Application->ModalCount();
                PostMessageA(box, WM_COMMAND, c.button, 0);
            },
            100);
        EXPECT_EQ(Application->MessageBox("Text <b>", "Caption <b>", c.flags), c.button);
        EXPECT_TRUE(boxTopmost);
        EXPECT_EQ(modalCount, 1);
        EXPECT_EQ(Application->ModalCount(), 0);
    }
}

}  // namespace
