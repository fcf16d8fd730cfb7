// A program the launcher starts in tests: it writes how it was started, each argument (its own path first)
// followed by a zero byte, to the file named by QS_PROBE_OUT, and nothing else. Beside it, in QS_PROBE_OUT.env,
// the environment it got, and in QS_PROBE_OUT.fds the file descriptors it found open, one a line.
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>

extern char** environ;

int main(int argc, char** argv) {
    const char* out = std::getenv("QS_PROBE_OUT");
    if (!out)
        return 1;
    std::ofstream env(std::string(out) + ".env", std::ios::binary);
    for (char** variable = environ; *variable; ++variable)
        env << *variable << '\n';
    env.close();
    std::string fds;  // listed before a file of its own is open
    if (DIR* open = opendir("/proc/self/fd")) {
        const int own = dirfd(open);
        while (const dirent* entry = readdir(open))
            if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != own)
                fds += std::string(entry->d_name) + '\n';
        closedir(open);
    }
    std::ofstream(std::string(out) + ".fds") << fds;
    std::ofstream file(std::string(out) + ".part", std::ios::binary);
    for (int i = 0; i < argc; ++i)
        file << argv[i] << '\0';
    file.close();
    std::rename((std::string(out) + ".part").c_str(), out);  // seen whole or not at all
    return 0;
}
