// The test seam on the Windows backend: the messages the window system sends for the mouse and the keyboard,
// sent to the window that would get them, and the windows that wait for an answer found among the thread's own
// windows by their classes and the system's control numbers.

#include "tests/support/SeamCore.h"

#include "platform/Application.h"
#include "platform/FileStore.h"
#include "platform/ShellApi.h"
#include "platform/win32/AccessibleObject.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/Text.h"

#include <colordlg.h>
#include <dlgs.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace seam {

namespace {

// ---- the thread's messages

void HandleWaiting() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (PreviewKey(message))
            continue;  // as the program's own loop does
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Handles messages as they come, for up to `ms` milliseconds.
void HandleFor(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        HandleWaiting();
    }
}

std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// As the forms would read it: UTF-8.
AnsiString TextOf(HWND window) { return WindowTextOf(window); }

bool Shows(HWND window) { return window && IsWindow(window) && IsWindowVisible(window); }

}  // namespace

// ---- the settings folder

// Spelled as the backend spells it: the same call, on a name in the settings folder.
std::string PutSettingsFolderIn(const std::string& folder) {
    SetEnvironmentVariableW(L"APPDATA", ShownWide(folder).c_str());
    const std::string file = HostPath("c:\\qs.cfg");
    return file.substr(0, file.size() - std::string("\\qs.cfg").size());
}

// ---- windows and time

bool ShowAndWait(TForm& form) {
    form.Show();
    const HWND window = WindowOf(form);
    UpdateWindow(window);
    HandleWaiting();
    return Shows(window);
}

void LetEventsRun(int ms) {
    HandleWaiting();
    if (ms > 0)
        HandleFor(static_cast<DWORD>(ms));
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    HandleWaiting();
    while (!condition()) {
        if (GetTickCount64() >= end)
            return false;
        HandleFor(5);
    }
    return true;
}

// ---- the mouse

namespace {

// A window and a point in its client area.
struct WindowPoint {
    HWND window = nullptr;
    POINT at{};
};

// The deepest shown window under a point of the control, as the window system finds the one a press goes to.
WindowPoint UnderPoint(const TWinControl& control, TPoint at) {
    const HWND own = WindowOf(control);
    const HWND top = GetAncestor(own, GA_ROOT);
    if (!Shows(top)) {
        ADD_FAILURE() << "the mouse acts on a form that is not showing: show it first with ShowAndWait";
        return {};
    }
    WindowPoint where{top, {at.x, at.y}};
    MapWindowPoints(own, top, &where.at, 1);
    RECT client;
    GetClientRect(top, &client);
    if (!PtInRect(&client, where.at))
        return {};  // outside the program's window: another program's window would get it
    for (;;) {
        const HWND child = ChildWindowFromPointEx(where.window, where.at, CWP_SKIPINVISIBLE);
        if (!child || child == where.window)
            return where;
        MapWindowPoints(where.window, child, &where.at, 1);
        where.window = child;
    }
}

// A release or a move goes to the window that holds the mouse, wherever it is.
WindowPoint ForRelease(const TWinControl& control, TPoint at) {
    const HWND holder = GetCapture();
    if (!holder)
        return UnderPoint(control, at);
    WindowPoint where{holder, {at.x, at.y}};
    MapWindowPoints(WindowOf(control), holder, &where.at, 1);
    return where;
}

struct ButtonMessages {
    UINT down, up, doubleClick;
    WPARAM flag;
};

ButtonMessages MessagesOf(TMouseButton button) {
    switch (button) {
    case mbRight:
        return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON};
    case mbMiddle:
        return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON};
    default:
        return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON};
    }
}

// Sent, then the queue emptied: what the handlers queued (a menu item's click) is done when the call returns.
void Deliver(const WindowPoint& where, UINT message, WPARAM flags) {
    if (!where.window)
        return;
    SendMessageA(where.window, message, flags, MAKELPARAM(where.at.x, where.at.y));
    HandleWaiting();
}

}  // namespace

void Press(const TWinControl& control, TMouseButton button, TPoint at) {
    const ButtonMessages messages = MessagesOf(button);
    Deliver(UnderPoint(control, at), messages.down, messages.flag);
}

