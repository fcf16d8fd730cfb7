#include "platform/TabControl.h"
#include "platform/qt/QtSupport.h"
#include "tests/platform/qt/ReferenceTabRow.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace {

// A tab row on a window of its own, counting its change events.
struct TabRowOnQt : ::testing::Test {
    TabRowOnQt() {
        tabs.SetBounds(0, 0, 305, 26);
        tabs.OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, &tabs);
            changes.push_back(tabs.TabIndex());
        };
        QtWidget(tabs)->show();
    }

    TTabControl tabs{nullptr};
    std::vector<int> changes;
};

// An ampersand is shown as itself, not taken for a mnemonic: the tab is as wide as the toolkit's tab bar makes a
// tab for the text "A&&B".
TEST_F(TabRowOnQt, AnAmpersandIsShownAsItself) {
    tabs.Tabs().Add("A&B");
    ReferenceTabRow reference;
    reference.setFont(QtWidget(tabs)->font());
    reference.resize(305, 26);
    reference.addTab("A&&B");
    EXPECT_EQ(tabs.TabRect(0).Right - tabs.TabRect(0).Left, reference.tabRect(0).width());
}

// A screen reader meets the tabs as tabs: each with its name, the chosen one selected, and pressing one chooses it
// as a click does; the two scroll buttons come after them.
TEST_F(TabRowOnQt, AScreenReaderMeetsEachTab) {
    for (const char* text : {"Main", "A&B", "Documents"})
        tabs.Tabs().Add(text);
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(QtWidget(tabs));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::PageTabList);
    ASSERT_EQ(row->childCount(), 5);
    EXPECT_EQ(row->child(3)->text(QAccessible::Name), "Scroll Left");
    EXPECT_EQ(row->child(4)->text(QAccessible::Name), "Scroll Right");

    const char* const names[] = {"Main", "A&B", "Documents"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        QAccessibleInterface* tab = row->child(i);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab, row->child(i)) << "the same tab is the same interface";
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), names[i]);
        EXPECT_EQ(tab->state().selected, i == 0);
        EXPECT_EQ(row->indexOfChild(tab), i);
        EXPECT_EQ(tab->parent(), row);
        const TRect place = tabs.TabRect(i);
        const QPoint centre = QtWidget(tabs)->mapToGlobal(QPoint((place.Left + place.Right) / 2, place.Top + 5));
        EXPECT_TRUE(tab->rect().contains(centre));
        EXPECT_EQ(row->childAt(centre.x(), centre.y()), tab);
    }

    row->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tabs.TabIndex(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});  // the user's choice
    EXPECT_TRUE(row->child(2)->state().selected);

    tabs.Tabs().Delete(2);
    EXPECT_EQ(row->childCount(), 4);
    EXPECT_EQ(row->child(1)->text(QAccessible::Name), "A&B");
}

}  // namespace
