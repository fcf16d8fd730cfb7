#include "platform/win32/Win32.h"

#include "platform/FileStore.h"
#include "platform/SaveFiles.h"
#include "platform/win32/FileOperations.h"
#include "platform/win32/OnDemand.h"
#include "platform/win32/Text.h"

#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <thread>
#include <vector>

// Paths are UTF-8 above the layer (Text.h). They reach the system as UTF-16, and long ones with
// the \\?\ prefix: so a path longer than MAX_PATH works on every Windows, while the ANSI calls take one only
// where the user opted in to long paths (Windows 10 and later, by policy and manifest).

namespace {

std::string Reason() { return SystemMessage(GetLastError()); }

std::wstring Wide(const std::string& text) { return ShownWide(text); }

// The UTF-8 of a system path; `whole` tells whether it is whole UTF-16, which any name Windows shows is.
std::string Utf8(const std::wstring& wide, bool* whole = nullptr) {
    if (whole)
        *whole = Utf8Of(wide).has_value();
    return ShownUtf8(wide);
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// A path as the system takes it. MAX_PATH - 12 is where CreateDirectory stops taking plain paths.
std::wstring SystemPath(const std::string& path) {
    std::wstring wide = Wide(path);
    if (wide.size() < MAX_PATH - 12 || wide.rfind(LR"(\\?\)", 0) == 0)
        return wide;
    // The prefix turns off the system's tidying of the path ("..", "/"), so that is done first.
    std::wstring full(GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    if (full.empty())
        return wide;
    if (full.size() > 2 && IsSeparator(full[0]) && IsSeparator(full[1]))
        return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
}

// The path again as the forms write it: a long path keeps its prefix, which the system needs.
std::string PlainPath(std::wstring path, bool* whole) {
    if (path.rfind(LR"(\\?\UNC\)", 0) == 0)
        path = LR"(\\)" + path.substr(8);
    else if (path.rfind(LR"(\\?\)", 0) == 0 && path.size() < MAX_PATH - 12 + 4)
        path = path.substr(4);
    return Utf8(path, whole);
}


// A whole path: from a drive's root or a share's.
bool IsWholePath(const std::wstring& path) {
    return (path.size() >= 3 && path[1] == L':' && IsSeparator(path[2])) ||
           (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]));
}

// The user's roaming application data folder: %APPDATA%, which the system sets from that folder at logon and
// through which a test or the user may put the settings elsewhere (as XDG_CONFIG_HOME on Linux); the system's
// known folder itself when the variable is missing or no whole path. Both are asked in UTF-16, so that a user
// name in any script is found whatever the ANSI code page.
std::string RoamingFolder() {
    std::wstring folder(GetEnvironmentVariableW(L"APPDATA", nullptr, 0), L'\0');
    folder.resize(GetEnvironmentVariableW(L"APPDATA", folder.data(), static_cast<DWORD>(folder.size())));
    if (IsWholePath(folder))
        return Utf8(folder);
    wchar_t* known = nullptr;
    std::string result;
    if (SUCCEEDED(OnDemand::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known)))
        result = Utf8(known);
    OnDemand::CoTaskMemFree(known);
    return result;
}

bool OnDriveRoot(const AnsiString& path) {
    return path.size() >= 3 && (path[0] == 'c' || path[0] == 'C') && path[1] == ':' && path[2] == '\\';
}

size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

