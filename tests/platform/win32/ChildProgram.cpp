/*
 * Starts a program that lies beside the test program with its standard output going into a pipe,
 * then reads that output and ends the process. The constructor leaves either a process and the
 * pipe's read end in System, or a text in error_. Read and Kill look at those handles first and
 * give 0 or false after a failed start.
 */
#include "platform/win32/Win32.h"

#include "tests/platform/ChildProgram.h"

namespace {

constexpr DWORD kKilled = 99;  // the exit code a kill gives

std::wstring Quoted(const std::wstring& word) { return L"\"" + word + L"\""; }

}  // namespace

struct ChildProgram::System {
    PROCESS_INFORMATION info{};
    HANDLE output = nullptr;
    bool ended = false;
    DWORD code = 0;
};

// The arguments of these tests hold no quotes.
ChildProgram::ChildProgram(const std::string& program, const std::vector<std::string>& arguments)
    : system_(std::make_unique<System>()) {
    wchar_t own[MAX_PATH];
    const std::wstring self(own, GetModuleFileNameW(nullptr, own, MAX_PATH));
    std::wstring command = Quoted(self.substr(0, self.find_last_of(L'\\') + 1) +
                                  std::wstring(program.begin(), program.end()) + L".exe");
    for (const std::string& argument : arguments)
        command += L" " + Quoted(std::wstring(argument.begin(), argument.end()));

    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherited, 0)) {
        error_ = "no pipe: error " + std::to_string(GetLastError());
        return;
    }
    // The attributes above made both ends inheritable, but the child needs only the write end.
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &system_->info)) {
        error_ = "no child: error " + std::to_string(GetLastError());
        system_->info = {};
        CloseHandle(read);
    } else {
        system_->output = read;
    }
    // A started child has its own copy by now. If this one stayed open, ReadFile would go on
    // waiting after the child ended instead of reporting the end of the pipe.
    CloseHandle(write);
}

ChildProgram::~ChildProgram() {
    Kill();
    if (system_->output)
        CloseHandle(system_->output);
    if (system_->info.hProcess) {
        CloseHandle(system_->info.hProcess);
        CloseHandle(system_->info.hThread);
    }
}

unsigned long ChildProgram::Number() const { return system_->info.dwProcessId; }

size_t ChildProgram::Read(char* buffer, size_t size) {
    DWORD got = 0;
    if (!system_->output || !ReadFile(system_->output, buffer, static_cast<DWORD>(size), &got, nullptr))
        return 0;
    return got;
}

// Terminating has no effect on a child that already ended, which keeps its own exit code: one that
// returned 0 gives false here. The code is fetched once, so later calls give the same answer.
bool ChildProgram::Kill() {
    if (!system_->info.hProcess)
        return false;
    if (!system_->ended) {
        TerminateProcess(system_->info.hProcess, kKilled);
        WaitForSingleObject(system_->info.hProcess, INFINITE);
        GetExitCodeProcess(system_->info.hProcess, &system_->code);
        system_->ended = true;
    }
    return system_->code == kKilled;
}
