#include "platform/win32/Win32.h"

#include "platform/ShellApi.h"

#include "platform/Application.h"
#include "platform/WinApi.h"
#include "platform/win32/CommonDialog.h"

#include <objbase.h>

// On Windows the shell decides how a name is opened: a program runs, a document goes to the program its type
// is associated with, a folder to the file manager, an address to its handler, a bare name is looked up on
// the path. So a ProcessRequest here is the name as given: program is the file to open (not necessarily a
// program), with no arguments, and no exit is watched.

namespace {

ProcessStarter& TestStarter() {
    static ProcessStarter starter;
    return starter;
}

void TellCannotOpen(const std::string& name, const std::string& reason) {
    Application->MessageBox("Quickshelf cannot open \"" + name + "\": " + reason + ".", "Quickshelf",
                            MB_OK | MB_ICONERROR);
}

// The result the shell gives as ShellExecute's number: above 32 on success, else an SE_ERR_ value.
int ResultNumber(BOOL opened, const SHELLEXECUTEINFOA& info, DWORD error) {
    const auto number = static_cast<int>(reinterpret_cast<INT_PTR>(info.hInstApp));
    if (opened)
        return number > 32 ? number : 42;
    if (number > 0 && number <= 32)  // 0 would say "out of memory": the shell left it unset
        return number;
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return SE_ERR_FNF;
    case ERROR_PATH_NOT_FOUND:
        return SE_ERR_PNF;
    case ERROR_ACCESS_DENIED:
        return SE_ERR_ACCESSDENIED;
    default:
        return SE_ERR_NOASSOC;
    }
}

// Without SEE_MASK_FLAG_NO_UI the shell tells the user itself when it cannot open the name (not found, no
// program for the type, a program that would not start), in its own words and in the user's language; so the
// launcher adds no box of its own. A user who cancels (the elevation prompt, the choice of a program) needs
// none either. The shell's box is one of the program's modal windows.
int OpenWithTheShell(TObject* owner, const std::string& name, const char* parameters, const char* directory,
                     int showCommand) {
    // Shell extensions that open some types expect a single-threaded apartment; one already set up is kept.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC;  // the opening is over (or has failed) when the call returns
    info.hwnd = DialogOwner(owner);
    info.lpVerb = "open";
    info.lpFile = name.c_str();
    info.lpParameters = parameters && *parameters ? parameters : nullptr;
    info.lpDirectory = directory && *directory ? directory : nullptr;
    info.nShow = showCommand;
    DWORD error = ERROR_SUCCESS;
    const BOOL opened = RunModal([&] {
        const BOOL done = ShellExecuteExA(&info);
        error = GetLastError();
        return done;
    });
    if (SUCCEEDED(com))
        CoUninitialize();
    return ResultNumber(opened, info, error);
}

}  // namespace

void SetProcessStarter(ProcessStarter starter) { TestStarter() = std::move(starter); }

int ShellExecuteA(TObject* owner, const char* /*operation: always "open"*/, const char* file, const char* parameters,
                  const char* directory, int showCommand) {
    const std::string name = file ? file : "";
    if (name.empty()) {
        TellCannotOpen(name, "there is nothing to open");
        return SE_ERR_FNF;
    }
    if (!TestStarter())
        return OpenWithTheShell(owner, name, parameters, directory, showCommand);
    if (const std::string reason = TestStarter()({name, {}, false}); !reason.empty()) {
        TellCannotOpen(name, "it could not be started: " + reason);
        return SE_ERR_NOASSOC;
    }
    return 42;
}
