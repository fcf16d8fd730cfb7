#include "platform/FileStore.h"
#include "platform/SaveFiles.h"
#include "platform/qt/FileOperations.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static std::string Reason() { return std::strerror(errno); }

static std::string ConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')  // a relative value is to be ignored
        return std::string(xdg) + "/quickshelf/";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "";
    }
    return std::string(home) + "/.config/quickshelf/";
}

std::string HostPath(const AnsiString& path) {
    const bool onDriveC = path.size() >= 3 && (path[0] == 'c' || path[0] == 'C') && path[1] == ':' && path[2] == '\\';
    if (!onDriveC)
        return path;
    std::string rest = path.substr(3);
    for (char& c : rest)
        if (c == '\\')
            c = '/';
    return ConfigFolder() + rest;
}

std::string EarlierHostPath(const AnsiString& /*path: it was always where HostPath puts it*/) { return {}; }

FileRead ReadWholeFile(const std::string& path) {
    FileRead result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.exists = errno != ENOENT && errno != ENOTDIR;
        if (result.exists)
            result.error = Reason();
        return result;
    }
    result.exists = true;
    struct stat info;
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        result.bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            result.bytes.append(buffer, static_cast<size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            result.error = Reason();
            break;
        }
    }
    ::close(fd);
    return result;
}

const FileOperations& SystemFileOperations() {
    static const FileOperations system{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
    };
    return system;
}

FileOperations& SaveFileOperations() {
    static FileOperations current = SystemFileOperations();
    return current;
}

static std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Like mkdir -p; new folders are the user's alone, as configuration folders should be.
static std::string MakeFolders(const std::string& folder) {
    struct stat info;
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? "" : "\"" + folder + "\" is not a folder";
    if (folder != "/" && folder != ".") {
        if (std::string reason = MakeFolders(FolderOf(folder)); !reason.empty())
            return reason;
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return "cannot create the folder \"" + folder + "\": " + Reason();
    return "";
}

static std::string WriteAll(const FileOperations& ops, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ops.write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written == 0 ? "writing failed: nothing was written" : "writing failed: " + Reason();
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return "";
}

// The file a name stands for: a symbolic link is followed to its target, which need not exist yet, so that a
// link kept with other settings stays a link and its target gets the new contents.
static std::string FinalTarget(const std::string& path, std::string& reason) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0)
            return current;  // not a link, or nothing there yet
        target.resize(static_cast<size_t>(length));
        current = target[0] == '/' ? target : FolderOf(current) + "/" + target;
    }
    reason = "\"" + path + "\" is a symbolic link that leads nowhere: " + std::strerror(ELOOP);
    return current;
}

unsigned long ProcessNumber() { return static_cast<unsigned long>(::getpid()); }

// Linux tells names apart by their bytes.
bool NameStartsWith(const std::string& name, const std::string& prefix) { return name.starts_with(prefix); }

std::string MoveOver(const std::string& from, const std::string& to) {
    return SaveFileOperations().rename(from.c_str(), to.c_str()) == 0 ? "" : Reason();
}

std::string ReplaceFileContents(const std::string& path, std::string_view bytes,
                                const std::function<bool()>& unchanged) {
    const FileOperations& ops = SaveFileOperations();
    std::string reason;
    const std::string file = FinalTarget(path, reason);
    if (!reason.empty())
        return reason;
    const std::string folder = FolderOf(file);
    if (reason = MakeFolders(folder); !reason.empty())
        return reason;

    // A file the user may not write (made read-only to keep it as it is) is not replaced behind their back.
    struct stat old;
    const bool exists = ::stat(file.c_str(), &old) == 0;
    if (exists && ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0)
        return "cannot write to \"" + file + "\": " + Reason();

    // A name left by an earlier run is passed over; a folder where every name seems taken is not waited on.
    std::string temporary;
    int fd = -1;
    for (int tries = 0; fd < 0; ++tries) {
        temporary = TemporaryNameOf(file);
        fd = ops.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || tries == 100))
            return "cannot create a file in \"" + folder + "\": " + Reason();
    }

    if (exists) {  // the old file's permissions (a private file stays private) and, where allowed, its owner
        ::fchmod(fd, old.st_mode & 07777);
        (void)!::fchown(fd, old.st_uid, old.st_gid);
    }

    reason = WriteAll(ops, fd, bytes);
    if (reason.empty() && ops.fsync(fd) != 0)
        reason = "writing to the disk failed: " + Reason();
    if (ops.close(fd) != 0 && reason.empty())
        reason = "closing the file failed: " + Reason();
    if (reason.empty() && unchanged && !unchanged())
        reason = kChangedMeanwhile;
    if (reason.empty() && ops.rename(temporary.c_str(), file.c_str()) != 0)
        reason = "cannot replace the file: " + Reason();
    if (!reason.empty()) {
        ::unlink(temporary.c_str());
        return reason;
    }

    // The new name must reach the disk too; the file itself is already safe, so a failure here changes nothing.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return "";
}

void RemoveLeftoverTemporaryFiles(const std::string& path) {
    std::string reason;
    const std::string file = FinalTarget(path, reason);
    if (!reason.empty())
        return;
    const std::string folder = FolderOf(file);
    const std::string name = file.substr(file.rfind('/') + 1);
    DIR* entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(entries)) {
        struct stat info;
        const std::string leftover = folder + "/" + entry->d_name;
        // Older than a minute: no save of a running launcher takes that long.
        if (IsTemporaryOf(entry->d_name, name) && ::lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            now - info.st_mtime > 60)
            ::unlink(leftover.c_str());
    }
    ::closedir(entries);
}

FileLock::FileLock(const std::string& path) {
    std::string reason;
    const std::string file = FinalTarget(path, reason);
    if (!reason.empty())
        return;
    // The folder, not a file in it: nothing new lies beside the settings, and a read-only folder locks too.
    const int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Another launcher holds it only while it saves: a few milliseconds. One that stopped midway is not waited
    // for longer than a person would.
    for (int tries = 0; tries < 500; ++tries) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            handle_ = fd;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        ::usleep(10000);
    }
    ::close(fd);
}

FileLock::~FileLock() {
    if (Held())
        ::close(static_cast<int>(handle_));  // closing ends the lock
}