void Release(const TWinControl& control, TMouseButton button, TPoint at) {
    Deliver(ForRelease(control, at), MessagesOf(button).up, 0);
}

void Click(const TWinControl& control, TMouseButton button, TPoint at) {
    Press(control, button, at);
    Release(control, button, at);
}

// The second press is a double-click only for windows whose class asks for them.
void DoubleClick(const TWinControl& control, TMouseButton button, TPoint at) {
    const ButtonMessages messages = MessagesOf(button);
    Click(control, button, at);
    const WindowPoint where = UnderPoint(control, at);
    const bool takesDoubleClicks = where.window && (GetClassLongPtrA(where.window, GCL_STYLE) & CS_DBLCLKS);
    Deliver(where, takesDoubleClicks ? messages.doubleClick : messages.down, messages.flag);
    Release(control, button, at);
}

void MoveMouse(const TWinControl& control, TPoint at) {
    const HWND holder = GetCapture();
    Deliver(holder ? ForRelease(control, at) : UnderPoint(control, at), WM_MOUSEMOVE, 0);
}

void PlacePointer(TPoint screenPoint) {
    SetCursorPos(screenPoint.x, screenPoint.y);
    HandleWaiting();
}

// ---- drops

// As the shell drops files from the file manager: a copy, by WM_DROPFILES to the window that accepts files, with
// the point in its client area. The shell sends nothing for a drag of addresses only.
DropEffects DropOn(TForm& form, TPoint at, const Drag& drag) {
    if (drag.files.empty())
        return deNone;
    const HWND window = WindowOf(form);
    SendMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(NewDrop(drag.files, at, true)), 0);
    HandleWaiting();
    return deCopy;
}

// ---- what the windows that wait showed

namespace {

bool IsMenu(HWND window) { return ClassOf(window) == "#32768"; }
bool IsDialog(HWND window) { return ClassOf(window) == "#32770"; }
bool Has(HWND dialog, int item) { return Shows(GetDlgItem(dialog, item)); }
// A message box shows its text in the static control 0xFFFF.
bool IsMessageBox(HWND window) { return IsDialog(window) && GetDlgItem(window, 0xFFFF); }
bool IsOpenDialog(HWND window) { return IsDialog(window) && (GetDlgItem(window, cmb13) || GetDlgItem(window, edt1)); }
bool IsFontDialog(HWND window) { return IsDialog(window) && GetDlgItem(window, cmb1) && GetDlgItem(window, cmb3); }
bool IsColorDialog(HWND window) { return IsDialog(window) && GetDlgItem(window, COLOR_RED); }

TForm* FormOf(HWND window) {
    const NativeControl* native = NativeControl::Of(window);
    return native ? dynamic_cast<TForm*>(native->control) : nullptr;
}

int IconOf(HWND box) {
    struct Icon {
        LPCSTR name;
        int flag;
    };
    static const Icon icons[] = {{IDI_HAND, MB_ICONHAND},
                                 {IDI_QUESTION, MB_ICONQUESTION},
                                 {IDI_EXCLAMATION, MB_ICONEXCLAMATION},
                                 {IDI_ASTERISK, MB_ICONASTERISK}};
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto shown = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
        if (!shown || ClassOf(child) != "Static")
            continue;
        for (const Icon& icon : icons)
            if (shown == LoadIconA(nullptr, icon.name))
                return icon.flag;
    }
    return 0;
}

int ButtonsOf(HWND box) {
    const bool ok = Has(box, IDOK), cancel = Has(box, IDCANCEL), yes = Has(box, IDYES), no = Has(box, IDNO);
    if (yes && no)
        return cancel ? MB_YESNOCANCEL : MB_YESNO;
    if (ok)
        return cancel ? MB_OKCANCEL : MB_OK;
    return -1;  // none of the system's sets
}

BoxSeen SeenIn(HWND box) {
    wchar_t text[4096] = L"";
    GetDlgItemTextW(box, 0xFFFF, text, 4096);
    return {TextOf(box), ShownUtf8(text), IconOf(box), ButtonsOf(box)};
}

