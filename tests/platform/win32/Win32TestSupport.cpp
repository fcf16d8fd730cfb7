// The program the units under test belong to, as far as they reach it: the application's message boxes and
// modal count, and the stay-on-top forms, which only this test program stands in for.

#include "tests/platform/win32/Win32TestSupport.h"

#include "platform/Application.h"
#include "platform/Form.h"

struct NativeApplication {};

TApplication::TApplication() : TComponent(nullptr) {}
TApplication::~TApplication() = default;

int TApplication::MessageBox(const AnsiString& text, const AnsiString& /*caption*/, int /*flags*/) {
    Program().boxes.push_back(text);
    return IDOK;
}

std::vector<TForm*> TForm::LowerStayOnTopForms() {
    ++Program().lowered;
    return {};
}

void TForm::RaiseForms(const std::vector<TForm*>&) { ++Program().raised; }

namespace {
TApplication program;
DialogAnswerer* current = nullptr;
}  // namespace

TApplication* Application = &program;

ProgramRecord& Program() {
    static ProgramRecord record;
    return record;
}

DialogAnswerer::DialogAnswerer(int answer) : answer_(answer), timer_(SetTimer(nullptr, 0, 50, Tick)) { current = this; }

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
    Seen seen{"", "", Application->ModalCount()};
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
