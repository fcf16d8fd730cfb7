// A Windows program the launcher starts in the end-to-end checks under Wine: it writes its command line and the
// folder it was started in, as UTF-8, each followed by a zero byte, to the file named by QS_PROBE_OUT, and nothing
// else.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <windows.h>

namespace {

std::string Utf8(const wchar_t* text) {
    std::string bytes(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr)),
                      '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
    return bytes;  // with its zero byte
}

}  // namespace

int main() {
    const char* out = std::getenv("QS_PROBE_OUT");
    if (!out)
        return 1;
    wchar_t folder[MAX_PATH * 4] = {};
    GetCurrentDirectoryW(MAX_PATH * 4, folder);
    const std::string part = std::string(out) + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (!file)
        return 1;
    for (const std::string& text : {Utf8(GetCommandLineW()), Utf8(folder)})
        std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return MoveFileExA(part.c_str(), out, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;  // seen whole or not at all
}
