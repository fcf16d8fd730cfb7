#include "platform/win32/NativeControl.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/win32/ControlAccessible.h"
#include "platform/win32/Graphics.h"
#include "platform/win32/OnDemand.h"
#include "platform/win32/Text.h"

#include <unordered_map>

const wchar_t kFormClass[] = L"QuickshelfForm";
const wchar_t kPanelClass[] = L"QuickshelfPanel";
const wchar_t kTabRowClass[] = L"QuickshelfTabRow";
const wchar_t kPageClass[] = L"QuickshelfPage";

namespace {

const wchar_t kApplicationClass[] = L"QuickshelfApplication";
// The program's windows and their objects; other windows are not here. Kept in the process rather than as a
// property of each window: every message a window gets looks its object up, and a property is asked of the
// system (under Wine, a call to its server each time). The windows are all the one thread's that runs the
// message loop.
std::unordered_map<HWND, NativeControl*>& Natives() {
    static std::unordered_map<HWND, NativeControl*> natives;
    return natives;
}
constexpr UINT kRunWork = WM_APP + 1;

HWND makingOn = nullptr;

// The program's own window also hears from the controls that were made on it before they had a parent.
LRESULT CALLBACK ApplicationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT result = 0; ReflectToChild(message, wParam, lParam, result))
        return result;
    // Sent to every top-level window, this one too; heard after the sender is answered.
    if (message == WM_DISPLAYCHANGE)
        PostToQueue(DisplaysChanged);
    if (message != kRunWork)
        return DefWindowProcW(window, message, wParam, lParam);
    auto* work = reinterpret_cast<std::function<void()>*>(lParam);
    Fire(*work);
    delete work;
    return 0;
}

// The program's icon, when its resources have one, on its forms' title bars and in the task switcher, big and
// small. Loaded once: each load asks the system for the screen's icon sizes again.
struct ProgramIcons {
    HICON big = nullptr, small = nullptr;
};

const ProgramIcons& Icons() {
    static const ProgramIcons icons = [] {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        const auto load = [instance](int width, int height) {
            return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(width),
                                                 GetSystemMetrics(height), LR_SHARED));
        };
        return ProgramIcons{load(SM_CXICON, SM_CYICON), load(SM_CXSMICON, SM_CYSMICON)};
    }();
    return icons;
}

enum class WithIcon { No, Yes };

void RegisterOneClass(const wchar_t* name, UINT style, WNDPROC procedure, WithIcon icon) {
    static const HCURSOR arrow = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = arrow;
    if (icon == WithIcon::Yes) {
        windowClass.hIcon = Icons().big;
        windowClass.hIconSm = Icons().small;
    }
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

}  // namespace

void RegisterWindowClasses() {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&controls);
        // The program's window and the forms' show the icon; the controls inside them never do.
        RegisterOneClass(kApplicationClass, 0, ApplicationProcedure, WithIcon::Yes);
        RegisterOneClass(kFormClass, 0, DefWindowProcW, WithIcon::Yes);
        // Panels and the tab row see the second press of a double-click as such: it makes no click.
        RegisterOneClass(kPanelClass, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, DefWindowProcW, WithIcon::No);
        RegisterOneClass(kTabRowClass, CS_DBLCLKS, DefWindowProcW, WithIcon::No);
        RegisterOneClass(kPageClass, 0, DefWindowProcW, WithIcon::No);
        return true;
    }();
    (void)registered;
}

HWND ApplicationWindow() {
    static HWND window = nullptr;
    if (!window) {
        RegisterWindowClasses();
        window = CreateWindowExW(0, kApplicationClass, L"Quickshelf", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    }
    return window;
}

HWND CreateChildWindow(const wchar_t* className, DWORD style, DWORD exStyle) {
    RegisterWindowClasses();
    return CreateWindowExW(exStyle, className, L"", style | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                           makingOn ? makingOn : ApplicationWindow(), nullptr, GetModuleHandleW(nullptr), nullptr);
}

MakingOn::MakingOn(HWND parent) : previous_(makingOn) { makingOn = parent; }

MakingOn::~MakingOn() { makingOn = previous_; }

void PostToQueue(std::function<void()> work) {
    auto* posted = new std::function<void()>(std::move(work));
    if (!PostMessageW(ApplicationWindow(), kRunWork, 0, reinterpret_cast<LPARAM>(posted)))
        delete posted;
}

HWND ProgramWindow() {
    if (HWND active = GetActiveWindow())
        return active;
    if (TForm* main = Application->MainForm(); main && main->Showing())
        return WindowOf(main);
    return ApplicationWindow();
}

AnsiString WindowTextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return ShownUtf8(text);
}