MenuSeen SeenInMenu(HWND window) {
    MenuSeen seen;
    const auto menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        wchar_t caption[256] = L"";
        GetMenuStringW(menu, static_cast<UINT>(i), caption, 256, MF_BYPOSITION);
        seen.items.push_back(ShownUtf8(caption));
    }
    RECT rect;
    GetWindowRect(window, &rect);
    seen.topLeft = {rect.left, rect.top};
    return seen;
}

std::string KindOf(HWND window) {
    if (IsMenu(window))
        return "popup menu";
    if (IsMessageBox(window))
        return "message box \"" + SeenIn(window).text + "\"";
    if (FormOf(window))
        return "form \"" + TextOf(window) + "\"";
    return "window of the class " + ClassOf(window) + " \"" + TextOf(window) + "\"";
}

// Ends what waits, as the user would without choosing anything.
void CloseUp(HWND window) {
    if (!Shows(window))
        return;
    if (IsMenu(window))
        EndMenu();
    else if (IsDialog(window) && GetDlgItem(window, IDCANCEL))
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
    else if (IsDialog(window))
        EndDialog(window, IDCANCEL);
    else
        SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// A step that finds another window than it was meant for: the test fails and the window goes.
bool Expect(HWND window, bool (*is)(HWND), const char* expected) {
    if (is(window))
        return true;
    ADD_FAILURE() << expected << " was expected; a " << KindOf(window) << " came";
    CloseUp(window);
    return false;
}

// The system's buttons need their dialog active to take a click (BM_CLICK).
bool PressButton(HWND dialog, int id) {
    const HWND button = GetDlgItem(dialog, id);
    if (!Shows(button))
        return false;
    SetActiveWindow(dialog);
    SendMessageA(button, BM_CLICK, 0, 0);
    return true;
}

void EndDialogBy(HWND dialog, bool confirm) {
    if (!PressButton(dialog, confirm ? IDOK : IDCANCEL)) {
        ADD_FAILURE() << "the dialog has no " << (confirm ? "OK" : "Cancel") << " button";
        CloseUp(dialog);
    }
}

// ---- the keyboard

struct KeyStroke {
    WORD key;
    char character;  // the WM_CHAR that TranslateMessage makes of it, or none
    bool extended;
};

KeyStroke StrokeOf(Key key) {
    switch (key) {
    case Key::Enter:
        return {VK_RETURN, '\r', false};
    case Key::NumpadEnter:
        return {VK_RETURN, '\r', true};
    case Key::Escape:
        return {VK_ESCAPE, 27, false};
    case Key::Backspace:
        return {VK_BACK, '\b', false};
    case Key::End:
        return {VK_END, 0, true};
    case Key::Tab:
        return {VK_TAB, '\t', false};
    case Key::Space:
        return {VK_SPACE, ' ', false};
    case Key::Left:
        return {VK_LEFT, 0, true};
    case Key::Up:
        return {VK_UP, 0, true};
    case Key::Right:
        return {VK_RIGHT, 0, true};
    case Key::Down:
        return {VK_DOWN, 0, true};
    case Key::PageUp:
        return {VK_PRIOR, 0, true};
    case Key::PageDown:
        return {VK_NEXT, 0, true};
    case Key::F10:
        return {VK_F10, 0, false};
    case Key::Menu:
        return {VK_APPS, 0, true};
    }
    return {0, 0, false};
}

KeyStroke StrokeOf(char character) {
    if (character == '\b')
        return StrokeOf(Key::Backspace);
    const SHORT key = VkKeyScanA(character);
    return {static_cast<WORD>(key == -1 ? 0 : key & 0xFF), character, false};
}

LPARAM KeyData(const KeyStroke& stroke, bool up) {
    LPARAM data = 1 | (static_cast<LPARAM>(MapVirtualKeyA(stroke.key, MAPVK_VK_TO_VSC)) << 16);
    if (stroke.extended)
        data |= 1 << 24;
    if (up)
        data |= (1u << 30) | (1u << 31);
    return data;
}

// Into the window that has the keyboard, as TranslateMessage and the queue would hand them to it.
void Stroke(HWND keyboard, const KeyStroke& stroke) {
    SendMessageA(keyboard, WM_KEYDOWN, stroke.key, KeyData(stroke, false));
    if (stroke.character && IsWindow(keyboard))
        SendMessageA(keyboard, WM_CHAR, static_cast<unsigned char>(stroke.character), KeyData(stroke, false));
    if (IsWindow(keyboard))
        SendMessageA(keyboard, WM_KEYUP, stroke.key, KeyData(stroke, true));
}

HWND Keyboard(UpWindow& up) {
    const HWND focus = GetFocus();
    if (focus && (focus == up.window || IsChild(up.window, focus)))
        return focus;
    ADD_FAILURE() << "nothing in the " << KindOf(up.window) << " has the keyboard";
    CloseUp(up.window);
    return nullptr;
}

// Keys to a menu go to its window; its own loop takes them from the queue.
void PostKey(HWND menu, WORD key) {
    PostMessageA(menu, WM_KEYDOWN, key, 1);
    PostMessageA(menu, WM_KEYUP, key, static_cast<LPARAM>(1 | (1u << 30) | (1u << 31)));
}

// ---- the common dialogs

void SetText(HWND dialog, int item, const std::string& text) {
    SetDlgItemTextW(dialog, item, ShownWide(text).c_str());
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(item, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, item)));
}

