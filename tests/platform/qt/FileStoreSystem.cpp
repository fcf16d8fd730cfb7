/*
 * Gives the file store's tests their means on a POSIX system: ways to make one step of a save
 * fail, and helpers that make or examine files and links. A failing step replaces one function in
 * the table behind SaveFileOperations(), and the replacement stays until
 * RestoreSaveFileOperations() copies the system's functions back. The two failures that use
 * InPieces share a counter, which each resets when installed.
 */
#include "tests/platform/FileStoreSystem.h"

#include "platform/qt/FileOperations.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int failAt;
int calls;

// Bytes written in pieces of 3 so that "the third write" is a real step.
ssize_t InPieces(int fd, const void* data, size_t size) {
    // Counted from 1: with failAt 3, two calls write up to 6 bytes and the third fails, so only
    // contents longer than 6 bytes get there.
    if (++calls == failAt) {
        errno = EIO;
        return -1;
    }
    return ::write(fd, data, std::min<size_t>(size, 3));
}

FileOperations& Ops() { return SaveFileOperations(); }

}  // namespace

// The close step really closes the descriptor before it reports EDQUOT, so none leaks. A write of
// nothing sets no errno, so its reason is a text of its own.
std::vector<FailingStep> FailingSteps() {
    return {
        {"open", [] { Ops().open = [](const char*, int, mode_t) { return errno = EROFS, -1; }; },
         {std::strerror(EROFS)}},
        {"first write", [] { calls = 0, failAt = 1, Ops().write = InPieces; }, {std::strerror(EIO)}},
        {"third write", [] { calls = 0, failAt = 3, Ops().write = InPieces; }, {std::strerror(EIO)}},
        {"write of nothing", [] { Ops().write = [](int, const void*, size_t) -> ssize_t { return 0; }; },
         {"nothing was written"}},
        {"sync", [] { Ops().fsync = [](int) { return errno = EIO, -1; }; }, {std::strerror(EIO)}},
        {"close", [] { Ops().close = [](int fd) { return ::close(fd), errno = EDQUOT, -1; }; },
         {std::strerror(EDQUOT)}},
        {"rename", [] { Ops().rename = [](const char*, const char*) { return errno = EXDEV, -1; }; },
         {std::strerror(EXDEV)}},
    };
}

void RestoreSaveFileOperations() { SaveFileOperations() = SystemFileOperations(); }

// Root may write despite the mode, so for root this gives false although the mode has been
// changed.
bool MakeReadOnly(const std::string& path) { return ::chmod(path.c_str(), 0444) == 0 && ::geteuid() != 0; }

bool IsReadOnly(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0777) == 0444;
}

std::string ReadOnlyReason() { return std::strerror(EACCES); }

void MakeOld(const std::string& path, int seconds) {
    const std::time_t then = std::time(nullptr) - seconds;
    const timespec times[2] = {{then, 0}, {then, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// lstat looks at the link itself, so a link whose target is gone still exists.
bool Exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeHardLink(const std::string& existing, const std::string& link) {
    return ::link(existing.c_str(), link.c_str()) == 0;
}

bool MakeSymbolicLink(const std::string& link, const std::string& target) {
    return ::symlink(target.c_str(), link.c_str()) == 0;
}

bool IsSymbolicLink(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}
