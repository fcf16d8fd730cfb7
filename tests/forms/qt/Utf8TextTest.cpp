// Texts on Linux are UTF-8: a name is never cut inside a character, and bytes that are not UTF-8 are shown as
// Windows-1252 (an earlier Windows build's file), and stored as shown once the user has edited the text.

#include "tests/forms/LauncherTest.h"

namespace {

TEST(DescriptionFromPath, ACutNeverSplitsACharacter) {
    // 39 letters, then a two-byte letter that the cut at 40 bytes would split.
    const std::string split = std::string(39, 'b') + "\xC3\xA9" + "tail";
    EXPECT_EQ(TMainForm1::DescriptionFromPath("/data/" + split), std::string(39, 'b'));
    // Where the letter ends at the 40th byte it stays.
    const std::string whole = std::string(38, 'b') + "\xC3\xA9" + "tail";
    EXPECT_EQ(TMainForm1::DescriptionFromPath("/data/" + whole), std::string(38, 'b') + "\xC3\xA9");
}

TEST_F(LauncherTest, AnEditedEntryStoresTheTextAsShown) {
    ButtonPage page;
    page.slots[0].file = config.Path() + "/caf\xE9.txt";
    WriteBytes(SettingsFile(), EncodeSettings({{"Main", page}}));
    StartShown();
    form->SlideOut();
    seam::ScriptedUser user({seam::Choose("Edit Command..."), seam::Enter("x")});

    seam::Click(*form->ExecBtn1, mbRight, {40, 10});

    EXPECT_TRUE(seam::WaitUntil([&] { return user.Finished(); }));
    seam::LetEventsRun(20);
    EXPECT_EQ(form->pages.at("Main")->slots[0].file, config.Path() + "/caf\u00E9.txtx");
}

}  // namespace
