// Saves states first, first + 1, ... of a file through the launcher's save until it is killed; ends with 3
// when a save fails.

#include "tests/platform/win32/SaveStates.h"

#include "platform/FileStore.h"

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    for (long long k = std::atoll(argv[2]);; ++k) {
        if (!ReplaceFileContents(argv[1], StateBytes(k)).empty())
            return 3;
    }
}
