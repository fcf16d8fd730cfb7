// The tab row of the Windows backend with many tabs, against the system's tab control.
//
//   tab_row_bench [TABS] [--system]        (default 8000 tabs)
//
// On a shown 320 x 320 window, the launcher's row (305 x 26, the form's font) takes TABS tabs named as the
// launcher names them; then the last tab is chosen, a tab near the end is pressed, one in the middle removed and
// the row painted. With --system, the system's tab control (WC_TABCONTROL) takes the same tabs, for comparison.
// Each figure is the time until the window has painted again.

#include "platform/win32/Win32.h"

#include "platform/Form.h"
#include "platform/TabControl.h"
#include "platform/win32/Graphics.h"
#include "platform/win32/NativeControl.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Runs the work, then what it left for the message loop, painting included.
double Timed(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string TabName(int index) {
    return index % 7 == 0 ? "Documents " + std::to_string(index) : "Tab " + std::to_string(index);
}

void LayerRow(int tabs) {
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetBounds(100, 100, 320, 320);
    auto* row = new TTabControl(&form);
    row->SetParent(&form);
    row->SetBounds(8, 40, 305, 26);
    form.Show();
    std::printf("the layer's row, %d tabs\n", tabs);
    std::printf("  add all:        %9.1f ms\n", Timed([&] {
                    for (int i = 0; i < tabs; ++i)
                        row->Tabs().Add(TabName(i));
                }));
    std::printf("  choose last:    %9.1f ms\n", Timed([&] { row->SetTabIndex(tabs - 1); }));
    const TRect place = row->TabRect(tabs - 2);
    const LPARAM at = MAKELPARAM((place.Left + place.Right) / 2, (place.Top + place.Bottom) / 2);
    const double press = Timed([&] {
        SendMessageA(WindowOf(row), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(WindowOf(row), WM_LBUTTONUP, 0, at);
    });
    std::printf("  press one:      %9.1f ms (tab %d chosen)\n", press, row->TabIndex());
    std::printf("  remove middle:  %9.1f ms\n", Timed([&] { row->Tabs().Delete(tabs / 2); }));
    std::printf("  paint:          %9.1f ms\n", Timed([&] {
                    InvalidateRect(WindowOf(row), nullptr, TRUE);
                    UpdateWindow(WindowOf(row));
                }));
}

void SystemRow(int tabs) {
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetBounds(100, 100, 320, 320);
    form.Show();
    const HWND row = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 8, 40, 305, 26,
                                     WindowOf(&form), nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(row, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandleOf(form.Font())), FALSE);
    std::printf("the system's tab control, %d tabs\n", tabs);
    std::printf("  add all:        %9.1f ms\n", Timed([&] {
                    for (int i = 0; i < tabs; ++i) {
                        std::string name = TabName(i);
                        TCITEMA item{};
                        item.mask = TCIF_TEXT;
                        item.pszText = name.data();
                        SendMessageA(row, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
                    }
                }));
    std::printf("  choose last:    %9.1f ms\n", Timed([&] { SendMessageA(row, TCM_SETCURSEL, tabs - 1, 0); }));
    std::printf("  remove middle:  %9.1f ms\n", Timed([&] { SendMessageA(row, TCM_DELETEITEM, tabs / 2, 0); }));
    std::printf("  paint:          %9.1f ms\n", Timed([&] {
                    InvalidateRect(row, nullptr, TRUE);
                    UpdateWindow(row);
                }));
}

}  // namespace

int main(int argc, char** argv) {
    int tabs = 8000;
    bool system = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--system") == 0)
            system = true;
        else
            tabs = std::max(2, std::atoi(argv[i]));
    }
    RegisterWindowClasses();
    LayerRow(tabs);
    if (system)
        SystemRow(tabs);
    return 0;
}