// Selects the entry of a list box of the dialog and tells the dialog, as a choice of the user does.
bool SelectEntry(HWND dialog, int item, int index) {
    const HWND combo = GetDlgItem(dialog, item);
    if (index < 0 || SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR)
        return false;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(item, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    return true;
}

void SetCheck(HWND dialog, int item, bool on) {
    const HWND box = GetDlgItem(dialog, item);
    if ((SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED) == on)
        return;
    SendMessageA(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(item, BN_CLICKED), reinterpret_cast<LPARAM>(box));
}

LOGFONTW ShownLogicalFont(HWND dialog) {
    LOGFONTW logical{};
    SendMessageW(dialog, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(&logical));
    return logical;
}

// The font the font dialog shows, in the layer's words; its colour is the one chosen in its list of colours.
TFont ShownFont(HWND dialog) {
    const LOGFONTW logical = ShownLogicalFont(dialog);
    TFont font;
    font.Name = ShownUtf8(logical.lfFaceName);
    font.Height = logical.lfHeight;
    font.Style = (logical.lfWeight >= FW_SEMIBOLD ? fsBold : 0) | (logical.lfItalic ? fsItalic : 0) |
                 (logical.lfUnderline ? fsUnderline : 0) | (logical.lfStrikeOut ? fsStrikeOut : 0);
    font.Charset = logical.lfCharSet;
    const HWND colours = GetDlgItem(dialog, cmb4);
    const LRESULT index = SendMessageA(colours, CB_GETCURSEL, 0, 0);
    font.Color =
        index == CB_ERR ? clBlack : static_cast<TColor>(SendMessageA(colours, CB_GETITEMDATA, index, 0) & 0xFFFFFF);
    return font;
}

int FindEntry(HWND dialog, int item, const std::string& text) {
    return static_cast<int>(SendMessageA(GetDlgItem(dialog, item), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(text.c_str())));
}

// The style list names its entries in the user's language: the one that gives the weight and slant wanted.
bool SelectStyle(HWND dialog, TFontStyles style) {
    const int count = static_cast<int>(SendMessageA(GetDlgItem(dialog, cmb2), CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        SelectEntry(dialog, cmb2, i);
        const LOGFONTW shown = ShownLogicalFont(dialog);
        if ((shown.lfWeight >= FW_SEMIBOLD) == bool(style & fsBold) && bool(shown.lfItalic) == bool(style & fsItalic))
            return true;
    }
    return false;
}

// The size box is in points at the screen's resolution; a size it does not list is typed into it, as the user does.
void SelectSize(HWND dialog, int pixels) {
    const HDC screen = GetDC(nullptr);
    const int points = MulDiv(pixels, 72, GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    const std::string text = std::to_string(points);
    if (SelectEntry(dialog, cmb3, FindEntry(dialog, cmb3, text)))
        return;
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof combo;
    GetComboBoxInfo(GetDlgItem(dialog, cmb3), &combo);
    SendMessageA(combo.hwndItem, EM_SETSEL, 0, -1);
    for (char digit : text)
        Stroke(combo.hwndItem, StrokeOf(digit));
}

int ColourEntry(HWND dialog, TColor colour) {
    const HWND colours = GetDlgItem(dialog, cmb4);
    const int count = static_cast<int>(SendMessageA(colours, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (static_cast<TColor>(SendMessageA(colours, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) & 0xFFFFFF) == colour)
            return i;
    return -1;
}

void SetShownFont(HWND dialog, const TFont& before, const TFont& font) {
    if (font.Name != before.Name) {
        EXPECT_TRUE(SelectEntry(dialog, cmb1, FindEntry(dialog, cmb1, font.Name)))
            << "the font dialog offers no face " << font.Name;
    }
    const TFontStyles shape = fsBold | fsItalic;
    if ((font.Style & shape) != (before.Style & shape)) {
        EXPECT_TRUE(SelectStyle(dialog, font.Style)) << "the font dialog offers no such style";
    }
    if (font.Height != before.Height) {
        EXPECT_LT(font.Height, 0) << "a height the font dialog takes is in pixels, as a negative Height";
        SelectSize(dialog, -font.Height);
    }
    SetCheck(dialog, chx1, font.Style & fsStrikeOut);
    SetCheck(dialog, chx2, font.Style & fsUnderline);
    if (font.Color != before.Color) {
        EXPECT_TRUE(SelectEntry(dialog, cmb4, ColourEntry(dialog, font.Color)))
            << "the font dialog offers no colour " << font.Color;
    }
}

}  // namespace

// ---- steps

Step Choose(const AnsiString& item, MenuSeen* seen) {
    return [item, seen](UpWindow& up) {
        if (!Expect(up.window, IsMenu, "a menu"))
            return;
        const MenuSeen shown = SeenInMenu(up.window);
        if (seen)
            *seen = shown;
        for (size_t i = 0; i < shown.items.size(); ++i)
            if (shown.items[i] == item) {
                for (size_t down = 0; down <= i; ++down)
                    PostKey(up.window, VK_DOWN);
                PostKey(up.window, VK_RETURN);
                return;
            }
        ADD_FAILURE() << "no menu item " << item;
        CloseUp(up.window);
    };
}

Step CloseMenu(MenuSeen* seen) {
    return [seen](UpWindow& up) {
        if (!Expect(up.window, IsMenu, "a menu"))
            return;
        if (seen)
            *seen = SeenInMenu(up.window);
        PostKey(up.window, VK_ESCAPE);
    };
}

Step Answer(int button, BoxSeen* seen) {
    return [button, seen](UpWindow& up) {
        if (!Expect(up.window, IsMessageBox, "a message box"))
            return;
        if (seen)
            *seen = SeenIn(up.window);
        if (!PressButton(up.window, button)) {
            ADD_FAILURE() << "the message box has no button " << button;
            CloseUp(up.window);
        }
    };
}

Step Type(const AnsiString& text) {
    return [text](UpWindow& up) {
        for (char character : text)
            if (const HWND keyboard = Keyboard(up))
                Stroke(keyboard, StrokeOf(character));
    };
}

Step PressKey(Key key) {
    return [key](UpWindow& up) {
        if (const HWND keyboard = Keyboard(up))
            Stroke(keyboard, StrokeOf(key));
    };
}

Step Enter(const AnsiString& text, Key last) { return InTurn({Type(text), PressKey(last)}); }

void Keystroke(Key key, TShiftState shift) {
    const KeyStroke stroke = StrokeOf(key);
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD virtualKey, bool up, bool extended) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
        inputs.push_back(input);
    };
    const WORD modifiers[] = {static_cast<WORD>(shift & ssShift ? VK_SHIFT : 0),
                              static_cast<WORD>(shift & ssCtrl ? VK_CONTROL : 0),
                              static_cast<WORD>(shift & ssAlt ? VK_MENU : 0)};
    for (WORD modifier : modifiers)
        if (modifier)
            add(modifier, false, false);
    add(stroke.key, false, stroke.extended);
    add(stroke.key, true, stroke.extended);
    for (WORD modifier : modifiers)
        if (modifier)
            add(modifier, true, false);
    if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
        ADD_FAILURE() << "the system took no keys";
    // Handled as the program's loop would, key by key, up to the last key's release.
    LetEventsRun(100);
}

namespace {

std::string RoleName(long role) {
    switch (role) {
    case ROLE_SYSTEM_PUSHBUTTON:
        return "push button";
    case ROLE_SYSTEM_PAGETABLIST:
        return "page tab list";
    case ROLE_SYSTEM_TEXT:
    case ROLE_SYSTEM_STATICTEXT:
        return "text";
    case ROLE_SYSTEM_PAGETAB:
        return "page tab";
    case ROLE_SYSTEM_WINDOW:
    case ROLE_SYSTEM_CLIENT:
        return "window";
    case ROLE_SYSTEM_DIALOG:
        return "dialog";
    default:
        return std::to_string(role);
    }
}

IAccessible* AccessibleOf(const TWinControl& control) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(WindowOf(control), OBJID_CLIENT, kAccessibleInterface,
                                          reinterpret_cast<void**>(&accessible))) ||
        !accessible)
        ADD_FAILURE() << "no accessible object";
    return accessible;
}

