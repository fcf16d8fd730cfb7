#pragma once

// A program of the tests, built beside the test program, started with arguments and ended with the test.

#include "platform/win32/Win32.h"

#include <optional>
#include <string>

class ChildProcess {
public:
    // `program`: the name of a program beside this one; `arguments` as the command line has them.
    ChildProcess(const std::string& program, const std::string& arguments) {
        char own[MAX_PATH];
        const std::string self(own, GetModuleFileNameA(nullptr, own, sizeof own));
        std::string command = "\"" + self.substr(0, self.find_last_of('\\') + 1) + program + "\" " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
            info_ = {};
    }
    ~ChildProcess() {
        if (!info_.hProcess)
            return;
        Kill();
        CloseHandle(info_.hProcess);
        CloseHandle(info_.hThread);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    DWORD Id() const { return info_.dwProcessId; }

    // Its exit code once it ended, waiting up to `milliseconds`; nothing while it still runs.
    std::optional<DWORD> Wait(DWORD milliseconds) const {
        if (!info_.hProcess || WaitForSingleObject(info_.hProcess, milliseconds) != WAIT_OBJECT_0)
            return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

    // Ends it at once, as the task manager does, and waits until it is gone.
    void Kill() {
        if (info_.hProcess && TerminateProcess(info_.hProcess, 99))
            WaitForSingleObject(info_.hProcess, INFINITE);
    }

private:
    PROCESS_INFORMATION info_{};
};
