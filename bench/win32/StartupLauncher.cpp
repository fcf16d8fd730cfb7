// The launcher's start-up as its entry point does it, up to the first frame of its window.

#include "bench/win32/FirstFrame.h"
#include "forms/MainForm.h"
#include "forms/Preferences.h"
#include "forms/QueryForm.h"
#include "platform/Application.h"
#include "platform/Instance.h"

#include <string>

int main() {
    const std::int64_t start = NowUs();
    try {
        Application->Initialize();
        Application->SetTitle("Quickshelf");
        // The runs follow one another: each is the launcher of its desktop by the time it is asked.
        if (!ClaimDesktopSession([] {})) {
            Say("startup_launcher: another launcher runs on this desktop\n");
            return 1;
        }
        Application->CreateForm(MainForm1);
        Application->CreateForm(PreferencesForm);
        Application->CreateForm(QueryForm1);
        // The settings file was read.
        Say("tabs=" + std::to_string(MainForm1->PageTabs->Tabs().Count()) + "\n");
        WatchFirstFrame(start, [] { Application->Terminate(); });
        Application->Run();  // shows the main form, as the launcher does
    } catch (const std::exception& error) {
        Say(std::string("startup_launcher: ") + error.what() + "\n");
        return 1;
    }
    return 0;
}