std::string TextOf(HRESULT got, BSTR text) {
    std::string result = SUCCEEDED(got) && text ? ShownUtf8(std::wstring(text, SysStringLen(text))) : std::string();
    SysFreeString(text);
    return result;
}

}  // namespace

ScreenReaderView MeetAsScreenReader(const TWinControl& control) {
    ScreenReaderView view;
    IAccessible* accessible = AccessibleOf(control);
    if (!accessible)
        return view;
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT value;
    VariantInit(&value);
    if (SUCCEEDED(accessible->get_accRole(self, &value)) && value.vt == VT_I4)
        view.role = RoleName(value.lVal);
    BSTR text = nullptr;
    HRESULT got = accessible->get_accName(self, &text);
    view.name = TextOf(got, text);
    text = nullptr;
    got = accessible->get_accDescription(self, &text);
    view.description = TextOf(got, text);
    text = nullptr;
    got = accessible->get_accDefaultAction(self, &text);
    view.pressable = TextOf(got, text) == "Press";
    VariantInit(&value);
    if (SUCCEEDED(accessible->get_accState(self, &value)) && value.vt == VT_I4)
        view.focused = (value.lVal & STATE_SYSTEM_FOCUSED) != 0;
    accessible->Release();
    return view;
}

struct ScreenReaderListener::Heard {
    std::vector<std::pair<HWND, std::string>> news;
    HWINEVENTHOOK hook = nullptr;
    static inline Heard* listening = nullptr;