// Like "mkdir -p". New folders take the permissions of the folder they are in: in the user's profile, the user's.
std::string MakeFolders(const std::string& folder) {
    const std::wstring wide = SystemPath(folder);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? "" : "\"" + folder + "\" is not a folder";
    const size_t separator = LastSeparator(folder);
    if (separator != std::string::npos && separator > 0) {
        if (std::string reason = MakeFolders(folder.substr(0, separator)); !reason.empty())
            return reason;
    }
    if (!CreateDirectoryW(wide.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return "cannot create the folder \"" + folder + "\": " + Reason();
    return "";
}

// The file a name stands for: a symbolic link is followed to its target, so that a link kept with other
// settings stays a link and its target gets the new contents. The system names the file it opened; a name of
// nothing yet stands for itself. A link whose target is not there is refused, since the system gives no simple
// way to read where it would lead. Under Wine this also follows the Unix links, which it shows as plain files.
std::string FinalTarget(const std::string& path, std::string& reason) {
    const std::wstring wide = SystemPath(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return path;
    const bool link = attributes & FILE_ATTRIBUTE_REPARSE_POINT;
    const HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (link)
            reason = "\"" + path + "\" is a link that leads nowhere: " + Reason();
        return path;
    }
    std::wstring target(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
    if (length >= target.size()) {
        target.resize(length);
        length = GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
    }
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (length == 0 || length >= target.size()) {
        if (link)
            reason = "cannot find where the link \"" + path + "\" leads: " + SystemMessage(error);
        return path;  // a file system that cannot tell: the name is the file
    }
    target.resize(length);
    bool whole = true;
    const std::string result = PlainPath(target, &whole);
    if (!whole) {
        if (link)
            reason = "the link \"" + path + "\" leads to a name that is not whole Unicode: " + result;
        return path;
    }
    return result;
}

// A file the user may not write is not replaced behind their back: one made read-only to keep it as it is,
// or one whose permissions do not let them write it. Told by the name the user knows.
std::string RefusalToWrite(const std::string& file, const std::wstring& wide, DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return "\"" + file + "\" is a folder";
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return "cannot write to \"" + file + "\": it is read-only";
    const HANDLE probe =
        CreateFileW(wide.c_str(), FILE_WRITE_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return "cannot write to \"" + file + "\": " + Reason();
    CloseHandle(probe);
    return "";
}

std::string WriteAll(const FileOperations& ops, HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD size = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        if (!ops.write(file, bytes.data(), size, &written))
            return "writing failed: " + Reason();
        if (written == 0)
            return "writing failed: nothing was written";
        bytes.remove_prefix(written);
    }
    return "";
}

// Access rights the user gave the old file alone (cut off from its folder's, to make it private, say) go to
// its replacement; rights it takes from its folder the replacement takes from there too. Best effort, as the
// replacement is already whole without them. (Rights merely added to the folder's are not carried over; and
// Wine, which keeps no such cut, keeps its own file modes instead of these.)
void CopyOwnAccessRights(const std::wstring& from, const std::wstring& to) {
    DWORD size = 0;
    GetFileSecurityW(from.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    if (size == 0)
        return;
    std::vector<char> descriptor(size);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (GetFileSecurityW(from.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size) &&
        GetSecurityDescriptorControl(descriptor.data(), &control, &revision) && (control & SE_DACL_PROTECTED))
        SetFileSecurityW(to.c_str(), DACL_SECURITY_INFORMATION, descriptor.data());
}

// Attributes the replacement keeps from the old file; read-only never gets this far.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;


ULONGLONG Ticks(FILETIME time) { return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

}  // namespace

std::string HostPath(const AnsiString& path) {
    if (!OnDriveRoot(path))
        return path;
    const std::string folder = RoamingFolder();
    return folder.empty() ? path : folder + "\\Quickshelf\\" + path.substr(3);
}

std::string EarlierHostPath(const AnsiString& path) { return OnDriveRoot(path) ? path : ""; }

FileRead ReadWholeFile(const std::string& path) {
    FileRead result;
    const HANDLE file =
        CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        result.exists = error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
        if (result.exists)
            result.error = SystemMessage(error);
        return result;
    }
    result.exists = true;
    LARGE_INTEGER size;
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0)
        result.bytes.reserve(static_cast<size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            result.error = Reason();
            break;
        }
        if (got == 0)
            break;
        result.bytes.append(buffer, got);
    }
    CloseHandle(file);
    return result;
}

const FileOperations& SystemFileOperations() {
    static const FileOperations system{
        [](const wchar_t* path, DWORD access, DWORD share, DWORD disposition, DWORD attributes) {
            return CreateFileW(path, access, share, nullptr, disposition, attributes, nullptr);
        },
        [](HANDLE file, const void* data, DWORD size, DWORD* written) {
            return WriteFile(file, data, size, written, nullptr);
        },
        [](HANDLE file) { return FlushFileBuffers(file); },
        [](HANDLE file) { return CloseHandle(file); },
        [](const wchar_t* from, const wchar_t* to, DWORD flags) { return MoveFileExW(from, to, flags); },
    };
    return system;
}

FileOperations& SaveFileOperations() {
    static FileOperations current = SystemFileOperations();
    return current;
}

// The new file replaces the old one by a single rename (MoveFileEx), which the system makes whole or not at
// all and, with MOVEFILE_WRITE_THROUGH, on the disk before it returns. ReplaceFile would keep more of the old
// file by itself, but it is several steps, some of whose failures leave no file under the name at all.
std::string ReplaceFileContents(const std::string& path, std::string_view bytes,
                                const std::function<bool()>& unchanged) {
    const FileOperations& ops = SaveFileOperations();
    std::string reason;
    const std::string file = FinalTarget(path, reason);
    if (!reason.empty())
        return reason;
    const size_t separator = LastSeparator(file);
    const std::string folder = separator == std::string::npos ? "." : file.substr(0, separator);
    if (separator != std::string::npos && separator > 0) {
        if (reason = MakeFolders(folder); !reason.empty())
            return reason;
    }
    const std::wstring target = SystemPath(file);
    const DWORD old = GetFileAttributesW(target.c_str());
    const bool exists = old != INVALID_FILE_ATTRIBUTES;
    if (exists) {
        if (reason = RefusalToWrite(path, target, old); !reason.empty())
            return reason;
    }

    const DWORD kept = exists ? old & kKeptAttributes : 0;
    // A name left by an earlier run is passed over; a folder where every name seems taken is not waited on.
    std::wstring temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int tries = 0; handle == INVALID_HANDLE_VALUE; ++tries) {
        temporary = SystemPath(TemporaryNameOf(file));
        handle = ops.create(temporary.c_str(), GENERIC_WRITE, 0, CREATE_NEW, kept ? kept : FILE_ATTRIBUTE_NORMAL);
        if (handle == INVALID_HANDLE_VALUE && (GetLastError() != ERROR_FILE_EXISTS || tries == 100))
            return "cannot create a file in \"" + folder + "\": " + Reason();
    }

    reason = WriteAll(ops, handle, bytes);
    if (reason.empty() && !ops.flush(handle))
        reason = "writing to the disk failed: " + Reason();
    if (!ops.close(handle) && reason.empty())
        reason = "closing the file failed: " + Reason();
    if (reason.empty() && exists)
        CopyOwnAccessRights(target, temporary);
    // The system refuses to rename over a file that is open, which another program may have it for a moment
    // (a virus scanner, an indexer, another launcher reading it or looking where it leads): tried again for up
    // to a second. `unchanged` is asked last before each try, so that another program's change has as little
    // time as can be to slip in unseen.
    for (int tries = 1; reason.empty(); ++tries) {
        if (unchanged && !unchanged()) {
            reason = kChangedMeanwhile;
            break;
        }
        if (ops.move(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            break;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || tries == 50) {
            reason = "cannot replace the file: " + SystemMessage(error);
            break;
        }
        Sleep(20);
    }
    if (!reason.empty())
        DeleteFileW(temporary.c_str());
    return reason;
}

void RemoveLeftoverTemporaryFiles(const std::string& path) {
    std::string reason;
    const std::string file = FinalTarget(path, reason);
    if (!reason.empty())
        return;
    const size_t separator = LastSeparator(file);
    const std::string folder = separator == std::string::npos ? "" : file.substr(0, separator + 1);
    const std::string name = file.substr(folder.size());
    WIN32_FIND_DATAW entry;
    const HANDLE found = FindFirstFileW(SystemPath(file + ".tmp-*").c_str(), &entry);
    if (found == INVALID_HANDLE_VALUE)
        return;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    constexpr ULONGLONG kMinute = 60ull * 10'000'000;  // in the system's 100 ns ticks
    do {
        bool whole = false;
        const std::string entryName = Utf8(entry.cFileName, &whole);
        // Older than a minute: no save of a running launcher takes that long. Folders and links are never ours.
        if (whole && IsTemporaryOf(entryName, name) &&
            !(entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            Ticks(now) > Ticks(entry.ftLastWriteTime) + kMinute)
            DeleteFileW(SystemPath(folder + entryName).c_str());
    } while (FindNextFileW(found, &entry));
    FindClose(found);
}

unsigned long ProcessNumber() { return GetCurrentProcessId(); }

// Windows's file names are the same whatever the case of their letters.
bool NameStartsWith(const std::string& name, const std::string& prefix) {
    if (name.size() < prefix.size())
        return false;
    const std::wstring start = Wide(name.substr(0, prefix.size())), wanted = Wide(prefix);
    return CompareStringOrdinal(start.data(), static_cast<int>(start.size()), wanted.data(),
                                static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL;
}

std::string MoveOver(const std::string& from, const std::string& to) {
    return SaveFileOperations().move(SystemPath(from).c_str(), SystemPath(to).c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? ""
               : Reason();
}

namespace {

// Whether a file's name still leads to the file that a handle has open: a lock file its holder removed may still
// be open elsewhere, no longer under its name.
bool StillNamed(HANDLE open, const std::wstring& name) {
    const HANDLE named = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    const bool same = GetFileInformationByHandle(open, &a) && GetFileInformationByHandle(named, &b) &&
                      a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
                      a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(named);
    return same;
}

}  // namespace

// The lock file lies beside the settings only while a launcher holds it: its holder removes it before it lets go,
// and a later holder makes it anew. So each taker checks, once it has the lock, that the file it locked is still
// the one of that name. Another launcher holds the lock only while it reads, changes and saves the file:
// milliseconds. One that hangs midway is not waited for longer than a person would. The lock is polled, since a
// lock's wait that can be given up (an overlapped LockFileEx) is not something every system serves alike.
FileLock::FileLock(const std::string& path) {
    std::string reason;
    const std::string file = FinalTarget(path, reason);
    const size_t separator = LastSeparator(file);
    if (!reason.empty() ||
        (separator != std::string::npos && separator > 0 && !MakeFolders(file.substr(0, separator)).empty()))
        return;
    const std::wstring name = SystemPath(file + ".lock");
    const auto now = [] { return std::chrono::steady_clock::now(); };
    const auto giveUp = now() + std::chrono::seconds(5);
    // A lock file being removed cannot be opened for a moment; in a folder the user may not write, never.
    int refusals = 0;
    for (;; std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
        // Only the lock on its first byte counts, which ends with the handle, also when the system ends the
        // process: anyone may read, write or remove the file meanwhile.
        const HANDLE lock = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (lock == INVALID_HANDLE_VALUE) {
            if (GetLastError() != ERROR_ACCESS_DENIED || ++refusals > 30 || now() > giveUp)
                return;
            continue;
        }
        refusals = 0;
        OVERLAPPED at{};
        if (LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
            if (StillNamed(lock, name)) {
                handle_ = reinterpret_cast<intptr_t>(lock);
                return;
            }
        } else if (GetLastError() != ERROR_LOCK_VIOLATION) {
            CloseHandle(lock);
            return;
        }
        CloseHandle(lock);
        if (now() > giveUp)
            return;
    }
}

// Removed while still held, so that whoever has it open sees it gone once it gets the lock; closing the handle
// ends the lock. A holder that was killed leaves the file, which blocks no one.
FileLock::~FileLock() {
    if (!Held())
        return;
    const HANDLE lock = reinterpret_cast<HANDLE>(static_cast<intptr_t>(handle_));
    FILE_DISPOSITION_INFO gone{TRUE};
    SetFileInformationByHandle(lock, FileDispositionInfo, &gone, sizeof gone);
    CloseHandle(lock);
}
