// A Windows program the launcher starts in the end-to-end checks under Wine: it writes its command line and the
// folder it was started in, each followed by a zero byte, to the file named by QS_PROBE_OUT, and nothing else.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <windows.h>

int main() {
    const char* out = std::getenv("QS_PROBE_OUT");
    if (!out)
        return 1;
    char folder[MAX_PATH * 4] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    const std::string part = std::string(out) + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (!file)
        return 1;
    const std::string line = GetCommandLineA();
    std::fwrite(line.c_str(), 1, line.size() + 1, file);
    std::fwrite(folder, 1, std::string(folder).size() + 1, file);
    std::fclose(file);
    return MoveFileExA(part.c_str(), out, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;  // seen whole or not at all
}
