// The settings file: read at start, rewritten whole after each change, and followed when another program (a
// sync tool, a restored backup, the launcher on another display) changes it meanwhile.

#include "forms/MainForm.h"

#include "model/SettingsFile.h"
#include "platform/FileStore.h"
#include "platform/SysUtils.h"
#include "platform/WinApi.h"

#include <algorithm>

namespace {

// The texts of a file as the forms hold them: an earlier Windows build's, in its ANSI code page, are made UTF-8
// where the system does so. Two names that thus become one are one page: the later entry replaces the earlier.
void HoldTexts(std::vector<ReadPage>& read) {
    std::vector<ReadPage> held;
    for (ReadPage& page : read) {
        page.name = StoredText(page.name);
        for (ButtonData& record : page.page->slots) {
            record.description = StoredText(record.description);
            record.file = StoredText(record.file);
        }
        const auto same =
            std::find_if(held.begin(), held.end(), [&](const ReadPage& p) { return p.name == page.name; });
        if (same == held.end())
            held.push_back(std::move(page));
        else
            same->page = std::move(page.page);
    }
    read = std::move(held);
}

}  // namespace

void TMainForm1::LoadSettings(const AnsiString& path) {
    const std::string file = HostPath(path);
    RemoveLeftoverTemporaryFiles(file);
    std::string readFrom = file;
    FileRead read = ReadWholeFile(file);
    knownExists_ = read.exists;
    knownBytes_ = read.bytes;
    // A user of an earlier build: its file is read from where that build kept it, and stays there untouched;
    // the first save writes the file at its place.
    if (const std::string earlier = EarlierHostPath(path); !read.exists && !earlier.empty()) {
        read = ReadWholeFile(earlier);
        readFrom = earlier;
    }
    SettingsRead settings = DecodeSettings(read.bytes);
    HoldTexts(settings.pages);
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
    SettingsWatch->SetPath(file);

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
    SaveChange(path, [](AnsiString&) { return true; });
}

void TMainForm1::SaveChange(const AnsiString& path, const SettingsChange& change) {
    const std::string file = HostPath(path);
    AnsiString refusal, failure, warning;
    {
        const FileLock lock(file);
        bool made = false;
        // Another program may write between the read and the rename: then its file is taken in and the change
        // made on it again, a few times at most.
        for (int attempt = 0; attempt < 5; ++attempt) {
            const FileRead before = ReadWholeFile(file);
            const bool changed = before.exists != knownExists_ || before.bytes != knownBytes_;
            if (TakeInSettings(before)) {
                made = false;
            } else if (changed && before.exists) {
                // Changed, but not whole (or not readable): kept aside, never taken, never lost.
                keepDamagedFile_ = true;
                warning = "The settings file \"" + file +
                          "\" was changed by another program, but it could not be read whole. It is kept as \"" + file +
                          ".damaged\", and the launcher saved what it shows.";
            }
            if (!made) {
                if (!change(refusal))
                    break;
                made = true;
            }

            std::vector<PageRef> order;
            const TTabStrings& tabs = PageTabs->Tabs();
            for (int i = 0; i < tabs.Count(); ++i) {
                const auto page = pages.find(tabs.Strings(i));
                order.push_back({page->first, *page->second});
            }
            const std::string bytes = EncodeSettings(order);
            failure.clear();
            if (keepDamagedFile_) {
                failure = KeepCopy(file, file + ".damaged");
                keepDamagedFile_ = !failure.empty();
            }
            if (failure.empty())
                failure = ReplaceFileContents(file, bytes, [&] {
                    const FileRead now = ReadWholeFile(file);
                    return now.exists == before.exists && now.bytes == before.bytes;
                });
            if (failure.empty()) {
                knownExists_ = true;
                knownBytes_ = bytes;
                unsavedTabs_.clear();
                outsideChangeWaiting_ = false;
            }
            if (failure != kChangedMeanwhile)
                break;
        }
    }
    // Told once the file is free again: another launcher need not wait for the user to read a box.
    if (!refusal.empty())
        Application->MessageBox(refusal, "Quickshelf", MB_OK | MB_ICONEXCLAMATION);
    if (!failure.empty())
        Application->MessageBox("Quickshelf could not save its settings to \"" + file + "\": " + failure +
                                    ".\n\nThe change stays in the launcher until it ends, but it is not saved.",
                                "Quickshelf", MB_OK | MB_ICONERROR);
    else if (!warning.empty())
        Application->MessageBox(warning, "Quickshelf", MB_OK | MB_ICONWARNING);
}

bool TMainForm1::TakeInSettings(const FileRead& file) {
    if (!file.exists || !file.error.empty() || (knownExists_ && file.bytes == knownBytes_))
        return false;
    SettingsRead settings = DecodeSettings(file.bytes);
    if (!settings.whole || settings.pages.empty())
        return false;
    HoldTexts(settings.pages);
    ShowSettings(settings.pages);
    knownExists_ = true;
    knownBytes_ = file.bytes;
    keepDamagedFile_ = false;  // the damaged file is gone: nothing left to keep
    outsideChangeWaiting_ = false;
    return true;
}

void TMainForm1::ShowSettings(std::vector<ReadPage>& read) {
    const AnsiString shown = CurrentTab();
    std::map<AnsiString, std::unique_ptr<ButtonPage>> old = std::move(pages);
    pages.clear();
    std::vector<AnsiString> names;
    for (ReadPage& page : read) {
        // A chosen font is the user's for this run: it stays with its button, as the file never holds one.
        if (const auto before = old.find(page.name); before != old.end())
            for (int slot = 0; slot < ButtonPage::kSlotCount; ++slot)
                page.page->slots[slot].font = before->second->slots[slot].font;
        pages[page.name] = std::move(page.page);
        names.push_back(page.name);
    }
    for (const AnsiString& name : unsavedTabs_)
        if (!pages.count(name) && old.count(name)) {
            pages[name] = std::move(old.at(name));
            names.push_back(name);
        }

    // The row changed in place: most names stay where they were.
    TTabStrings& tabs = PageTabs->Tabs();
    const int common = std::min(tabs.Count(), static_cast<int>(names.size()));
    for (int i = 0; i < common; ++i)
        if (tabs.Strings(i) != names[i])
            tabs.SetStrings(i, names[i]);
    while (tabs.Count() > static_cast<int>(names.size()))
        tabs.Delete(tabs.Count() - 1);
    for (int i = tabs.Count(); i < static_cast<int>(names.size()); ++i)
        tabs.Add(names[i]);

    const auto at = std::find(names.begin(), names.end(), shown);
    const int index = at == names.end() ? 0 : static_cast<int>(at - names.begin());
    PageTabs->SetTabIndex(index);
    currentPage = pages.at(names[index]).get();
    ShowPage();
}

void TMainForm1::SettingsWatchChange(TObject*) {
    if (UserBusy()) {
        outsideChangeWaiting_ = true;  // the tick takes it in once the user is done
        return;
    }
    TakeInSettings(ReadWholeFile(SettingsWatch->Path()));
}

bool TMainForm1::UserBusy() const { return !keepOnTop || Application->ModalCount() > 0; }

AnsiString TMainForm1::CurrentTab() const { return PageTabs->Tabs().Strings(PageTabs->TabIndex()); }

ButtonPage* TMainForm1::PageNamed(const AnsiString& name) const {
    const auto page = pages.find(name);
    return page == pages.end() ? nullptr : page->second.get();
}
