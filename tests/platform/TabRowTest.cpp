// The tab row as the forms count on it on both backends: which tab is chosen, which changes are the user's, and
// what a click, an arrow key and thousands of tabs do. How each system draws it and tells a screen reader about it
// is in qt/TabRowTest.cpp and win32/TabRowTest.cpp.

#include "platform/Panel.h"
#include "platform/TabControl.h"
#include "tests/platform/TabRowSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A shown tab row, counting its change events and mouse presses.
struct TabRow : ::testing::Test {
    void SetUp() override {
        if (const char* why = ShownTabRow::CannotShow())
            GTEST_SKIP() << why;
        shown = std::make_unique<ShownTabRow>();
        row = &shown->Row();
        row->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, row);
            changes.push_back(row->TabIndex());
        };
        row->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) {
            presses.push_back({button, row->TabIndex()});
        };
    }

    void Add(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            row->Tabs().Add(name);
    }

    std::unique_ptr<ShownTabRow> shown;
    TTabControl* row = nullptr;
    std::vector<int> changes;
    std::vector<std::pair<TMouseButton, int>> presses;
};

TEST_F(TabRow, ChangesFromCodeRaiseNoChangeEvent) {
    row->Tabs().Add("Main");
    EXPECT_EQ(row->TabIndex(), 0);  // the first tab added is chosen
    Add({"Documents", "A&B"});
    row->SetTabIndex(2);
    row->Tabs().SetStrings(2, "Play");
    row->Tabs().Delete(2);
    row->SetTabIndex(0);

    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(row->Tabs().Count(), 2);
    EXPECT_EQ(row->Tabs().Strings(1), "Documents");
}

TEST_F(TabRow, TheUsersChoiceRaisesChangeThenMouseDown) {
    Add({"Main", "Documents", "Work"});

    shown->Click(mbLeft, 1);
    EXPECT_EQ(changes, std::vector<int>{1});
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], std::make_pair(mbLeft, 1));  // the tab had already changed

    // A right press changes nothing; it is only reported.
    shown->Click(mbRight, 0);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(presses, (std::vector<std::pair<TMouseButton, int>>{{mbLeft, 1}, {mbRight, 1}}));

    // The arrow keys choose the next tab, as the user's choice, and stop at the last.
    shown->Arrow(true);
    shown->Arrow(true);
    shown->Arrow(false);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
}

TEST_F(TabRow, TheTabAfterARemovedChosenOneIsChosen) {
    Add({"A", "B", "C"});
    row->SetTabIndex(1);
    row->Tabs().Delete(1);
    EXPECT_EQ(row->TabIndex(), 1);
    EXPECT_EQ(row->Tabs().Strings(1), "C");
    row->Tabs().Delete(1);
    EXPECT_EQ(row->TabIndex(), 0);
    row->Tabs().Delete(0);
    EXPECT_EQ(row->TabIndex(), -1);
    EXPECT_TRUE(row->TabRect(0).Right == 0 && row->TabRect(0).Bottom == 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(TabRow, TextsAreKeptAsGiven) {
    Add({"A&B", "", "B\xC3\xBC" "cher", "  blanks  "});
    EXPECT_EQ(row->Tabs().Strings(0), "A&B");
    EXPECT_EQ(row->Tabs().Strings(1), "");
    EXPECT_EQ(row->Tabs().Strings(2), "B\xC3\xBC" "cher");
    EXPECT_EQ(row->Tabs().Strings(3), "  blanks  ");
    row->Tabs().SetStrings(3, "renamed");
    EXPECT_EQ(row->Tabs().Strings(3), "renamed");
}

// A row of thousands of tabs: the far end is reached, pressed and changed like a short row's.
TEST_F(TabRow, ARowOfThousandsOfTabs) {
    std::vector<std::string> names;
    for (int i = 0; i < 8000; ++i)
        names.push_back("Tab " + std::to_string(i));
    Add(names);
    row->SetTabIndex(7999);
    const TRect last = row->TabRect(7999);
    EXPECT_GT(last.Left, 0);
    EXPECT_LE(last.Right, 305);
    shown->Click(mbLeft, 7998);
    EXPECT_EQ(changes, std::vector<int>{7998});
    row->Tabs().Delete(4000);
    row->Tabs().SetStrings(7000, "a much longer name than the others");
    EXPECT_EQ(row->Tabs().Count(), 7999);
    EXPECT_EQ(row->Tabs().Strings(4000), "Tab 4001");
    EXPECT_EQ(row->TabIndex(), 7997);
    for (int i : {0, 3999, 6999, 7000, 7996})
        EXPECT_EQ(row->TabRect(i).Right, row->TabRect(i + 1).Left) << "after tab " << i;
}

// The controls that show a row's page and the row forget each other, whichever goes first.
TEST(TabRowPage, TheRowAndItsPageControlsForgetEachOther) {
    auto row = std::make_unique<TTabControl>(nullptr);
    auto first = std::make_unique<TPanel>(nullptr);
    auto second = std::make_unique<TPanel>(nullptr);
    row->SetPageControls({first.get(), second.get()});
    EXPECT_EQ(second->PageOf(), row.get());
    first.reset();
    EXPECT_EQ(row->PageControls(), std::vector<TWinControl*>{second.get()});
    row.reset();
    EXPECT_EQ(second->PageOf(), nullptr);
}

}  // namespace
