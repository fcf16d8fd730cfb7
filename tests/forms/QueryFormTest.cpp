#include "forms/QueryForm.h"
#include "tests/support/Seam.h"

#include <gtest/gtest.h>

namespace {

using seam::Key;

struct QueryPopup : ::testing::Test {
    seam::ModalWatchdog watchdog;
    TQueryForm1 popup{nullptr};
};

TEST_F(QueryPopup, OnlyEnterAccepts) {
    struct Case {
        const char* name;
        std::string typed;
        Key last;
        bool accepted;
        std::string text;
    };
    // The entry keeps its text from one question to the next.
    const Case cases[] = {
        {"Enter on the empty entry", "", Key::Enter, true, ""},
        {"Escape after typing", "draft", Key::Escape, false, "draft"},
        {"typing goes on from the kept text", " two", Key::NumpadEnter, true, "draft two"},
        {"Escape on an unchanged entry", "", Key::Escape, false, "draft two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seam::ScriptedUser user({seam::Enter(c.typed, c.last)});
        EXPECT_EQ(popup.Ask(), c.accepted);
        EXPECT_TRUE(user.Finished());
        EXPECT_EQ(popup.QueryEntry->Text(), c.text);
        EXPECT_FALSE(popup.Showing());
    }
}

TEST_F(QueryPopup, OtherCharactersNeverEndItAndAnotherEndIsNoAcceptance) {
    popup.QueryEntry->SetText("preset");
    // Backspace is a character too; here the popup only ends when the window system closes it.
    bool stillUp = false;
    seam::ScriptedUser user({seam::InTurn(
        {seam::PressKey(Key::End), seam::PressKey(Key::Backspace), seam::Type("T"),
         seam::Meanwhile([&] { stillUp = popup.Showing() && popup.ModalResult() == mrNone; }), seam::CloseWindow()})});
    EXPECT_FALSE(popup.Ask());
    EXPECT_TRUE(user.Finished());
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(popup.QueryEntry->Text(), "preseT");  // the keys edited the preset
}

}  // namespace