    static void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
        std::string kind = event == EVENT_OBJECT_NAMECHANGE          ? "name"
                           : event == EVENT_OBJECT_DESCRIPTIONCHANGE ? "description"
                           : event == EVENT_OBJECT_SELECTION         ? "selection"
                           : event == EVENT_OBJECT_FOCUS             ? "focus"
                                                                     : "";
        if (event == EVENT_OBJECT_FOCUS && child != CHILDID_SELF)
            kind += " on item " + std::to_string(child - 1);
        if (listening && !kind.empty() && object == OBJID_CLIENT)
            listening->news.emplace_back(window, kind);
    }
};

ScreenReaderListener::ScreenReaderListener() : heard(std::make_unique<Heard>()) {
    Heard::listening = heard.get();
    heard->hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, &Heard::Hear,
                                  GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    if (!heard->hook)
        ADD_FAILURE() << "no one can listen to what screen readers are told";
}

ScreenReaderListener::~ScreenReaderListener() {
    if (heard->hook)
        UnhookWinEvent(heard->hook);
    Heard::listening = nullptr;
}

const char* ScreenReaderListener::CannotHear() { return nullptr; }

std::vector<std::string> ScreenReaderListener::HeardOf(const TWinControl& control) const {
    LetEventsRun(50);  // told through the queue
    std::vector<std::string> news;
    for (const auto& [window, kind] : heard->news)
        if (window == WindowOf(control))
            news.push_back(kind);
    return news;
}

