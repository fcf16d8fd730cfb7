// The least a program can do once a second: wake up and sleep again, holding MIB mebibytes of touched memory.
// Beside the launcher's tick it tells what a wake-up itself costs on this machine, and how that grows with the
// memory a process holds.
//
//   wake_bench [MIB]          (default 1)

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    const long mib = argc > 1 ? std::atol(argv[1]) : 1;
    std::vector<char> held(static_cast<std::size_t>(mib) << 20);
    std::memset(held.data(), 1, held.size());  // resident, as a program's pages are
    for (;;)
        poll(nullptr, 0, 1000);
}
