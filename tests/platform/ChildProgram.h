#pragma once

// A program of the tests, built beside the test program, started with its output read through a pipe and killed
// as the system kills a program that hangs (qt/ChildProgram.cpp, win32/ChildProgram.cpp).

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChildProgram {
public:
    ChildProgram(const std::string& program, const std::vector<std::string>& arguments);
    ~ChildProgram();  // kills it if it still runs
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // Why it did not start, or an empty text.
    const std::string& Error() const { return error_; }
    unsigned long Number() const;
    // Its next line of output, without the line's end; nothing once its output has ended.
    std::optional<std::string> ReadLine();
    // Kills it and waits until it is gone: whether the kill ended it (it had not ended on its own).
    bool Kill();

private:
    struct System;
    // Reads what comes next of its output into `buffer`: how many bytes, 0 at its end.
    size_t Read(char* buffer, size_t size);

    std::unique_ptr<System> system_;
    std::string error_;
    std::string pending_;
};

// Lines are cut from what the system's reads give, whatever their sizes; a "\r" before the line's end (a Windows
// program's text output) is not part of the line.
inline std::optional<std::string> ChildProgram::ReadLine() {
    for (;;) {
        const size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return line;
        }
        char buffer[512];
        const size_t got = Read(buffer, sizeof buffer);
        if (got == 0)
            return std::nullopt;
        pending_.append(buffer, got);
    }
}