TShiftState ShiftStateOf(WPARAM flags, bool doubleClick) {
    TShiftState shift = 0;
    if (flags & MK_SHIFT)
        shift |= ssShift;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    if (flags & MK_CONTROL)
        shift |= ssCtrl;
    if (flags & MK_LBUTTON)
        shift |= ssLeft;
    if (flags & MK_RBUTTON)
        shift |= ssRight;
    if (flags & MK_MBUTTON)
        shift |= ssMiddle;
    if (doubleClick)
        shift |= ssDouble;
    return shift;
}

// ---- NativeControl

NativeControl::NativeControl(TWinControl* control, HWND window) : control(control), hwnd(window) {
    Natives()[hwnd] = this;
    base_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NativeControl::Procedure)));
}

NativeControl::~NativeControl() {
    if (accessible_) {
        accessible_->Forget();
        accessible_->Release();
    }
    if (!hwnd)
        return;
    // The window leaves without calling back into an object that is going.
    Natives().erase(hwnd);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base_));
    DestroyWindow(hwnd);
}

NativeControl* NativeControl::Of(HWND window) {
    if (!window)
        return nullptr;
    const auto found = Natives().find(window);
    return found == Natives().end() ? nullptr : found->second;
}

LRESULT NativeControl::Base(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(base_, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK NativeControl::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    NativeControl* native = Of(window);
    if (!native)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Taken along by its parent window: the control is told the window is gone.
        const WNDPROC base = native->base_;
        Natives().erase(window);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
        native->hwnd = nullptr;
        return CallWindowProcW(base, window, message, wParam, lParam);
    }
    LRESULT result = 0;
    bool handled = false;
    try {
        handled = native->Handle(message, wParam, lParam, result);
    } catch (...) {
        ShowHandlerException(std::current_exception());
    }
    return handled ? result : native->Base(message, wParam, lParam);
}

// Notifications and colour questions of the system's controls go to their parent: each is handed to the
// object of the control it is about.
bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        NativeControl* child = NativeControl::Of(header->hwndFrom);
        return child && child->Notified(*header, result);
    }
    case WM_COMMAND:
        if (NativeControl* child = NativeControl::Of(reinterpret_cast<HWND>(lParam))) {
            child->Commanded(HIWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (NativeControl* child = NativeControl::Of(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = child->ChildColours(reinterpret_cast<HDC>(wParam))) {
                result = reinterpret_cast<LRESULT>(brush);
                return true;
            }
        return false;
    default:
        return false;
    }
}

bool NativeControl::FillInColour(WPARAM dc, LRESULT& result) {
    RECT client;
    GetClientRect(hwnd, &client);
    FillColour(reinterpret_cast<HDC>(dc), client, control->Color());
    result = 1;
    return true;
}

bool NativeControl::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return ReflectToChild(message, wParam, lParam, result);
    case WM_SETCURSOR:
        if (!BringModalFormBack(lParam))
            return false;
        result = TRUE;
        return true;
    case WM_GETOBJECT:
        return AnswerScreenReader(lParam, wParam, result);
    case WM_NCPAINT:
        // A window without a frame, border or scroll bar has nothing outside its client area: the system would
        // only ask for a device context to paint nothing.
        if (!HasFrame()) {
            result = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool NativeControl::HasFrame() const {
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    return window.right - window.left != client.right || window.bottom - window.top != client.bottom;
}

bool NativeControl::AnswerScreenReader(LPARAM objectId, WPARAM flags, LRESULT& result) {
    if (static_cast<DWORD>(objectId) != static_cast<DWORD>(OBJID_CLIENT) || !ControlAccessible::Needed(*control))
        return false;
    if (!accessible_)
        accessible_ = new ControlAccessible(*control, hwnd);
    result = OnDemand::LresultFromObject(kAccessibleInterface, flags, accessible_);
    return true;
}
