#pragma once

// What each system gives the settings save's tests that run on both backends (qt/FileStoreSystem.cpp,
// win32/FileStoreSystem.cpp): its paths, links, read-only files, files' ages, and each step of a save made to fail.

#include <string>
#include <vector>

#ifdef _WIN32
constexpr char kSeparator = '\\';
constexpr bool kNamesIgnoreCase = true;
#else
constexpr char kSeparator = '/';
constexpr bool kNamesIgnoreCase = false;
#endif

// One operation of a save made to fail: `breakIt` replaces it in SaveFileOperations(); the save's reason must
// then hold each of `texts` (the layer's words and the system's).
struct FailingStep {
    const char* step;
    void (*breakIt)();
    std::vector<std::string> texts;
};
std::vector<FailingStep> FailingSteps();
void RestoreSaveFileOperations();

// False where the user may write the file all the same (root on Linux).
bool MakeReadOnly(const std::string& path);
bool IsReadOnly(const std::string& path);
// What the system's refusal to write a read-only file says.
std::string ReadOnlyReason();

// Gives a file or folder its last change `seconds` ago.
void MakeOld(const std::string& path, int seconds);
bool Exists(const std::string& path);
bool IsFolder(const std::string& path);

bool MakeHardLink(const std::string& existing, const std::string& link);
// False where the system makes no symbolic link for this user.
bool MakeSymbolicLink(const std::string& link, const std::string& target);
bool IsSymbolicLink(const std::string& path);
