#include "platform/win32/Win32.h"

#include "platform/Form.h"

#include "platform/Backend.h"

#include "platform/Application.h"
#include "platform/win32/DropFiles.h"
#include "platform/win32/DropTarget.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/OnDemand.h"
#include "platform/win32/Text.h"

#include <vector>

// The program's windows that a modal form took the input from, to be given it back.
struct ModalLoop {
    HWND window = nullptr;
    std::vector<HWND> disabled;
};

namespace {

// Modal forms now up, the newest last.
std::vector<ModalLoop*> modalLoops;

DWORD StyleOf(TBorderStyle border, TBorderIcons icons) {
    DWORD style = WS_CLIPCHILDREN;
    switch (border) {
    case bsNone:
        return style | WS_POPUP;
    case bsSingle:
    case bsDialog:
    case bsToolWindow:
        style |= WS_CAPTION;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        style |= WS_CAPTION | WS_THICKFRAME;
        break;
    }
    if (icons & biSystemMenu)
        style |= WS_SYSMENU;
    // A dialog and a tool window have no buttons to minimize or maximize.
    if (border == bsSingle || border == bsSizeable) {
        if (icons & biMinimize)
            style |= WS_MINIMIZEBOX;
        if (icons & biMaximize)
            style |= WS_MAXIMIZEBOX;
    }
    return style;
}

DWORD ExStyleOf(TBorderStyle border, TBorderIcons icons, TFormStyle formStyle) {
    DWORD exStyle = 0;
    if (border == bsDialog) {
        exStyle |= WS_EX_DLGMODALFRAME;
        if (icons & biHelp)
            exStyle |= WS_EX_CONTEXTHELP;
    }
    // A borderless stay-on-top form is the launcher in its corner: a tool window, never on the taskbar.
    if (border == bsToolWindow || border == bsSizeToolWin || (border == bsNone && formStyle == fsStayOnTop))
        exStyle |= WS_EX_TOOLWINDOW;
    if (formStyle == fsStayOnTop)
        exStyle |= WS_EX_TOPMOST;
    return exStyle;
}

// The window's size for a client area of the form's size.
SIZE WindowSizeFor(HWND window, int clientWidth, int clientHeight) {
    RECT rect{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void SetTopmost(HWND window, bool topmost) {
    SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CALLBACK DisableOther(HWND window, LPARAM data) {
    auto* loop = reinterpret_cast<ModalLoop*>(data);
    if (window != loop->window && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        loop->disabled.push_back(window);
    }
    return TRUE;
}

bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

}  // namespace

class FormWidget : public NativeControl {
public:
    FormWidget(TForm* form, HWND window) : NativeControl(form, window), form_(form) {}
    ~FormWidget() override { AcceptDrags(false); }

    static FormWidget* Make(TForm* form) {
        RegisterWindowClasses();
        const DWORD style = StyleOf(form->borderStyle_, form->borderIcons_);
        const DWORD exStyle = ExStyleOf(form->borderStyle_, form->borderIcons_, form->formStyle_);
        RECT rect{0, 0, form->Width(), form->Height()};
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
        const HWND window =
            CreateWindowExW(exStyle, kFormClass, ShownWide(form->caption_).c_str(), style, form->TControl::Left(),
                            form->TControl::Top(), rect.right - rect.left, rect.bottom - rect.top, ApplicationWindow(),
                            nullptr, GetModuleHandleW(nullptr), nullptr);
        return new FormWidget(form, window);
    }

    // The control that has the keyboard while the form is active.
    HWND focus = nullptr;

    // The window that has the keyboard now, unless it is one of the program's own: the one to give it back to.
    void NoteKeyboardFrom() {
        const HWND holder = GetForegroundWindow();
        DWORD process = 0;
        GetWindowThreadProcessId(holder, &process);
        if (holder && process != GetCurrentProcessId())
            form_->keyboardFrom_ = reinterpret_cast<std::uintptr_t>(holder);
    }

    // Each key pressed in a form goes to its OnKeyDown first, whichever of its controls has the keyboard.
    static bool PreviewKey(const MSG& message) {
        if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
            return false;
        auto* widget = dynamic_cast<FormWidget*>(NativeControl::Of(GetAncestor(message.hwnd, GA_ROOT)));
        if (!widget || message.wParam > 0xFFFF)
            return false;
        TShiftState shift = 0;
        if (GetKeyState(VK_SHIFT) < 0)
            shift |= ssShift;
        if (GetKeyState(VK_CONTROL) < 0)
            shift |= ssCtrl;
        if (GetKeyState(VK_MENU) < 0)
            shift |= ssAlt;
        return widget->form_->KeyDown(static_cast<unsigned short>(message.wParam), shift);
    }

    // The system's drag and drop goes through the form's drop target, which is taken away before the window.
    // The target needs OLE, which the first frame does not: it is set up on a timer, whose message comes after
    // every paint waiting, and no drag can reach a window before it shows. Meanwhile the window takes files
    // dropped as WM_DROPFILES.
    void AcceptDrags(bool accept) {
        wantsDrags_ = accept;
        if (!hwnd)
            return;
        if (accept && !dropTarget_) {
            SetTimer(hwnd, kDropTargetTimer, USER_TIMER_MINIMUM, nullptr);
        } else if (!accept) {
            KillTimer(hwnd, kDropTargetTimer);
            if (!dropTarget_)
                return;
            dropTarget_->Forget();
            OnDemand::RevokeDragDrop(hwnd);
            dropTarget_->Release();
            dropTarget_ = nullptr;
        }
    }

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case WM_ERASEBKGND:
            return FillInColour(wParam, result);
        case WM_CLOSE:
            Close();
            return true;
        case WM_DROPFILES:
            Dropped(reinterpret_cast<HDROP>(wParam));
            return true;
        case WM_TIMER:
            if (wParam != kDropTargetTimer)
                return NativeControl::Handle(message, wParam, lParam, result);
            MakeDropTarget();
            return true;
        case WM_ACTIVATE:
            return Activated(LOWORD(wParam) != WA_INACTIVE);
        case WM_MOUSEACTIVATE:
            NoteKeyboardFrom();  // a click is about to give the form the keyboard
            return false;
        case WM_SETFOCUS:
            return focus && IsChild(hwnd, focus) && SetFocus(focus);
        default:
            return NativeControl::Handle(message, wParam, lParam, result);
        }
    }

private:
    // Closed by the window system (Alt+F4, the close button): as Close does; the window stays, hidden.
    void Close() {
        if (form_->modalLoop_) {
            form_->SetModalResult(mrCancel);
            return;
        }
        ShowWindow(hwnd, SW_HIDE);
        form_->Closed();
    }

    static constexpr UINT_PTR kDropTargetTimer = 0x4451;

    void MakeDropTarget() {
        KillTimer(hwnd, kDropTargetTimer);
        if (!wantsDrags_ || dropTarget_ || !OnDemand::OleOnThisThread())
            return;
        dropTarget_ = new DropTarget(form_, hwnd);
        if (FAILED(OnDemand::RegisterDragDrop(hwnd, dropTarget_))) {
            dropTarget_->Release();
            dropTarget_ = nullptr;
        }
    }

    // Files dropped from the file manager: the drop handle goes to the form as it came, unless a name in it
    // cannot be held.
    void Dropped(HDROP drop) {
        if (!(drop = WithBindableNames(drop)))
            return;
        TMessage message;
        message.Msg = WM_DROPFILES;
        message.WParam = reinterpret_cast<std::uintptr_t>(drop);
        Fire([this](TMessage& m) { form_->Dispatch(m); }, message);
    }

    // The keyboard goes back to the control that had it when the form was last active.
    bool Activated(bool active) {
        if (!active) {
            form_->KeyboardLost();
            const HWND focused = GetFocus();
            if (focused && IsChild(hwnd, focused))
                focus = focused;
            return false;
        }
        if (!focus || !IsChild(hwnd, focus) || IsIconic(hwnd))
            return false;
        SetFocus(focus);
        return true;
    }

    TForm* form_;
    DropTarget* dropTarget_ = nullptr;
    bool wantsDrags_ = false;
};

static FormWidget& WidgetOf(const TForm& form) { return *static_cast<FormWidget*>(form.Native()); }

void AcceptDrags(TForm* form, bool accept) { WidgetOf(*form).AcceptDrags(accept); }

bool PreviewKey(const MSG& message) { return FormWidget::PreviewKey(message); }

void FocusWhenActive(TWinControl* control) {
    const HWND window = WindowOf(control);
    TWinControl* top = control;
    while (top->Parent())
        top = top->Parent();
    if (auto* form = dynamic_cast<TForm*>(top))
        WidgetOf(*form).focus = window;
    if (IsWindowVisible(GetAncestor(window, GA_ROOT)))
        SetFocus(window);
}

// A press on a window that a modal form keeps from input brings that form back, with the keyboard.
bool BringModalFormBack(LPARAM hitTestAndMessage) {
    if (modalLoops.empty() || LOWORD(hitTestAndMessage) != static_cast<WORD>(HTERROR) ||
        !IsButtonDown(HIWORD(hitTestAndMessage)))
        return false;
    SetForegroundWindow(modalLoops.back()->window);
    return true;
}

TForm::TForm(TComponent* owner) : TWinControl(owner, [this] { return FormWidget::Make(this); }) {
    SetColor(clBtnFace);
    SetFont(TFont{});
}

TForm::~TForm() = default;

void TForm::WidgetCreated() {}

void TForm::SetCaption(const AnsiString& caption) {
    caption_ = caption;
    if (WidgetMade())
        SetWindowTextW(WindowOf(this), ShownWide(caption).c_str());
}

// A window made already takes the new styles; the taskbar and the top place keep what they have.
void TForm::UpdateWindowFlags() {
    if (!WidgetMade())
        return;
    const HWND window = WindowOf(this);
    const auto keptExStyle = GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW;
    SetWindowLongPtrW(window, GWL_STYLE,
                      StyleOf(borderStyle_, borderIcons_) | (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE));
    SetWindowLongPtrW(window, GWL_EXSTYLE, ExStyleOf(borderStyle_, borderIcons_, formStyle_) | keptExStyle);
    SetWindowPos(window, formStyle_ == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    BoundsChanged();
}

// Where the window really is: the user or the system may have moved it.
int TForm::Left() const {
    if (!WidgetMade())
        return TControl::Left();
    RECT rect;
    GetWindowRect(WindowOf(this), &rect);
    return rect.left;
}

int TForm::Top() const {
    if (!WidgetMade())
        return TControl::Top();
    RECT rect;
    GetWindowRect(WindowOf(this), &rect);
    return rect.top;
}

// The window's place is its frame's top-left corner; its size is the client area's with the frame round it.
void TForm::BoundsChanged() {
    if (!WidgetMade())
        return;
    const HWND window = WindowOf(this);
    const SIZE size = WindowSizeFor(window, Width(), Height());
    SetWindowPos(window, nullptr, TControl::Left(), TControl::Top(), size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Show() {
    const HWND window = WindowOf(this);
    // The taskbar takes a window's button from its styles when it is shown: they change only while it is hidden.
    if (!IsWindowVisible(window)) {
        const auto exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
        const bool button = Application->OnTaskbar() && !(exStyle & WS_EX_TOOLWINDOW);
        const auto wanted = button ? exStyle | WS_EX_APPWINDOW : exStyle & ~WS_EX_APPWINDOW;
        if (wanted != exStyle)
            SetWindowLongPtrW(window, GWL_EXSTYLE, wanted);
    }
    // The launcher comes into its corner without taking the keyboard from the program the user is in.
    const bool launcher = borderStyle_ == bsNone && formStyle_ == fsStayOnTop;
    ShowWindow(window, launcher ? SW_SHOWNA : SW_SHOW);
    if (formStyle_ == fsStayOnTop)
        SetTopmost(window, true);
}

void TForm::Hide() {
    if (WidgetMade())
        ShowWindow(WindowOf(this), SW_HIDE);
}

bool TForm::Showing() const { return WidgetMade() && IsWindowVisible(WindowOf(this)); }

// As a click does: the window comes to the top and to the front, and the keyboard goes to the control that had
// it last, else to the window; while a modal form keeps the window from input, that form comes instead. A later
// start of the program hands its right to come to the front over first (AllowSetForegroundWindow).
void TForm::TakeKeyboard() {
    const HWND window = WindowOf(this);
    if (!IsWindowEnabled(window) && !modalLoops.empty()) {
        SetForegroundWindow(modalLoops.back()->window);
        return;
    }
    SetWindowPos(window, formStyle_ == fsStayOnTop ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    WidgetOf(*this).NoteKeyboardFrom();
    SetForegroundWindow(window);
    const HWND focus = WidgetOf(*this).focus;
    ::SetFocus(focus && IsChild(window, focus) ? focus : window);
}

void TForm::GiveKeyboardBack() {
    if (!WidgetMade() || GetForegroundWindow() != WindowOf(this))
        return;
    const auto to = reinterpret_cast<HWND>(keyboardFrom_);
    keyboardFrom_ = 0;
    if (to && IsWindow(to) && IsWindowVisible(to) && SetForegroundWindow(to))
        return;
    // No window to go back to: the desktop's.
    const HWND shell = GetShellWindow();
    SetForegroundWindow(shell ? shell : GetDesktopWindow());
}

void CloseWindow(TForm& form) { SendMessageW(WindowOf(form), WM_CLOSE, 0, 0); }

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    if (modalLoop_ && result != mrNone)
        PostMessageW(WindowOf(this), WM_NULL, 0, 0);  // the loop looks at the result when a message comes
}

int TForm::ShowModal() {
    const HWND window = WindowOf(this);
    ModalLoop loop;
    loop.window = window;
    EnumThreadWindows(GetCurrentThreadId(), DisableOther, reinterpret_cast<LPARAM>(&loop));
    Application->ModalStarted();
    modalResult_ = mrNone;
    modalLoop_ = &loop;
    modalLoops.push_back(&loop);

    // A borderless form is a popup of the program: above its stay-on-top windows, and it stays one of them.
    if (borderStyle_ == bsNone)
        SetTopmost(window, true);
    const HWND hadKeyboard = GetForegroundWindow();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);

    MSG message;
    while (modalResult_ == mrNone) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0)
            PostQuitMessage(static_cast<int>(message.wParam));  // for the program's own loop, which ends too
        if (got <= 0) {
            modalResult_ = mrCancel;
            break;
        }
        if (PreviewKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    modalLoops.pop_back();
    modalLoop_ = nullptr;
    // Input back before the form goes, so that the system activates a window of the program after it.
    for (HWND disabled : loop.disabled)
        EnableWindow(disabled, TRUE);
    // The keyboard goes back to the program's window that had it, not to whichever the system picks.
    DWORD process = 0;
    GetWindowThreadProcessId(hadKeyboard, &process);
    if (hadKeyboard && hadKeyboard != window && process == GetCurrentProcessId() && IsWindowVisible(hadKeyboard) &&
        GetForegroundWindow() == window)
        SetForegroundWindow(hadKeyboard);
    ShowWindow(window, SW_HIDE);
    Application->ModalEnded();
    return modalResult_;
}

void LetOthersOver(TForm& form) { SetTopmost(WindowOf(&form), false); }
