#pragma once

// Inside the layer, and for its tests: the system calls a save is made of.

#include "platform/win32/Win32.h"

// The file operations a save goes through, replaceable so that tests can make any one of them fail. Paths are
// the system's own (UTF-16, long ones with the \\?\ prefix); each call reports failure as the system does, with
// the reason in GetLastError.
struct FileOperations {
    HANDLE (*create)(const wchar_t* path, DWORD access, DWORD share, DWORD disposition, DWORD attributes);
    BOOL (*write)(HANDLE file, const void* data, DWORD size, DWORD* written);
    BOOL (*flush)(HANDLE file);
    BOOL (*close)(HANDLE file);
    BOOL (*move)(const wchar_t* from, const wchar_t* to, DWORD flags);
};
FileOperations& SaveFileOperations();
const FileOperations& SystemFileOperations();
