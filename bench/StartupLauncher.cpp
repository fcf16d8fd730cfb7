// The launcher's start-up as its entry point does it, up to the first frame of its window on the screen.

#include "bench/FirstFrame.h"
#include "forms/MainForm.h"
#include "forms/Preferences.h"
#include "forms/QueryForm.h"
#include "platform/Application.h"
#include "platform/Instance.h"
#include "platform/qt/QtSupport.h"

#include <cstdio>

int main() {
    const std::int64_t start = MonotonicNs();
    try {
        Application->Initialize();
        Application->SetTitle("Quickshelf");
        // The runs follow one another: each is the launcher of its display by the time it is asked.
        if (!ClaimDesktopSession([] {})) {
            std::fprintf(stderr, "startup_launcher: another launcher runs on this display\n");
            return 1;
        }
        Application->CreateForm(MainForm1);
        Application->CreateForm(PreferencesForm);
        Application->CreateForm(QueryForm1);
        const int tabs = MainForm1->PageTabs->Tabs().Count();
        FirstFrame frame(QtWidget(MainForm1), start, [tabs] {
            std::printf("tabs=%d\n", tabs);  // the settings file was read
            Application->Terminate();
        });
        Application->Run();  // shows the main form, as the launcher does
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_launcher: %s\n", error.what());
        return 1;
    }
    return 0;
}
