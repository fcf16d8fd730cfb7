// The program the units under test belong to, started as the launcher starts it, and a user who answers its
// dialogs.

#include "tests/platform/win32/Win32TestSupport.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/win32/NativeControl.h"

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

BOOL CALLBACK DialogAnswerer::Look(HWND window, LPARAM) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) != "#32770" || !IsWindowVisible(window) || current->answered_.count(window))
        return TRUE;
    Seen seen{"", "", GetWindow(window, GW_OWNER), Application->ModalCount(),
              current->watched_ && Above(window, current->watched_)};
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof text);
    seen.title = text;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM texts) {
            char kind[64] = "", words[1024] = "";
            GetClassNameA(child, kind, sizeof kind);
            if (lstrcmpiA(kind, "Static") == 0 && GetWindowTextA(child, words, sizeof words) > 0)
                *reinterpret_cast<std::string*>(texts) += std::string(words) + "\n";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen.texts));
    current->seen_.push_back(seen);
    current->answered_.insert(window);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(current->answer_, BN_CLICKED),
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
