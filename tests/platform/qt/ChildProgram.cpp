/*
 * Runs a program from the test's own folder with its standard output on a pipe, which Read takes
 * from. A failed start leaves the reason in error_, pid at 0 and output at -1, and Read and Kill
 * test these first. The destructor kills and reaps a child not yet reaped, then closes the pipe.
 */
#include "tests/platform/ChildProgram.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

struct ChildProgram::System {
    pid_t pid = 0;
    int output = -1;
    // Set once the child is reaped: its number may then belong to another process and must not be
    // signalled again.
    bool ended = false;
    int status = 0;
};

ChildProgram::ChildProgram(const std::string& program, const std::vector<std::string>& arguments)
    : system_(std::make_unique<System>()) {
    const std::string path = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / program).string();
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // O_CLOEXEC closes both ends in the new program, while the copy that dup2 puts on standard
    // output stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        error_ = std::string("no pipe: ") + std::strerror(errno);
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (pid < 0) {  // never kill(-1) later: that would be every process we may signal
        error_ = std::string("no child: ") + std::strerror(errno);
        ::close(pipeFds[0]);
        return;
    }
    system_->pid = pid;
    system_->output = pipeFds[0];
}

ChildProgram::~ChildProgram() {
    Kill();
    if (system_->output >= 0)
        ::close(system_->output);
}

unsigned long ChildProgram::Number() const { return static_cast<unsigned long>(system_->pid); }

size_t ChildProgram::Read(char* buffer, size_t size) {
    if (system_->output < 0)
        return 0;
    ssize_t got;
    do
        got = ::read(system_->output, buffer, size);
    while (got < 0 && errno == EINTR);
    return got > 0 ? static_cast<size_t>(got) : 0;
}

// True only if SIGKILL ended the child; one that exited by itself before gives false, and a second
// call answers from the kept status.
bool ChildProgram::Kill() {
    if (system_->pid <= 0)
        return false;
    if (!system_->ended) {
        ::kill(system_->pid, SIGKILL);
        ::waitpid(system_->pid, &system_->status, 0);
        system_->ended = true;
    }
    return WIFSIGNALED(system_->status) && WTERMSIG(system_->status) == SIGKILL;
}
