#include "platform/win32/Win32.h"

#include "platform/ShellApi.h"

#include "platform/Backend.h"
#include "platform/WinApi.h"
#include "platform/win32/CommonDialog.h"
#include "platform/win32/OnDemand.h"
#include "platform/win32/ShellNames.h"
#include "platform/win32/Text.h"

#include <optional>

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsPath(const std::wstring& name) {
    return (name.size() > 2 && name[1] == L':' && IsSeparator(name[2])) ||
           (name.size() > 2 && IsSeparator(name[0]) && IsSeparator(name[1]));
}

// A path with the prefix that lifts the length limit of the file functions.
std::wstring Prefixed(const std::wstring& path) {
    return IsSeparator(path[0]) ? LR"(\\?\UNC\)" + path.substr(2) : LR"(\\?\)" + path;
}

}  // namespace

std::wstring OpenableName(const std::wstring& name) {
    if (name.size() < MAX_PATH || !IsPath(name) || name.rfind(LR"(\\?\)", 0) == 0)
        return name;
    const std::wstring prefixed = Prefixed(name);
    std::wstring shortName(GetShortPathNameW(prefixed.c_str(), nullptr, 0), L'\0');
    shortName.resize(GetShortPathNameW(prefixed.c_str(), shortName.data(), static_cast<DWORD>(shortName.size())));
    if (shortName.rfind(LR"(\\?\UNC\)", 0) == 0)
        shortName = LR"(\\)" + shortName.substr(8);
    else if (shortName.rfind(LR"(\\?\)", 0) == 0)
        shortName = shortName.substr(4);
    return !shortName.empty() && shortName.size() < MAX_PATH ? shortName : name;
}

bool BeyondTheShell(const std::wstring& name) {
    if (!IsPath(name) || OpenableName(name).size() < MAX_PATH)
        return false;
    // A name that leads to nothing (yet) is bound as it is, as a short one is: a click says that it is not found.
    if (GetFileAttributesW(Prefixed(name).c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

std::string BeyondTheShellMessage(const std::wstring& name) {
    return "The file \"" + ShownUtf8(name) + "\" cannot be bound: its path is " + std::to_string(name.size()) +
           " characters long, and Windows opens no path of more than " + std::to_string(MAX_PATH - 1) +
           " characters, nor has it a shorter name for this one. Move the file to a shorter path and drop it again.";
}

// On Windows the shell decides how a name is opened: a program runs, a document goes to the program its type
// is associated with, a folder to the file manager, an address to its handler, a bare name is looked up on
// the path. So a ProcessRequest here is the name as given: program is the file to open (not necessarily a
// program), with no arguments, and no exit is watched.

namespace {

ProcessStarter& TestStarter() {
    static ProcessStarter starter;
    return starter;
}

// The result the shell gives as ShellExecute's number: above 32 on success, else an SE_ERR_ value.
int ResultNumber(BOOL opened, const SHELLEXECUTEINFOW& info, DWORD error) {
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
int OpenWithTheShell(TObject* owner, const std::wstring& name, const char* parameters, const char* directory,
                     int showCommand) {
    // Shell extensions that open some types expect a single-threaded apartment; one already set up is kept.
    const HRESULT com = OnDemand::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring file = OpenableName(name);
    const std::wstring wideParameters = parameters ? ShownWide(parameters) : std::wstring();
    const std::wstring wideDirectory = directory ? ShownWide(directory) : std::wstring();
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC;  // the opening is over (or has failed) when the call returns
    info.hwnd = DialogOwner(owner);
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.lpParameters = wideParameters.empty() ? nullptr : wideParameters.c_str();
    info.lpDirectory = wideDirectory.empty() ? nullptr : wideDirectory.c_str();
    info.nShow = showCommand;
    DWORD error = ERROR_SUCCESS;
    const BOOL opened = RunModal([&] {
        const BOOL done = OnDemand::ShellExecuteExW(&info);
        error = GetLastError();
        return done;
    });
    if (SUCCEEDED(com))
        OnDemand::CoUninitialize();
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
    if (!TestStarter()) {
        const std::optional<std::wstring> wide = WideOf(name);
        if (!wide) {
            TellCannotOpen(name, "its name is not valid UTF-8");
            return SE_ERR_FNF;
        }
        return OpenWithTheShell(owner, *wide, parameters, directory, showCommand);
    }
    if (const std::string reason = TestStarter()({name, {}, false}); !reason.empty()) {
        TellCannotOpen(name, "it could not be started: " + reason);
        return SE_ERR_NOASSOC;
    }
    return 42;
}
