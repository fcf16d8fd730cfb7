#include "tests/forms/LauncherTest.h"
#include "tests/forms/Opening.h"

#include "model/SettingsFile.h"

namespace {

using seam::Step;

// Commands on the first button, slid out, bound to a file, red.
class ButtonCommands : public LauncherTest {
protected:
    ButtonCommands() {
        StartShown();
        form->SlideOut();
        ButtonData& record = Record();
        record.description = "notes";
        record.file = InTestFolder({"notes.txt"});
        WriteBytes(record.file, "notes");
        record.color = clRed;
        form->ShowPage();
    }

    ButtonData& Record() { return form->pages.at("Main")->slots[0]; }

    // A right-click on the button, then the user's steps, the menu item first. The settings file is gone
    // before, so afterwards it is there only if the command saved.
    void Command(TPanel* button, const std::string& item, std::vector<Step> then = {}) {
        std::filesystem::remove(SettingsFile());
        then.insert(then.begin(), seam::Choose(item));
        seam::ScriptedUser user(then);
        seam::Click(*button, mbRight, {40, 10});
        EXPECT_TRUE(seam::WaitUntil([&] { return user.Finished(); }));
        seam::LetEventsRun(20);
    }
    void Command(const std::string& item, std::vector<Step> then = {}) {
        Command(form->ExecBtn1, item, std::move(then));
    }

    // The first button as the settings file holds it; fails the test when the file was not written.
    ButtonData Saved() {
        const SettingsRead read = DecodeSettings(ReadBytes(SettingsFile()));
        EXPECT_TRUE(read.whole);
        EXPECT_FALSE(read.pages.empty());
        return read.pages.empty() ? ButtonData{} : read.pages[0].page->slots[0];
    }
    bool SavedAnything() const { return std::filesystem::exists(SettingsFile()); }

    void ExpectShown(const std::string& caption) {
        EXPECT_EQ(form->ExecBtn1->Caption(), caption);
        EXPECT_EQ(Record().description, caption);
    }
};

TEST_F(ButtonCommands, EditDescriptionAlwaysSaves) {
    struct Case {
        const char* name;
        std::string typed;
        seam::Key last;
        std::string shown;
    };
    const Case cases[] = {
        {"cancelled", "xyz", seam::Key::Escape, "notes"},
        {"unchanged", "", seam::Key::Enter, "notes"},
        {"changed", " and more", seam::Key::Enter, "notes and more"},
        {"emptied", std::string(14, '\b'), seam::Key::Enter, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Command("Edit Description...", {seam::Enter(c.typed, c.last)});
        ExpectShown(c.shown);
        EXPECT_EQ(Saved().description, c.shown);
    }
    // Without a description the button still opens its file.
    form->SlideOut();
    seam::Click(*form->ExecBtn1, mbLeft, {20, 20});
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], OpenRequest(Record().file));
}

TEST_F(ButtonCommands, ChooseFileSavesOnlyWhenAFileIsChosen) {
    const std::string chosen = InTestFolder({"Reports", "annual report.pdf"});
    WriteBytes(chosen, "%PDF");
    bool keptOnTop = true;
    const auto pick = [&](bool confirm) {
        return seam::InTurn({seam::Meanwhile([&] { keptOnTop = form->keepOnTop; }), seam::ChooseFile(chosen, confirm)});
    };

    Command("Choose File...", {pick(false)});
    ExpectShown("notes");
    EXPECT_FALSE(SavedAnything());
    EXPECT_FALSE(keptOnTop);
    EXPECT_TRUE(form->keepOnTop);

    Command("Choose File...", {pick(true)});
    ExpectShown("annual report");
    EXPECT_EQ(Record().file, chosen);
    EXPECT_EQ(Saved().file, chosen);
    EXPECT_TRUE(form->keepOnTop);
}

TEST_F(ButtonCommands, ChooseButtonColorSavesOnlyWhenAColourIsChosen) {
    Command("Choose Button Color...", {seam::ChooseColor(clGreen, false)});
    EXPECT_EQ(form->ExecBtn1->Color(), clRed);
    EXPECT_FALSE(SavedAnything());

    Command("Choose Button Color...", {seam::ChooseColor(clGreen, true)});
    EXPECT_EQ(form->ExecBtn1->Color(), clGreen);
    EXPECT_EQ(Record().color, clGreen);
    EXPECT_EQ(Saved().color, clGreen);
    EXPECT_TRUE(form->keepOnTop);
}

