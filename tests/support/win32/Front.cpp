// What the Windows desktop has in front, for the end-to-end checks under Wine: prints the foreground window's
// title and its top-left corner, and "keyboard" when the keyboard is in it, as "Quickshelf 705,449 keyboard".
#include <cstdio>

#include <windows.h>

int main() {
    const HWND front = GetForegroundWindow();
    if (!front) {
        std::puts("none");
        return 0;
    }
    char title[256] = "";
    GetWindowTextA(front, title, sizeof title);
    RECT place{};
    GetWindowRect(front, &place);
    GUITHREADINFO input{};
    input.cbSize = sizeof input;
    const bool keyboard = GetGUIThreadInfo(GetWindowThreadProcessId(front, nullptr), &input) && input.hwndFocus &&
                          (input.hwndFocus == front || IsChild(front, input.hwndFocus));
    std::printf("%s %ld,%ld%s\n", title, place.left, place.top, keyboard ? " keyboard" : "");
    return 0;
}
