#pragma once

// What a test of the forms does as a person at the screen, in the layer's words: the same calls on every backend.
// Each backend implements them beside its own test main (tests/support/qt/, tests/support/win32/); nothing here
// names a toolkit type, so one test source drives the forms on every system.

#include "platform/Font.h"
#include "platform/Form.h"
#include "platform/Types.h"
#include "platform/WinApi.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace seam {

// ---- the settings folder

// Makes the forms' drive root "c:\" (the launcher's settings folder) a folder inside `folder`, which exists, and
// returns that settings folder's path as this system spells it (on Linux `folder`/quickshelf, through
// XDG_CONFIG_HOME; on Windows `folder`\Quickshelf, through APPDATA). The folder itself is made by the first save.
std::string PutSettingsFolderIn(const std::string& folder);

// ---- windows and time

// Shows the form and waits until it is on the screen and takes the mouse; false when it did not come.
bool ShowAndWait(TForm& form);
// Lets the program handle what is waiting, then go on handling events for `ms` milliseconds.
void LetEventsRun(int ms = 0);
// Lets events run until the condition holds; false when it still does not after `timeoutMs`.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);

// ---- the mouse
//
// A point is in the client coordinates of the control named, on a form that is showing. The window system takes it
// from there: the window under the point gets a press or a move (the control, or a window on it), and the window
// that holds the mouse since a press gets the release, wherever it happens. Buttons and moves leave the system's
// pointer where it is: only PlacePointer puts it somewhere.

void Press(const TWinControl& control, TMouseButton button, TPoint at);
void Release(const TWinControl& control, TMouseButton button, TPoint at);
void Click(const TWinControl& control, TMouseButton button, TPoint at);
// Press, release, press again quickly (the second press of a double-click), release.
void DoubleClick(const TWinControl& control, TMouseButton button, TPoint at);
// The mouse moves onto the point with no button held.
void MoveMouse(const TWinControl& control, TPoint at);
// Puts the pointer at a point of the screen, where GetCursorPos reads it.
void PlacePointer(TPoint screenPoint);

// ---- the keyboard and screen readers

enum class Key {
    Enter,
    NumpadEnter,
    Escape,
    Backspace,
    End,
    Tab,
    Space,
    Left,
    Up,
    Right,
    Down,
    PageUp,
    PageDown,
    F10,
    Menu
};

// A key pressed and released with the modifiers held (ssShift, ssCtrl, ssAlt), through the system's own input: it
// reaches the program's window that has the keyboard as a person's key does, through the message queue.
void Keystroke(Key key, TShiftState shift = 0);

// A control as a screen reader meets it through the system's accessibility interface.
struct ScreenReaderView {
    // "push button", "page tab list", "page tab", "text", "window", "dialog", "filler" (a nameless part), or the
    // system's own number
    std::string role;
    std::string name;
    std::string description;
    bool pressable = false;  // it has a press as its default action
    bool focused = false;
    bool operator==(const ScreenReaderView&) const = default;
};
inline void PrintTo(const ScreenReaderView& view, std::ostream* os) {
    *os << view.role << " \"" << view.name << "\" (\"" << view.description << "\")"
        << (view.pressable ? " pressable" : "") << (view.focused ? " focused" : "");
}
ScreenReaderView MeetAsScreenReader(const TWinControl& control);
// Presses it as a screen reader does, through its default action.
void PressAsScreenReader(const TWinControl& control);

// What the program tells screen readers while it lives, as one that listens hears it.
class ScreenReaderListener {
public:
    ScreenReaderListener();
    ~ScreenReaderListener();
    ScreenReaderListener(const ScreenReaderListener&) = delete;
    ScreenReaderListener& operator=(const ScreenReaderListener&) = delete;

    // Why nothing can be heard here (a toolkit that tells no screen reader on this platform), or nothing.
    static const char* CannotHear();
    // The news of a control heard so far, in order: "name", "description", "selection" (another tab chosen),
    // "focus" (the keyboard is on it), or "focus on item N" (on its part N, counted from 0: a tab).
    std::vector<std::string> HeardOf(const TWinControl& control) const;

