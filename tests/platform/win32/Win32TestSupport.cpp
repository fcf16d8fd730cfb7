// The program the units under test belong to, started as the launcher starts it, and a user who answers its
// dialogs.

#include "tests/platform/win32/Win32TestSupport.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/Text.h"

#include <string_view>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Application->Initialize();
    return RUN_ALL_TESTS();
}

namespace {

DialogAnswerer* current = nullptr;

// Whether a window comes before another, from the top of the screen's order of windows.
bool Above(HWND window, HWND other) {
    for (HWND next = GetTopWindow(nullptr); next; next = GetWindow(next, GW_HWNDNEXT)) {
        if (next == window)
            return true;
        if (next == other)
            return false;
    }
    return false;
}

}  // namespace

DialogAnswerer::DialogAnswerer(int answer, HWND watched)
    : answer_(answer), watched_(watched), timer_(SetTimer(nullptr, 0, 50, Tick)) {
    current = this;
}

DialogAnswerer::~DialogAnswerer() {
    KillTimer(nullptr, timer_);
    current = nullptr;
}

void CALLBACK DialogAnswerer::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (current)
        EnumThreadWindows(GetCurrentThreadId(), Look, 0);
}

// The dialog's texts as UTF-8, as the launcher gives them, whatever the ANSI code page.
BOOL CALLBACK DialogAnswerer::Look(HWND window, LPARAM) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    if (std::wstring_view(name) != L"#32770" || !IsWindowVisible(window) || current->answered_.count(window))
        return TRUE;
    Seen seen{"", "", GetWindow(window, GW_OWNER), Application->ModalCount(),
              current->watched_ && Above(window, current->watched_)};
    wchar_t text[1024] = L"";
    GetWindowTextW(window, text, 1024);
    seen.title = ShownUtf8(text);
    EnumChildWindows(
        window,
        [](HWND child, LPARAM texts) {
            wchar_t kind[64] = L"", words[1024] = L"";
            GetClassNameW(child, kind, 64);
            if (lstrcmpiW(kind, L"Static") == 0 && GetWindowTextW(child, words, 1024) > 0)
                *reinterpret_cast<std::string*>(texts) += ShownUtf8(words) + "\n";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen.texts));
    current->seen_.push_back(seen);
    current->answered_.insert(window);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(current->answer_, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, current->answer_)));
    return TRUE;
}

StayOnTopForm::StayOnTopForm() : form_(new TForm(Application)) {
    form_->SetFormStyle(fsStayOnTop);
    form_->SetBounds(20, 20, 120, 80);
    form_->Show();
}

StayOnTopForm::~StayOnTopForm() { delete form_; }

HWND StayOnTopForm::Window() const { return WindowOf(form_); }
