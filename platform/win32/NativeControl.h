#pragma once

// Inside the Windows backend only: the window behind a windowed control, and the program's own hidden window.

#include "platform/win32/Win32.h"

#include "platform/Control.h"
#include "platform/Events.h"

#include <functional>
#include <utility>

class ControlAccessible;

// A control's window. Every window of the program has one of these, which sees its messages before the window's
// own procedure (a common control's, or DefWindowProc for the program's classes).
struct NativeControl {
    // Takes the window and routes its messages here; the window goes with this object.
    NativeControl(TWinControl* control, HWND window);
    virtual ~NativeControl();
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    TWinControl* const control;
    HWND hwnd;  // null once the window is gone (its parent window took it along)

    // A message for the window; true when it was answered here, with its result.
    virtual bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // What a child window tells its parent, handed back to the child's own object.
    virtual bool Notified(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    virtual void Commanded(WORD /*code*/) {}
    // The brush a child of the system's classes paints its background with (WM_CTLCOLOR...); null: the system's.
    virtual HBRUSH ChildColours(HDC /*dc*/) { return nullptr; }

    // The window's own procedure.
    LRESULT Base(UINT message, WPARAM wParam, LPARAM lParam);
    // Answers WM_ERASEBKGND by filling the window in its control's colour.
    bool FillInColour(WPARAM dc, LRESULT& result);

    // The object of one of the program's windows; null for any other window.
    static NativeControl* Of(HWND window);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // What screen readers are given for the window, when the system's own object would not do.
    bool AnswerScreenReader(LPARAM objectId, WPARAM flags, LRESULT& result);
    // Something round the client area: a frame, a border, a scroll bar.
    bool HasFrame() const;

    WNDPROC base_;
    ControlAccessible* accessible_ = nullptr;
};

// The program's classes of windows; each is registered at its first use.
extern const wchar_t kFormClass[];
extern const wchar_t kPanelClass[];
extern const wchar_t kTabRowClass[];
extern const wchar_t kPageClass[];

// Registers the program's classes and the common controls it uses; called again, does nothing.
void RegisterWindowClasses();

// A child window of a class, made hidden on the window of the control's parent (see MakingOn), or on the
// program's own window until the control is put on a parent.
HWND CreateChildWindow(const wchar_t* className, DWORD style, DWORD exStyle = 0);

// While one lives, child windows are made on this parent window: the system's controls send their
// notifications to the window they were made on, even after they move to another.
class MakingOn {
public:
    explicit MakingOn(HWND parent);
    ~MakingOn();
    MakingOn(const MakingOn&) = delete;
    MakingOn& operator=(const MakingOn&) = delete;

private:
    HWND previous_;
};

// Hands a notification or colour question of a child window (WM_NOTIFY, WM_COMMAND, WM_CTLCOLOR...) to the
// child's object; true when it answered it, with its result.
bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The program's own hidden window: the owner of its forms (none of which gets a taskbar button of its own unless
// the program is on the taskbar), where its timers tick and its queued work arrives.
HWND ApplicationWindow();

// Runs work from the message queue, after what is being handled now. From another thread too, once the
// program's window is made.
void PostToQueue(std::function<void()> work);

// The primary screen as it is now, against which DisplaysChanged tells a change.
void NoteScreens();
// The system told the program's windows that the displays changed: Screen->OnChange, if its primary screen did.
void DisplaysChanged();

// The program's window that a box or menu belongs to now: the active one, else the main form when it shows,
// else the program's own window.
HWND ProgramWindow();

// The window of a control, made at the first need.
inline HWND WindowOf(const TWinControl& control) { return control.Native()->hwnd; }
inline HWND WindowOf(const TWinControl* control) { return control->Native()->hwnd; }

// A window's text, as UTF-8.
AnsiString WindowTextOf(HWND window);

class TForm;
// Makes the form a target of the system's drag and drop of files (or no longer one).
void AcceptDrags(TForm* form, bool accept);

// Gives a control the keyboard now if its form shows, and whenever its form is activated again.
void FocusWhenActive(TWinControl* control);
// A key pressed in one of the program's forms goes to the form's OnKeyDown before the window that has the
// keyboard; true when the form kept it, and the message goes no further.
bool PreviewKey(const MSG& message);
// A press on one of the program's windows that a modal form keeps from input (WM_SETCURSOR with HTERROR)
// brings the modal form back, with the keyboard; true when it did.
bool BringModalFormBack(LPARAM hitTestAndMessage);

// The shift state of a mouse message (its MK_ flags) with the Alt key, which the message leaves out.
TShiftState ShiftStateOf(WPARAM flags, bool doubleClick);
