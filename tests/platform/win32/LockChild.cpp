// Another launcher, for the lock's tests:
//   win32_lock_child FILE          holds the lock of FILE until it is killed; makes "FILE.held" once it holds it
//   win32_lock_child FILE count N  adds 1 to the number in FILE, N times, each under the lock, as a launcher
//                                  changes its settings file
// Ends with 3 when it gets no lock, with 4 when a save fails.

#include "platform/win32/Win32.h"

#include "platform/FileStore.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc == 2) {
        const FileLock lock(argv[1]);
        if (!lock.Held())
            return 3;
        CloseHandle(CreateFileA((std::string(argv[1]) + ".held").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        Sleep(INFINITE);
    }
    if (argc != 4 || std::string(argv[2]) != "count")
        return 2;
    for (int i = std::atoi(argv[3]); i > 0; --i) {
        const FileLock lock(argv[1]);
        if (!lock.Held())
            return 3;
        const long long number = std::atoll(ReadWholeFile(argv[1]).bytes.c_str());
        Sleep(1);  // a launcher takes a moment between reading and saving
        if (const std::string failed = ReplaceFileContents(argv[1], std::to_string(number + 1)); !failed.empty()) {
            std::fprintf(stderr, "%s\n", failed.c_str());
            return 4;
        }
    }
    return 0;
}
