/*
 * Supplies the Windows side of file-store tests: a table of ways a save can fail, and helpers that
 * make or inspect files. Each failing step replaces one entry in the table behind
 * SaveFileOperations() with a function that sets a known error or reports no progress. The
 * replacement stays until RestoreSaveFileOperations() puts the system's table back, so that call
 * must follow each step used. The write steps also share two counters, which their setup resets.
 */
#include "tests/platform/win32/Win32TestSupport.h"

#include "tests/platform/FileStoreSystem.h"

#include "platform/win32/FileOperations.h"

#include <algorithm>

namespace {

// Which call of InPieces fails, counting from 1.
int failAt;
int calls;

// Bytes written in pieces of 3 so that "the third write" is a real step.
BOOL InPieces(HANDLE file, const void* data, DWORD size, DWORD* written) {
    // With failAt 3, ten bytes go out as 3 and 3, then the third call fails; six bytes or fewer
    // would never get that far.
    if (++calls == failAt) {
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return WriteFile(file, data, std::min<DWORD>(size, 3), written, nullptr);
}

FileOperations& Ops() { return SaveFileOperations(); }

// A failed query returns INVALID_FILE_ATTRIBUTES, which has all bits set, so callers rule it out
// before testing a flag.
DWORD Attributes(const std::string& path) { return GetFileAttributesW(Extended(path).c_str()); }

}  // namespace

std::vector<FailingStep> FailingSteps() {
    return {
        {"create",
         [] {
             Ops().create = [](const wchar_t*, DWORD, DWORD, DWORD, DWORD) {
                 SetLastError(ERROR_WRITE_PROTECT);
                 return INVALID_HANDLE_VALUE;
             };
         },
         {"cannot create a file in", SystemText(ERROR_WRITE_PROTECT)}},
        {"first write", [] { calls = 0, failAt = 1, Ops().write = InPieces; },
         {"writing failed", SystemText(ERROR_DISK_FULL)}},
        {"third write", [] { calls = 0, failAt = 3, Ops().write = InPieces; },
         {"writing failed", SystemText(ERROR_DISK_FULL)}},
        {"write of nothing",
         [] { Ops().write = [](HANDLE, const void*, DWORD, DWORD* written) -> BOOL { return *written = 0, TRUE; }; },
         {"nothing was written"}},
        {"flush", [] { Ops().flush = [](HANDLE) -> BOOL { return SetLastError(ERROR_CRC), FALSE; }; },
         {"writing to the disk failed", SystemText(ERROR_CRC)}},
        {"close",
         [] {
             Ops().close = [](HANDLE file) -> BOOL {
                 // The handle is really closed, so nothing keeps the file open; the error is set
                 // afterwards because CloseHandle may change it.
                 return CloseHandle(file), SetLastError(ERROR_HANDLE_DISK_FULL), FALSE;
             };
         },
         {"closing the file failed", SystemText(ERROR_HANDLE_DISK_FULL)}},
        {"move",
         [] {
             Ops().move = [](const wchar_t*, const wchar_t*, DWORD) -> BOOL {
                 return SetLastError(ERROR_NOT_SAME_DEVICE), FALSE;
             };
         },
         {"cannot replace the file", SystemText(ERROR_NOT_SAME_DEVICE)}},
    };
}

void RestoreSaveFileOperations() { SaveFileOperations() = SystemFileOperations(); }

bool MakeReadOnly(const std::string& path) {
    return SetFileAttributesW(Extended(path).c_str(), FILE_ATTRIBUTE_READONLY);
}

bool IsReadOnly(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

std::string ReadOnlyReason() { return "read-only"; }

void MakeOld(const std::string& path, int seconds) { Age(path, seconds); }

bool Exists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeHardLink(const std::string& existing, const std::string& link) {
    // Windows takes the new name first, the reverse of this function's parameters.
    return CreateHardLinkW(Extended(link).c_str(), Extended(existing).c_str(), nullptr);
}

bool MakeSymbolicLink(const std::string& link, const std::string& target) {
    constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE, Windows 10 and later
    // The target is widened byte by byte, so it must be ASCII, and it goes into the link as given.
    const std::wstring from = Extended(link), to(target.begin(), target.end());
    // Systems that do not know the flag reject it, hence the second try without it.
    return (CreateSymbolicLinkW(from.c_str(), to.c_str(), kUnprivileged) ||
            CreateSymbolicLinkW(from.c_str(), to.c_str(), 0)) &&
           IsSymbolicLink(link);
}

bool IsSymbolicLink(const std::string& path) {
    const DWORD attributes = Attributes(path);
    // The attributes are those of the link itself, so a link whose target is gone still counts.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}
