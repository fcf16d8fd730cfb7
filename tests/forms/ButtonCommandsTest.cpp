#include "tests/forms/LauncherTest.h"
#include "tests/support/ScriptedUser.h"

#include "model/SettingsFile.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>

namespace {

// Commands on the first button, slid out, bound to a file, red.
class ButtonCommands : public LauncherTest {
protected:
    ButtonCommands() {
        StartShown();
        form->SlideOut();
        ButtonData& record = Record();
        record.description = "notes";
        record.file = config.Path() + "/notes.txt";
        WriteBytes(record.file, "notes");
        record.color = clRed;
        form->ShowPage();
    }

    ButtonData& Record() { return form->pages.at("Main")->slots[0]; }

    // A right-click on the button, then the user's steps, the menu item first. The settings file is gone
    // before, so afterwards it is there only if the command saved.
    void Command(TPanel* button, const std::string& item, std::vector<ScriptedUser::Step> then = {}) {
        std::filesystem::remove(SettingsFile());
        then.insert(then.begin(), ScriptedUser::Choose(item));
        ScriptedUser user(then);
        QTest::mouseClick(W(button), Qt::RightButton, {}, QPoint(40, 10));
        EXPECT_TRUE(QTest::qWaitFor([&] { return user.Finished(); }, 20000));
        QTest::qWait(20);
    }
    void Command(const std::string& item, std::vector<ScriptedUser::Step> then = {}) {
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
        Qt::Key last;
        std::string shown;
    };
    const Case cases[] = {
        {"cancelled", "xyz", Qt::Key_Escape, "notes"},
        {"unchanged", "", Qt::Key_Return, "notes"},
        {"changed", " and more", Qt::Key_Return, "notes and more"},
        {"emptied", std::string(14, '\b'), Qt::Key_Return, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Command("Edit Description...", {ScriptedUser::Type(c.typed, c.last)});
        ExpectShown(c.shown);
        EXPECT_EQ(Saved().description, c.shown);
    }
    // Without a description the button still opens its file.
    form->SlideOut();
    QTest::mouseClick(W(form->ExecBtn1), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments, std::vector<std::string>{Record().file});
}

TEST_F(ButtonCommands, ChooseFileSavesOnlyWhenAFileIsChosen) {
    const std::string chosen = config.Path() + "/Reports/annual report.pdf";
    WriteBytes(chosen, "%PDF");
    bool keptOnTop = true;
    const auto pick = [&](QFileDialog* dialog) {
        keptOnTop = form->keepOnTop;
        dialog->selectFile(QString::fromStdString(chosen));
    };

    Command("Choose File...", {ScriptedUser::InDialog<QFileDialog>(pick, false)});
    ExpectShown("notes");
    EXPECT_FALSE(SavedAnything());
    EXPECT_FALSE(keptOnTop);
    EXPECT_TRUE(form->keepOnTop);

    Command("Choose File...", {ScriptedUser::InDialog<QFileDialog>(pick, true)});
    ExpectShown("annual report");
    EXPECT_EQ(Record().file, chosen);
    EXPECT_EQ(Saved().file, chosen);
    EXPECT_TRUE(form->keepOnTop);
}

TEST_F(ButtonCommands, ChooseButtonColorSavesOnlyWhenAColourIsChosen) {
    const auto green = [](QColorDialog* dialog) { dialog->setCurrentColor(QColor(0, 128, 0)); };

    Command("Choose Button Color...", {ScriptedUser::InDialog<QColorDialog>(green, false)});
    EXPECT_EQ(form->ExecBtn1->Color(), clRed);
    EXPECT_FALSE(SavedAnything());

    Command("Choose Button Color...", {ScriptedUser::InDialog<QColorDialog>(green, true)});
    EXPECT_EQ(form->ExecBtn1->Color(), clGreen);
    EXPECT_EQ(Record().color, clGreen);
    EXPECT_EQ(Saved().color, clGreen);
    EXPECT_TRUE(form->keepOnTop);
}

TEST_F(ButtonCommands, ChosenFontsBelongToTheirButtonsUntilTheProgramEnds) {
    const auto fontOf = [](int pixels, const char* colour) {
        return [pixels, colour](QFontDialog* dialog) {
            QFont font = dialog->currentFont();
            font.setPixelSize(pixels);
            font.setStrikeOut(true);
            dialog->setCurrentFont(font);
            auto* colours = dialog->findChild<QComboBox*>("colour");
            colours->setCurrentIndex(colours->findText(colour));
        };
    };

    Command("Choose Font...", {ScriptedUser::InDialog<QFontDialog>(fontOf(30, "Red"), false)});
    EXPECT_EQ(form->ExecBtn1->Font(), *form->defaultFont);
    EXPECT_FALSE(Record().font.has_value());
    EXPECT_FALSE(SavedAnything());

    Command(form->ExecBtn1, "Choose Font...", {ScriptedUser::InDialog<QFontDialog>(fontOf(20, "Red"), true)});
    EXPECT_TRUE(SavedAnything());
    Command(form->ExecBtn2, "Choose Font...", {ScriptedUser::InDialog<QFontDialog>(fontOf(24, "Green"), true)});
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
    Command("Edit Command...", {ScriptedUser::Type("ignored", Qt::Key_Escape)});
    EXPECT_EQ(Record().file, config.Path() + "/notes.txt");
    EXPECT_EQ(Saved().file, config.Path() + "/notes.txt");  // saved even so

    Command("Edit Command...", {ScriptedUser::Type(std::string(200, '\b') + "https://example.org")});
    EXPECT_EQ(Record().file, "https://example.org");
    EXPECT_EQ(Saved().file, "https://example.org");
    ExpectShown("notes");

    Command("Edit Command...", {ScriptedUser::Type(std::string(30, '\b'))});
    EXPECT_EQ(Saved().file, "");
    QTest::mouseClick(W(form->ExecBtn1), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(started.empty());  // bound to nothing now
    EXPECT_TRUE(form->slidOut);
}

TEST_F(ButtonCommands, ClearEmptiesTheButtonButKeepsItsLook) {
    Command("Choose Font...", {ScriptedUser::InDialog<QFontDialog>(nullptr, true)});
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

// Names made elsewhere (Latin-1 from a Windows-made file, an old disk) are not UTF-8: an entry that the user
// ends with Enter without a change hands them back byte for byte; a text the user edited is stored as typed.
TEST_F(LauncherTest, AnUnchangedEntryKeepsBytesThatAreNotUtf8) {
    const std::string tab = "M\xFCll", file = config.Path() + "/caf\xE9.txt";
    ButtonPage page;
    page.slots[0].description = "caf\xE9";
    page.slots[0].file = file;
    const std::string bytes = EncodeSettings({{tab, page}});
    WriteBytes(SettingsFile(), bytes);
    StartShown();
    form->SlideOut();
    const auto command = [&](QWidget* onto, QPoint at, const std::string& item, const std::string& typed) {
        ScriptedUser user({ScriptedUser::Choose(item), ScriptedUser::Type(typed)});
        QTest::mouseClick(onto, Qt::RightButton, {}, at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return user.Finished(); }, 20000)) << item;
        QTest::qWait(20);
    };
    for (const char* item : {"Edit Description...", "Edit Command..."}) {
        command(W(form->ExecBtn1), {40, 10}, item, "");
        EXPECT_EQ(ReadBytes(SettingsFile()), bytes) << item;
    }
    command(W(form->PageTabs), {250, 10}, "Rename Tab..", "");
    EXPECT_EQ(ReadBytes(SettingsFile()), bytes) << "Rename Tab..";
    EXPECT_EQ(TabNames(), std::vector<std::string>{tab});

    command(W(form->ExecBtn1), {40, 10}, "Edit Command...", "x");
    EXPECT_EQ(form->pages.at(tab)->slots[0].file, config.Path() + "/caf\uFFFD.txtx");
}

}  // namespace
