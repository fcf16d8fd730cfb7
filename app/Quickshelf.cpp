// Quickshelf: a launcher that waits in the bottom-right corner of the screen.

#include "forms/MainForm.h"
#include "forms/Preferences.h"
#include "forms/QueryForm.h"
#include "platform/Application.h"
#include "platform/Instance.h"

int main() {
    try {
        Application->Initialize();
        Application->SetTitle("Quickshelf");
        // One launcher a desktop: a later start brings the running one out, which is how a desktop shortcut
        // summons it, and ends.
        if (!ClaimDesktopSession([] {
                if (MainForm1)
                    MainForm1->Summon();
            }))
            return 0;
        Application->CreateForm(MainForm1);
        Application->CreateForm(PreferencesForm);
        Application->CreateForm(QueryForm1);
        Application->Run();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    }
    return 0;
}
