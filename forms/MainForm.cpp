#include "forms/MainForm.h"

#include "forms/ButtonFonts.h"
#include "model/SettingsFile.h"
#include "platform/FileStore.h"
#include "platform/Screen.h"
#include "platform/WinApi.h"

TMainForm1* MainForm1 = nullptr;

namespace {

static_assert(ButtonData::kDefaultColor == clBtnFace, "a new button has the button face colour");

}  // namespace

TMainForm1::TMainForm1(TComponent* Owner) : TForm(Owner) {
    CreateDesign();
    DragAcceptFiles(Handle(), true);
    SetTop(Screen->Height() - 9);
    SetLeft(Screen->Width() - 9);
    menuButton = nullptr;
    slidOut = false;
    keepOnTop = true;
    buttons = {ExecBtn1, ExecBtn2, ExecBtn3, ExecBtn4, ExecBtn5, ExecBtn6, ExecBtn7, ExecBtn8, ExecBtn9, ExecBtn10};
    for (int slot = 0; slot < ButtonPage::kSlotCount; ++slot)
        buttonSlots[buttons[slot]] = slot;
    defaultFont = &ExitBtn->Font();
    queryForm = new TQueryForm1(this);
    LoadSettings(kSettingsPath);
    // Off the taskbar: the launcher lives in its corner, not among the running programs.
    ShowWindow(Application->Handle(), SW_HIDE);
}

TMainForm1::~TMainForm1() {
    buttonSlots.clear();
    buttons.clear();
    pages.clear();
}

void TMainForm1::AddPage(const AnsiString& name) {
    if (pages.count(name))
        return;
    pages[name] = std::make_unique<ButtonPage>();
    PageTabs->Tabs().Add(name);
}

void TMainForm1::RemovePage(const AnsiString& name) {
    TTabStrings& tabs = PageTabs->Tabs();
    for (int i = 0; i < tabs.Count(); ++i) {
        if (tabs.Strings(i) == name) {
            tabs.Delete(i);
            break;
        }
    }
    pages.erase(name);
    PageTabs->SetTabIndex(0);
    currentPage = pages.at(tabs.Strings(0)).get();
}

void TMainForm1::ShowPage() {
    for (int slot = 0; slot < ButtonPage::kSlotCount; ++slot) {
        const ButtonData& record = currentPage->slots[slot];
        TPanel* button = buttons[slot];
        button->SetCaption(record.description);
        button->SetColor(record.color);
        button->SetFont(record.font ? FontOf(*record.font) : *defaultFont);
    }
}

void TMainForm1::LoadSettings(const AnsiString& path) {
    const std::string file = HostPath(path);
    RemoveLeftoverTemporaryFiles(file);
    std::string readFrom = file;
    FileRead read = ReadWholeFile(file);
    // A user of an earlier build: its file is read from where that build kept it, and stays there untouched;
    // the first save writes the file at its place.
    if (const std::string earlier = EarlierHostPath(path); !read.exists && !earlier.empty()) {
        read = ReadWholeFile(earlier);
        readFrom = earlier;
    }
    SettingsRead settings = DecodeSettings(read.bytes);
    if (!read.error.empty()) {
        settings.whole = false;
        settings.problem = read.error;
    }

    if (settings.pages.empty()) {
        AddPage("Main");
        AddPage("Documents");
        currentPage = pages.at("Main").get();
    } else {
        for (ReadPage& page : settings.pages) {
            pages[page.name] = std::move(page.page);
            PageTabs->Tabs().Add(page.name);
        }
        currentPage = pages.at(PageTabs->Tabs().Strings(0)).get();
        ShowPage();
    }

    if (read.exists && !settings.whole) {
        // An earlier build's file is never changed: there is nothing to keep aside.
        keepDamagedFile_ = readFrom == file;
        const std::string kept = keepDamagedFile_
                                     ? "Before it saves a change, it keeps the old file as \"" + file + ".damaged\"."
                                     : "That file stays as it is; changes are saved to \"" + file + "\".";
        Application->MessageBox("The settings file \"" + readFrom + "\" could not be read whole: " + settings.problem +
                                    ".\n\nThe launcher starts with what could be read. " + kept,
                                "Quickshelf", MB_OK | MB_ICONWARNING);
    }
}

void TMainForm1::SaveSettings(const AnsiString& path) {
    const std::string file = HostPath(path);
    std::vector<PageRef> order;
    const TTabStrings& tabs = PageTabs->Tabs();
    for (int i = 0; i < tabs.Count(); ++i) {
        const auto page = pages.find(tabs.Strings(i));
        order.push_back({page->first, *page->second});
    }

    std::string reason;
    if (keepDamagedFile_) {
        reason = KeepCopy(file, file + ".damaged");
        keepDamagedFile_ = !reason.empty();
    }
    if (reason.empty())
        reason = ReplaceFileContents(file, EncodeSettings(order));
    if (!reason.empty())
        Application->MessageBox("Quickshelf could not save its settings to \"" + file + "\": " + reason +
                                    ".\n\nThe change stays in the launcher until it ends, but it is not saved.",
                                "Quickshelf", MB_OK | MB_ICONERROR);
}