TEST_F(ButtonCommands, ChosenFontsBelongToTheirButtonsUntilTheProgramEnds) {
    const auto fontOf = [](int pixels, TColor colour, bool confirm) {
        return seam::ChooseFont(
            [pixels, colour](TFont& font) {
                font.Height = -pixels;
                font.Style |= fsStrikeOut;
                font.Color = colour;
            },
            confirm);
    };

    Command("Choose Font...", {fontOf(30, clRed, false)});
    EXPECT_EQ(form->ExecBtn1->Font(), *form->defaultFont);
    EXPECT_FALSE(Record().font.has_value());
    EXPECT_FALSE(SavedAnything());

    Command(form->ExecBtn1, "Choose Font...", {fontOf(20, clRed, true)});
    EXPECT_TRUE(SavedAnything());
    Command(form->ExecBtn2, "Choose Font...", {fontOf(24, clGreen, true)});
    const TFont first = form->ExecBtn1->Font();
    EXPECT_EQ(first.Height, -20);
    EXPECT_EQ(first.Style, fsUnderline | fsStrikeOut);  // the underline came with the preset
    EXPECT_EQ(first.Color, clRed);
    EXPECT_EQ(form->ExecBtn2->Font().Height, -24);
    EXPECT_EQ(form->ExecBtn2->Font().Color, clGreen);

    // A tab switch and back shows each button with its own font.
    form->PageTabs->SetTabIndex(1);
    form->PageTabsChange(form->PageTabs);
    EXPECT_EQ(form->ExecBtn1->Font(), *form->defaultFont);
    form->PageTabs->SetTabIndex(0);
    form->PageTabsChange(form->PageTabs);
    EXPECT_EQ(form->ExecBtn1->Font(), first);
    EXPECT_EQ(form->ExecBtn2->Font().Height, -24);

    StartShown();  // a restart: fonts are not kept, the colour is
    EXPECT_EQ(form->ExecBtn1->Font(), *form->defaultFont);
    EXPECT_EQ(form->ExecBtn1->Color(), clRed);
}

TEST_F(ButtonCommands, EditCommandChangesWhatOpensNotWhatShows) {
    Command("Edit Command...", {seam::Enter("ignored", seam::Key::Escape)});
    EXPECT_EQ(Record().file, InTestFolder({"notes.txt"}));
    EXPECT_EQ(Saved().file, InTestFolder({"notes.txt"}));  // saved even so

    Command("Edit Command...", {seam::Enter(std::string(200, '\b') + "https://example.org")});
    EXPECT_EQ(Record().file, "https://example.org");
    EXPECT_EQ(Saved().file, "https://example.org");
    ExpectShown("notes");

    Command("Edit Command...", {seam::Enter(std::string(30, '\b'))});
    EXPECT_EQ(Saved().file, "");
    seam::Click(*form->ExecBtn1, mbLeft, {20, 20});
    EXPECT_TRUE(started.empty());  // bound to nothing now
    EXPECT_TRUE(form->slidOut);
}

TEST_F(ButtonCommands, ClearEmptiesTheButtonButKeepsItsLook) {
    Command("Choose Font...", {seam::ChooseFont(nullptr)});
    const TFont font = form->ExecBtn1->Font();

    Command("Clear!");

    ExpectShown("");
    EXPECT_EQ(Record().file, "");
    EXPECT_EQ(form->ExecBtn1->Color(), clRed);
    EXPECT_EQ(form->ExecBtn1->Font(), font);
    EXPECT_TRUE(Record().font.has_value());
    EXPECT_EQ(form->HintBox->Lines().size(), 1u);
    EXPECT_NE(form->HintBox->Text().find("Quickshelf"), std::string::npos);
    const ButtonData saved = Saved();
    EXPECT_EQ(saved.file, "");
    EXPECT_EQ(saved.color, clRed);
}

// Names made elsewhere (Latin-1 from a Windows-made file, an old disk) are not text of this system's encoding:
// an entry that the user ends with Enter without a change hands them back byte for byte.
// Texts of an earlier Windows build's file (Windows-1252), left as they are by commands that change nothing:
// on Linux their bytes are kept, as they may name a file of an old disk; on Windows they are read in the ANSI code
// page (1252 where the tests run) and held, and so saved, as UTF-8.
class UnchangedEntries : public LauncherTest {
protected:
    UnchangedEntries() {
        WriteBytes(SettingsFile(), FileOf("M\xFCll", "caf\xE9"));
        StartShown();
        form->SlideOut();
    }

    std::string FileOf(const std::string& tab, const std::string& name) const {
        ButtonPage page;
        page.slots[0].description = name;
        page.slots[0].file = InTestFolder({name + ".txt"});
        return EncodeSettings({{tab, page}});
    }

    void Command(const TWinControl& onto, TPoint at, const std::string& item, const std::string& typed) {
        seam::ScriptedUser user({seam::Choose(item), seam::Enter(typed)});
        seam::Click(onto, mbRight, at);
        EXPECT_TRUE(seam::WaitUntil([&] { return user.Finished(); })) << item;
        seam::LetEventsRun(20);
    }

#ifdef _WIN32
    const std::string tab = "M\xC3\xBCll";
    const std::string held = FileOf(tab, "caf\xC3\xA9");
#else
    const std::string tab = "M\xFCll";
    const std::string held = FileOf(tab, "caf\xE9");
#endif
};

TEST_F(UnchangedEntries, KeepTheTextsAsHeld) {
    for (const char* item : {"Edit Description...", "Edit Command..."}) {
        Command(*form->ExecBtn1, {40, 10}, item, "");
        EXPECT_EQ(ReadBytes(SettingsFile()), held) << item;
    }
    Command(*form->PageTabs, {250, 10}, "Rename Tab..", "");
    EXPECT_EQ(ReadBytes(SettingsFile()), held) << "Rename Tab..";
    EXPECT_EQ(TabNames(), std::vector<std::string>{tab});
}

}  // namespace
