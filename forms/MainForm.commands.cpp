// The commands of the two right-click menus: tabs (new, rename, remove) and buttons (description, file,
// colour, font, command, clear).
//
// Each command asks first and changes afterwards, on the settings as they are then: another program may have
// changed the file while the user typed or chose. What it changes it finds again by the tab's name and the
// button's slot.

#include "forms/MainForm.h"

#include "forms/ButtonFonts.h"
#include "platform/Screen.h"
#include "platform/WinApi.h"

#include <algorithm>

namespace {

AnsiString Gone(const AnsiString& tab) {
    return "The tab \"" + tab +
           "\" is no longer there: another program changed the settings meanwhile. Nothing was changed.";
}

}  // namespace

void TMainForm1::PlaceQueryForm() {
    TPoint at;
    if (keyedMenuAt_)
        at = *keyedMenuAt_;  // the keyboard's menu: the pointer may be anywhere
    else if (!GetCursorPos(&at))
        at = {Left(), Top()};
    // Whole on the screen that holds the pointer, as the desktop's own menus are.
    const TRect screen = Screen->MonitorRectAt(at);
    at.x = std::max(screen.Left, std::min(at.x, screen.Right - queryForm->Width()));
    at.y = std::max(screen.Top, std::min(at.y, screen.Bottom - queryForm->Height()));
    queryForm->SetTop(at.y);
    queryForm->SetLeft(at.x);
}

ButtonData& TMainForm1::MenuRecord() { return currentPage->slots[buttonSlots.at(menuButton)]; }

bool TMainForm1::ChangeButton(const AnsiString& tab, int slot, AnsiString& why,
                              const std::function<void(ButtonData&)>& change) {
    ButtonPage* page = PageNamed(tab);
    if (!page) {
        why = Gone(tab);
        return false;
    }
    change(page->slots[slot]);
    if (page == currentPage)
        ShowButton(slot);
    return true;
}

// ---- tabs

void TMainForm1::PageTabsMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != mbRight)
        return;
    keepOnTop = false;
    keyedMenuAt_.reset();
    const TPoint at = PageTabs->ClientToScreen({X, Y});
    TabsPopup->Popup(at.x, at.y);
    keepOnTop = true;
}

void TMainForm1::NewTab1Click(TObject*) {
    PlaceQueryForm();
    queryForm->NameFor(NewTab1->Caption(), "Tab name");
    if (!queryForm->Ask())
        return;
    // Not saved: a new tab reaches the file with the next change that saves.
    const AnsiString name = queryForm->QueryEntry->Text();
    if (pages.count(name))
        return;
    AddPage(name);
    unsavedTabs_.push_back(name);
}

void TMainForm1::RenameTab1Click(TObject*) {
    PlaceQueryForm();
    queryForm->NameFor(RenameTab1->Caption(), "Tab name");
    const AnsiString old = CurrentTab();
    queryForm->QueryEntry->SetText(old);
    const bool accepted = queryForm->Ask();
    const AnsiString name = queryForm->QueryEntry->Text();
    SaveChange(kSettingsPath, [&](AnsiString& why) {
        // A name another tab has is refused, so no two tabs share a page.
        if (!accepted || name == old || pages.count(name))
            return true;  // saved all the same
        if (!pages.count(old)) {
            why = Gone(old);
            return false;
        }
        auto entry = pages.extract(old);
        entry.key() = name;
        pages.insert(std::move(entry));
        TTabStrings& tabs = PageTabs->Tabs();
        for (int i = 0; i < tabs.Count(); ++i)
            if (tabs.Strings(i) == old)
                tabs.SetStrings(i, name);
        return true;
    });
}