void PressAsScreenReader(const TWinControl& control) {
    if (IAccessible* accessible = AccessibleOf(control)) {
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        EXPECT_EQ(accessible->accDoDefaultAction(self), S_OK);
        accessible->Release();
        LetEventsRun();
    }
}

Step ChooseFile(const std::string& path, bool confirm) {
    return [path, confirm](UpWindow& up) {
        if (!Expect(up.window, IsOpenDialog, "the dialog for opening a file"))
            return;
        SetText(up.window, GetDlgItem(up.window, cmb13) ? cmb13 : edt1, path);
        EndDialogBy(up.window, confirm);
    };
}

// The red, green and blue boxes are in the full dialog, which the user opens with its button.
Step ChooseColor(TColor color, bool confirm) {
    return [color, confirm](UpWindow& up) {
        if (!Expect(up.window, IsColorDialog, "the colour dialog"))
            return;
        if (!Has(up.window, COLOR_RED))
            PressButton(up.window, COLOR_MIX);
        const auto rgb = static_cast<COLORREF>(color);
        SetText(up.window, COLOR_RED, std::to_string(GetRValue(rgb)));
        SetText(up.window, COLOR_GREEN, std::to_string(GetGValue(rgb)));
        SetText(up.window, COLOR_BLUE, std::to_string(GetBValue(rgb)));
        EndDialogBy(up.window, confirm);
    };
}

Step ChooseFont(std::function<void(TFont&)> change, bool confirm) {
    return [change, confirm](UpWindow& up) {
        if (!Expect(up.window, IsFontDialog, "the font dialog"))
            return;
        if (change) {
            const TFont before = ShownFont(up.window);
            TFont font = before;
            change(font);
            SetShownFont(up.window, before, font);
        }
        EndDialogBy(up.window, confirm);
    };
}

// The close button of a window's frame gives it SC_CLOSE.
Step CloseWindow() {
    return [](UpWindow& up) { SendMessageA(up.window, WM_SYSCOMMAND, SC_CLOSE, 0); };
}

// ---- the watchers

namespace {

// A shown window of the thread of that class (that takes input, if asked).
HWND ThreadWindowOf(const char* className, bool enabled = false) {
    struct Search {
        const char* className;
        bool enabled;
        HWND found;
    } search{className, enabled, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) {
            auto* s = reinterpret_cast<Search*>(data);
            if (IsWindowVisible(window) && (!s->enabled || IsWindowEnabled(window)) &&
                ClassOf(window) == s->className) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The window that waits for the user now: a popup menu first, since one may come over a modal window; else,
// while the program counts a modal window, the active one once it takes input. The window that was active
// before stays so a moment while a box or dialog is being made: it is not the one that waits. A dialog that
// takes input is the one that waits even before it is activated (under Wine without a window manager that
// may come late).
HWND WindowUp() {
    static HWND activeBefore = nullptr;
    if (const HWND menu = ThreadWindowOf("#32768"))
        return menu;
    const HWND active = GetActiveWindow();
    if (Application->ModalCount() == 0) {
        activeBefore = active;
        return nullptr;
    }
    if (Shows(active) && IsWindowEnabled(active) && (active != activeBefore || IsDialog(active)))
        return active;
    return ThreadWindowOf("#32770", true);
}

}  // namespace

// ---- what the watchers ask (SeamCore.h)

UpWindow WaitingNow() { return {WindowUp()}; }
bool StillUp(const UpWindow& up) { return Shows(up.window); }
bool SameWindow(const UpWindow& a, const UpWindow& b) { return a.window == b.window; }
bool IsMessageBox(const UpWindow& up) { return IsMessageBox(up.window); }
std::string Describe(const UpWindow& up) { return KindOf(up.window); }
void Dismiss(const UpWindow& up) { CloseUp(up.window); }

}  // namespace seam
