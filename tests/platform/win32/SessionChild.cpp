// Starts as the launcher does, up to its claim of the desktop session, and notes in a file, a line each, what
// came of it: "launcher" once it holds the session, "summoned" each time a later start asks for it, "handed
// over" when it found a launcher, "error: ..." (status 3) when that launcher did not answer. Then runs the
// message loop until it is killed; with "deaf", it holds the session but never reads its messages.

#include "platform/win32/Win32.h"

#include "platform/Application.h"
#include "platform/Instance.h"

#include <string>

namespace {

void Note(const std::string& file, const std::string& line) {
    const HANDLE notes = CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(notes, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(notes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string notes = argv[1];
    const bool deaf = argc > 2 && std::string(argv[2]) == "deaf";
    Application->Initialize();
    try {
        if (!ClaimDesktopSession([&] { Note(notes, "summoned"); })) {
            Note(notes, "handed over");
            return 0;
        }
    } catch (const std::exception& error) {
        Note(notes, std::string("error: ") + error.what());
        return 3;
    }
    Note(notes, "launcher");
    if (deaf)
        Sleep(INFINITE);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
