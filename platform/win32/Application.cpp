#include "platform/win32/Win32.h"

#include "platform/Application.h"

#include "platform/Form.h"
#include "platform/WinApi.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/Text.h"

struct NativeApplication {};

TApplication* Application = new TApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() { DestroyComponents(); }

// A Windows program always has its desktop: there is nothing to check before the windows are made.
void TApplication::Initialize() {
    if (native_)
        return;
    RegisterWindowClasses();
    ApplicationWindow();
    NoteScreens();
    native_ = std::make_unique<NativeApplication>();
}

void TApplication::Run() {
    if (mainForm_) {
        mainForm_->Show();
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (PreviewKey(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    mainForm_ = nullptr;
    DestroyComponents();
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::ShowException(const std::exception& error) {
    MessageBox(error.what(), title_.empty() ? "Quickshelf" : title_, MB_OK | MB_ICONHAND);
}

static bool StayOnTopFormShowing() {
    for (int i = 0; i < Application->ComponentCount(); ++i)
        if (auto* form = dynamic_cast<TForm*>(Application->Components(i));
            form && form->FormStyle() == fsStayOnTop && form->Showing())
            return true;
    return false;
}

// The system's box, owned by the program's window, so that it stays above it and that window takes no input
// meanwhile. While a stay-on-top form shows the box is one too, so that no form of the program covers it.
int TApplication::MessageBox(const AnsiString& text, const AnsiString& caption, int flags) {
    UINT style = static_cast<UINT>(flags);
    if (StayOnTopFormShowing())
        style |= MB_TOPMOST;
    const HWND owner = ProgramWindow();
    ModalStarted();
    const int answer = MessageBoxW(owner, ShownWide(text).c_str(), ShownWide(caption).c_str(), style);
    ModalEnded();
    return answer == 0 ? IDCANCEL : answer;
}
