// A test folder's life through Windows's own calls.

#include "platform/win32/Win32.h"

#include "tests/support/TempFolder.h"

#include <string>

// Gives tests the temporary folder in its long spelling and deletes a folder with all it holds;
// RemoveFolderTree puts the length-lifting prefix on once, and the recursion carries it into each
// deeper path.
std::filesystem::path SystemTemporaryFolder() {
    wchar_t temp[MAX_PATH + 1], longTemp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    GetLongPathNameW(temp, longTemp, MAX_PATH + 1);
    return longTemp;
}

namespace {

// Works depth first, since RemoveDirectoryW takes only an empty folder.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    const HANDLE found = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (found != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName, path = folder + L"\\" + name;
            if (name == L"." || name == L"..")
                continue;
            // DeleteFileW refuses a read-only file, so the attributes are reset first.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            const bool isFolder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
            // A link to a folder is removed itself and never entered, so its target keeps its
            // contents.
            const bool isLink = entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
            if (isFolder && !isLink)
                RemoveTree(path);
            else if (isFolder)
                RemoveDirectoryW(path.c_str());
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(found, &entry));
        // Closed before the removal below, which an open search handle could hold up.
        FindClose(found);
    }
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

// With the prefix that lifts the length limit of the file functions.
void RemoveFolderTree(const std::filesystem::path& folder) { RemoveTree(LR"(\\?\)" + folder.wstring()); }
