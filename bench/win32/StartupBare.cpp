// The least a Win32 program does to show what the launcher's first frame shows: a topmost popup window of
// 320 x 320 in the same corner, almost wholly off the screen, that draws the same texts with DrawText in the
// launcher's face (the hint, "Exit", "Release", the tab names and the captions of the first page's buttons).
// Built as startup_bare_themed, it has the launcher's resources (whose manifest asks for the common controls that
// draw with the desktop's theme) and shows the hint in the system's read-only text box, as the launcher does: the
// least that the launcher's look costs.

#include "bench/MadeUpSettings.h"
#include "bench/win32/FirstFrame.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

struct Text {
    std::wstring text;
    RECT place;
};

std::vector<Text> texts;
HFONT face = nullptr;
HWND window = nullptr;

std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                        wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

void Add(const std::string& text, int left, int top, int width, int height) {
    texts.push_back({Wide(text), {left, top, left + width, top + height}});
}

constexpr const char* kHint = "Hint: Drag files or folders to the boxes above for fast access to \r\nthem!";

void LayOut() {
#ifndef QS_BENCH_THEMED
    Add(kHint, 8, 288, 305, 33);
#endif
    Add("Exit", 8, 8, 41, 25);
    Add("Release", 56, 8, 60, 25);
    const std::vector<NamedPage> pages = MakePages(3, 4);
    int left = 8;
    for (const NamedPage& page : pages) {
        Add(page.name, left, 42, 60, 20);
        left += 64;
    }
    for (int slot = 0; slot < ButtonPage::kSlotCount; ++slot)
        Add(pages.front().page.slots[slot].description, 16 + 144 * (slot % 2), 80 + 40 * (slot / 2), 130, 33);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        const HGDIOBJ old = SelectObject(dc, face);
        SetBkMode(dc, TRANSPARENT);
        for (Text& text : texts)
            DrawTextW(dc, text.text.c_str(), static_cast<int>(text.text.size()), &text.place, DT_WORDBREAK);
        SelectObject(dc, old);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main() {
    const std::int64_t start = NowUs();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
#ifdef QS_BENCH_THEMED
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
#endif
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"StartupBare";
    RegisterClassW(&windowClass);
    face = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");
    LayOut();
    window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"Bare", WS_POPUP,
                             GetSystemMetrics(SM_CXSCREEN) - 9, GetSystemMetrics(SM_CYSCREEN) - 9, 320, 320, nullptr,
                             nullptr, instance, nullptr);
#ifdef QS_BENCH_THEMED
    const HWND hint = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Wide(kHint).c_str(),
                                      WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 8, 288, 305,
                                      33, window, nullptr, instance, nullptr);
    SendMessageW(hint, WM_SETFONT, reinterpret_cast<WPARAM>(face), FALSE);
#endif
    WatchFirstFrame(start, [] { DestroyWindow(window); });
    ShowWindow(window, SW_SHOWNA);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
