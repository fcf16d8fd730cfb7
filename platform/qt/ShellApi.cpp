#include "platform/ShellApi.h"

#include "platform/Backend.h"
#include "platform/WinApi.h"
#include "platform/qt/Environment.h"

#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// ---- dropped files

struct DropFiles {
    std::vector<std::string> paths;
    TPoint point;
    bool inClientArea;
};

HDROP NewDrop(std::vector<std::string> paths, TPoint point, bool inClientArea) {
    return new DropFiles{std::move(paths), point, inClientArea};
}

unsigned DragQueryFileA(HDROP drop, unsigned index, char* buffer, unsigned size) {
    if (!drop)
        return 0;
    if (index == 0xFFFFFFFFu)
        return static_cast<unsigned>(drop->paths.size());
    if (index >= drop->paths.size())
        return 0;
    const std::string& path = drop->paths[index];
    if (!buffer)
        return static_cast<unsigned>(path.size());
    if (size == 0)
        return 0;
    const size_t copied = std::min<size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return static_cast<unsigned>(copied);
}

bool DragQueryPoint(HDROP drop, TPoint* point) {
    if (!drop)
        return false;
    if (point)
        *point = drop->point;
    return drop->inClientArea;
}

void DragFinish(HDROP drop) { delete drop; }

// ---- starting programs

namespace {

std::string OpenerFailure(int status) {
    if (!WIFEXITED(status))
        return "the program that opens it stopped unexpectedly";
    switch (WEXITSTATUS(status)) {
    case 2:
        return "there is no such file or folder";
    case 3:
    case 4:
        return "no program could open it";
    default:
        return "the program that opens it failed (status " + std::to_string(WEXITSTATUS(status)) + ")";
    }
}

// An opener may take a while before it fails (no program for the type): its end is looked at when it comes.
void WatchExit(pid_t pid, const std::string& name) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, pid, name] {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == 0)
            return;
        timer->stop();
        timer->deleteLater();
        if (ended == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            TellCannotOpen(name, OpenerFailure(status));
    });
    timer->start(100);
}

// Runs the program itself, with exactly these arguments: no shell in between. A program that is only opened
// (not watched) is started from a child that leaves at once, so that nothing waits for it.
std::string StartProcess(const ProcessRequest& request) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(request.program.c_str()));
    for (const std::string& argument : request.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const bool byPath = request.program.find('/') != std::string::npos;
    const std::vector<char*> environment = ChildEnvironment();

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return std::strerror(errno);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!request.watchExit) {
            const pid_t grandchild = fork();
            if (grandchild != 0)
                _exit(grandchild < 0 ? 127 : 0);
        }
        setsid();
        // What the launcher has open (its display connection, its files) is not the program's business; the
        // report pipe stays usable until the program replaces this process.
        if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
            for (int fd = 3; fd < 65536; ++fd)
                fcntl(fd, F_SETFD, FD_CLOEXEC);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        byPath ? execve(argv[0], argv.data(), environment.data()) : execvpe(argv[0], argv.data(), environment.data());
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    if (pid < 0) {
        const int error = errno;
        close(report[0]);
        return std::strerror(error);
    }
    if (!request.watchExit)
        waitpid(pid, nullptr, 0);

    int error = 0;
    ssize_t got;
    do
        got = read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == sizeof error) {
        if (request.watchExit)
            waitpid(pid, nullptr, 0);
        return std::strerror(error);
    }
    if (request.watchExit)
        WatchExit(pid, request.arguments.empty() ? request.program : request.arguments.back());
    return "";
}

ProcessStarter& Starter() {
    static ProcessStarter starter = StartProcess;
    return starter;
}

struct OpenPlan {
    ProcessRequest request;
    int error = 0;
    std::string reason;
};

OpenPlan Run(std::string program, std::vector<std::string> arguments, bool watchExit) {
    OpenPlan plan;
    plan.request = {std::move(program), std::move(arguments), watchExit};
    return plan;
}

OpenPlan Refuse(int error, std::string reason) {
    OpenPlan plan;
    plan.error = error;
    plan.reason = std::move(reason);
    return plan;
}

bool EndsWith(const std::string& text, const char* end) {
    const size_t length = std::strlen(end);
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

// "scheme:..." with a scheme of two letters or more: an address, not a path.
bool HasScheme(const std::string& text) {
    size_t i = 0;
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    while (i < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' || text[i] == '-' || text[i] == '.'))
        ++i;
    return i >= 2 && i < text.size() && text[i] == ':';
}

std::string Absolute(const std::string& path) {
    if (path[0] == '/')
        return path;
    char* here = getcwd(nullptr, 0);
    std::string result = std::string(here ? here : ".") + "/" + path;
    std::free(here);
    return result;  // a leading '-' is now behind a '/', so no program takes it for an option
}

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        const size_t end = folders.find(':', start);
        std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        struct stat info;
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return Absolute(candidate);
        if (end == std::string::npos)
            return "";
        start = end + 1;
    }
}

// Only an ELF binary or a script with "#!" runs as a program: on many disks and shares every file has the execute
// bit, documents included, and those go to their application.
bool IsProgram(const std::string& path) {
    if (access(path.c_str(), X_OK) != 0)
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == EACCES;  // execute-only: a program, since no application could read it as a document
    char start[4] = {};
    ssize_t got;
    do
        got = ::read(fd, start, sizeof start);
    while (got < 0 && errno == EINTR);
    ::close(fd);
    return (got >= 2 && start[0] == '#' && start[1] == '!') || (got == 4 && std::memcmp(start, "\177ELF", 4) == 0);
}

// How the desktop opens a name: a folder in the file manager, a document in its application, a .desktop file
// by starting what it describes, a program by running it, an address in its handler, a bare name from PATH.
OpenPlan PlanOpen(const std::string& name) {
    if (name.empty())
        return Refuse(SE_ERR_FNF, "there is nothing to open");
    struct stat info;
    if (stat(name.c_str(), &info) == 0) {
        const std::string path = Absolute(name);
        if (S_ISREG(info.st_mode) && EndsWith(name, ".desktop"))
            return Run("gio", {"launch", path}, true);
        if (S_ISREG(info.st_mode) && IsProgram(path))
            return Run(path, {}, false);
        return Run("xdg-open", {path}, true);
    }
    if (HasScheme(name))
        return Run("xdg-open", {name}, true);
    if (name.find('/') == std::string::npos) {
        if (std::string program = FindOnPath(name); !program.empty())
            return Run(program, {}, false);
    }
    return Refuse(SE_ERR_FNF, "there is no such file or folder");
}

}  // namespace

void SetProcessStarter(ProcessStarter starter) { Starter() = starter ? std::move(starter) : StartProcess; }

int ShellExecuteA(HWND /*owner*/, const char* /*operation: "open"*/, const char* file,
                  const char* /*parameters: the launcher passes none*/, const char* /*directory: ours*/,
                  int /*showCommand*/) {
    const std::string name = file ? file : "";
    const OpenPlan plan = PlanOpen(name);
    if (plan.error) {
        TellCannotOpen(name, plan.reason);
        return plan.error;
    }
    if (const std::string reason = Starter()(plan.request); !reason.empty()) {
        TellCannotOpen(name, "it could not be started: " + reason);
        return reason == std::strerror(EACCES) ? SE_ERR_ACCESSDENIED : SE_ERR_NOASSOC;
    }
    return 42;
}