    struct Heard;
    std::unique_ptr<Heard> heard;
};

// ---- files dragged from the file manager

using DropEffects = unsigned;
constexpr DropEffects deNone = 0, deCopy = 1, deMove = 2, deLink = 4;

struct Drag {
    std::vector<std::string> files;      // local paths, whole, as the system spells them
    std::vector<std::string> addresses;  // what a browser drags: addresses that are no local file
    DropEffects offered = deCopy;        // what the source allows
    DropEffects proposed = deCopy;       // what it asks for (one of them)
};

// Drags over the form to a client point and lets go there. Returns what the form answered: the one action it
// took (deCopy, deMove or deLink), or deNone when it refused the drag or the drop.
DropEffects DropOn(TForm& form, TPoint at, const Drag& drag);

// ---- the windows that wait for an answer: popup menus, message boxes, the common dialogs, forms shown modally

// What a message box showed.
struct BoxSeen {
    AnsiString caption;
    AnsiString text;
    int icon = 0;     // MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK, or 0
    int buttons = 0;  // MB_OK, MB_OKCANCEL, MB_YESNO or MB_YESNOCANCEL
    bool operator==(const BoxSeen&) const = default;
};

inline void PrintTo(const BoxSeen& box, std::ostream* os) {
    *os << "\"" << box.caption << "\": \"" << box.text << "\" (icon " << box.icon << ", buttons " << box.buttons << ")";
}

// What a popup menu showed.
struct MenuSeen {
    std::vector<AnsiString> items;  // the captions, top down
    TPoint topLeft;                 // on the screen
};

// The window that came up and waits; each backend has its own.
struct UpWindow;
// One thing the user does with it. A step meant for another kind of window fails the test and closes the window,
// so that no test waits for ever.
using Step = std::function<void(UpWindow&)>;

// A popup menu: the item of that caption is chosen; or none, with Escape.
Step Choose(const AnsiString& item, MenuSeen* seen = nullptr);
Step CloseMenu(MenuSeen* seen = nullptr);
// A message box: its button IDOK, IDCANCEL, IDYES or IDNO is pressed.
Step Answer(int button, BoxSeen* seen = nullptr);
// The keyboard, into whatever has it in that window: text (a '\b' is a Backspace), or a key.
Step Type(const AnsiString& text);
Step PressKey(Key key);
// The text-entry popup: the text typed, then the last key.
Step Enter(const AnsiString& text, Key last = Key::Enter);
// A common dialog set as the user would, then confirmed (OK, Open) or cancelled.
Step ChooseFile(const std::string& path, bool confirm = true);
Step ChooseColor(TColor color, bool confirm = true);
// `change` edits the font the dialog shows (face, height in pixels, styles, a colour it offers); null leaves it.
Step ChooseFont(std::function<void(TFont&)> change, bool confirm = true);
// Closed as the window system closes a window (its close button).
Step CloseWindow();
// The test's own look at the program while the window is up.
Step Meanwhile(std::function<void()> look);
// Several steps on the same window, in turn.
Step InTurn(std::vector<Step> steps);

// A user at the screen: each step acts on the next window that comes up and waits, in the order given.
class ScriptedUser {
public:
    explicit ScriptedUser(std::vector<Step> steps);
    ~ScriptedUser();
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    std::size_t StepsDone() const;
    bool Finished() const;

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

// Answers every message box that comes up while it lives with the same button, and notes what each one showed.
class BoxWatcher {
public:
    explicit BoxWatcher(int button = IDOK);
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    const std::vector<BoxSeen>& Seen() const;

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

// A menu, box, dialog or modal form that nobody answers would keep a test waiting in its loop for ever: after a
// while the watchdog fails the test and closes it.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int patienceMs = 15000);
    ~ModalWatchdog();
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

}  // namespace seam