void TMainForm1::RemoveTab1Click(TObject*) {
    static const char kLastTab[] = "Can't remove the last tab!";
    if (PageTabs->Tabs().Count() <= 1) {
        Application->MessageBox(kLastTab, "Remove Tab", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const AnsiString name = CurrentTab();
    // Built to any length: a long tab name is shown whole.
    const AnsiString question = "Are you sure you wish to remove the current tab: \"" + name + "\" ?";
    if (Application->MessageBox(question, "Remove Tab", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    SaveChange(kSettingsPath, [&](AnsiString& why) {
        if (!pages.count(name))
            return false;  // another program removed it already
        if (PageTabs->Tabs().Count() <= 1) {
            why = kLastTab;
            return false;
        }
        RemovePage(name);
        ShowPage();
        return true;
    });
}

// ---- buttons

void TMainForm1::EditDescription1Click(TObject*) {
    PlaceQueryForm();
    queryForm->NameFor(EditDescription1->Caption(), "Description");
    const AnsiString tab = CurrentTab();
    const int slot = buttonSlots.at(menuButton);
    const AnsiString before = menuButton->Caption();
    queryForm->QueryEntry->SetText(before);
    const bool accepted = queryForm->Ask();
    const AnsiString text = queryForm->QueryEntry->Text();
    SaveChange(kSettingsPath, [&](AnsiString& why) {
        if (!accepted || text == before)
            return true;  // saved all the same
        return ChangeButton(tab, slot, why, [&](ButtonData& record) { record.description = text; });
    });
}

void TMainForm1::ChooseFile1Click(TObject*) {
    const AnsiString tab = CurrentTab();
    const int slot = buttonSlots.at(menuButton);
    OpenDialog1->FileName = MenuRecord().file;
    keepOnTop = false;
    const bool chosen = OpenDialog1->Execute();
    keepOnTop = true;
    if (!chosen)
        return;
    const AnsiString file = OpenDialog1->FileName;
    SaveChange(kSettingsPath, [&](AnsiString& why) {
        return ChangeButton(tab, slot, why, [&](ButtonData& record) {
            record.file = file;
            record.description = DescriptionFromPath(file);
        });
    });
}

void TMainForm1::ChooseColor1Click(TObject*) {
    const AnsiString tab = CurrentTab();
    const int slot = buttonSlots.at(menuButton);
    ColorDialog1->Color = menuButton->Color();
    keepOnTop = false;
    const bool chosen = ColorDialog1->Execute();
    keepOnTop = true;
    if (!chosen)
        return;
    const TColor color = ColorDialog1->Color;
    SaveChange(kSettingsPath, [&](AnsiString& why) {
        return ChangeButton(tab, slot, why, [&](ButtonData& record) { record.color = color; });
    });
}

void TMainForm1::ChooseFont1Click(TObject*) {
    const AnsiString tab = CurrentTab();
    const int slot = buttonSlots.at(menuButton);
    FontDialog1->Font = menuButton->Font();
    keepOnTop = false;
    const bool chosen = FontDialog1->Execute();
    keepOnTop = true;
    if (!chosen)
        return;
    const ButtonFont font = ButtonFontOf(FontDialog1->Font);  // the record's own copy
    SaveChange(kSettingsPath, [&](AnsiString& why) {
        return ChangeButton(tab, slot, why, [&](ButtonData& record) { record.font = font; });
    });
}

void TMainForm1::EditCommand1Click(TObject*) {
    PlaceQueryForm();
    queryForm->NameFor(EditCommand1->Caption(), "Command");
    const AnsiString tab = CurrentTab();
    const int slot = buttonSlots.at(menuButton);
    queryForm->QueryEntry->SetText(MenuRecord().file);
    const bool accepted = queryForm->Ask();
    const AnsiString file = queryForm->QueryEntry->Text();
    SaveChange(kSettingsPath, [&](AnsiString& why) {
        if (!accepted)
            return true;  // saved all the same
        return ChangeButton(tab, slot, why, [&](ButtonData& record) { record.file = file; });
    });
}

void TMainForm1::Clear1Click(TObject*) {
    const AnsiString tab = CurrentTab();
    const int slot = buttonSlots.at(menuButton);
    HintBox->SetText("Quickshelf: your files and folders, a click away in the corner of the screen.");
    SaveChange(kSettingsPath, [&](AnsiString& why) {
        return ChangeButton(tab, slot, why, [](ButtonData& record) {
            record.description.clear();
            record.file.clear();
        });
    });
}
