// Saves states first, first + 1, ... of a file through the launcher's save until it is killed, telling on its
// output before and after each save: "B k" (begins state k), "E k" (saved it), "F k" (the save failed; it then
// ends with 3). Each line is written at once, whole.

#include "tests/platform/SaveStates.h"

#include "platform/FileStore.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Tell(char what, int state) {
    if (std::printf("%c %d\n", what, state) < 0 || std::fflush(stdout) != 0)
        std::exit(4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const std::string file = argv[1];
    for (int k = std::atoi(argv[2]);; ++k) {
        const std::string bytes = StateBytes(k);
        Tell('B', k);
        if (!ReplaceFileContents(file, bytes).empty()) {
            Tell('F', k);
            return 3;
        }
        Tell('E', k);
    }
}
