// Holds the launcher's lock of a file until it is killed; makes "<file>.held" once it holds it. Ends with 3
// when it gets no lock.

#include "platform/win32/Win32.h"

#include "platform/FileStore.h"

#include <string>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const FileLock lock(argv[1]);
    if (!lock.Held())
        return 3;
    CloseHandle(CreateFileA((std::string(argv[1]) + ".held").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    Sleep(INFINITE);
}
