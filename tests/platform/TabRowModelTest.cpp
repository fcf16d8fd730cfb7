// The tab row's bookkeeping, without a window: the same on every system.

#include "platform/TabRow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TabRowModel RowOf(const std::vector<int>& widths, int chosen = 0) {
    TabRowModel row;
    for (std::size_t i = 0; i < widths.size(); ++i)
        row.Append("tab " + std::to_string(i), {widths[i], 10 + static_cast<int>(i)});
    row.Choose(chosen);
    return row;
}

// Each tab starts where the one before it ends; a place belongs to the tab whose pixels cover it.
TEST(TabRowModel, PlacesAlongTheRow) {
    const TabRowModel row = RowOf({30, 50, 20});
    EXPECT_EQ(row.Start(0), 0);
    EXPECT_EQ(row.Start(1), 30);
    EXPECT_EQ(row.Start(2), 80);
    EXPECT_EQ(row.Total(), 100);
    EXPECT_EQ(row.Height(), 12);
    const struct {
        int along, over, startingFrom, startingAfter, endingAfter;
    } cases[] = {
        {-1, -1, 0, 0, 0}, {0, 0, 0, 1, 0},  {28, 0, 1, 1, 0},  {29, 0, 1, 1, 1},
        {30, 1, 1, 2, 1},  {79, 1, 2, 2, 2}, {99, 2, 3, 3, 3},  {100, -1, 3, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.along));
        EXPECT_EQ(row.TabOver(c.along), c.over);
        EXPECT_EQ(row.FirstStartingFrom(c.along), c.startingFrom);
        EXPECT_EQ(row.FirstStartingAfter(c.along), c.startingAfter);
        EXPECT_EQ(row.FirstEndingAfter(c.along), c.endingAfter);
    }
    const TabRowModel empty;
    EXPECT_EQ(empty.Total(), 0);
    EXPECT_EQ(empty.Height(), 0);
    EXPECT_EQ(empty.TabOver(0), -1);
    EXPECT_EQ(empty.FirstStartingFrom(0), 0);
    EXPECT_EQ(empty.FirstEndingAfter(0), 0);
}

// The first tab from which the tabs up to one of them fit a room; the tab itself when it alone does not.
TEST(TabRowModel, FirstToShow) {
    const TabRowModel row = RowOf({30, 50, 20});
    const struct {
        int index, room, first;
    } cases[] = {{2, 1000, 0}, {2, 100, 0}, {2, 99, 1}, {2, 70, 1}, {2, 69, 2}, {2, 10, 2}, {1, 50, 1}, {0, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(row.FirstToShow(c.index, c.room), c.first) << c.index << " in " << c.room;
}

// Renaming, removing and adding move the places of the tabs after, also after the places were read.
TEST(TabRowModel, PlacesFollowChanges) {
    TabRowModel row = RowOf({30, 50, 20, 40});
    EXPECT_EQ(row.Start(3), 100);
    row.Rename(1, "longer", {70, 30});
    EXPECT_EQ(row.Text(1), "longer");
    EXPECT_EQ(row.Start(2), 100);
    EXPECT_EQ(row.Start(3), 120);
    EXPECT_EQ(row.Height(), 30);
    row.Remove(0);
    EXPECT_EQ(row.Start(0), 0);
    EXPECT_EQ(row.Start(2), 90);
    EXPECT_EQ(row.Height(), 30);
    row.Remove(0);
    EXPECT_EQ(row.Height(), 13);
    row.Append("new", {5, 1});
    EXPECT_EQ(row.Start(2), 60);
    EXPECT_EQ(row.Total(), 65);
    EXPECT_EQ(row.TabOver(62), 2);
    row.Resize(0, {1, 1});
    EXPECT_EQ(row.Start(2), 41);
}

// Which tab is chosen after a removal: the chosen one stays (one place on when a tab before it went); when it is
// the one removed, the tab that takes its place, or the new last one; none in an empty row.
TEST(TabRowModel, ChosenAfterARemoval) {
    const struct {
        int count, chosen, removed, chosenAfter;
        bool changed;
    } cases[] = {
        {3, 1, 1, 1, true},  {3, 2, 2, 1, true},   {3, 1, 0, 0, true},  {3, 1, 2, 1, false},
        {1, 0, 0, -1, true}, {3, 1, -1, 1, false}, {3, 1, 3, 1, false},
    };
    for (const auto& c : cases) {
        TabRowModel row = RowOf(std::vector<int>(static_cast<std::size_t>(c.count), 10), c.chosen);
        SCOPED_TRACE(std::to_string(c.count) + " tabs, " + std::to_string(c.chosen) + " chosen, " +
                     std::to_string(c.removed) + " removed");
        EXPECT_EQ(row.Remove(c.removed), c.changed);
        EXPECT_EQ(row.Current(), c.chosenAfter);
        EXPECT_EQ(row.Count(), c.removed >= 0 && c.removed < c.count ? c.count - 1 : c.count);
    }
}

// The first tab added is chosen, no later one; a choice of the chosen tab or of one out of range changes
// nothing; a step goes no further than either end.
TEST(TabRowModel, ChoosingAndStepping) {
    TabRowModel row;
    EXPECT_EQ(row.Current(), -1);
    EXPECT_EQ(row.Stepped(1), -1);
    EXPECT_TRUE(row.Append("a", {10, 10}));
    EXPECT_FALSE(row.Append("b", {10, 10}));
    EXPECT_FALSE(row.Append("c", {10, 10}));
    EXPECT_EQ(row.Current(), 0);
    EXPECT_FALSE(row.Choose(0));
    EXPECT_FALSE(row.Choose(3));
    EXPECT_FALSE(row.Choose(-1));
    EXPECT_TRUE(row.Choose(1));
    EXPECT_EQ(row.Current(), 1);
    const struct {
        int offset, to;
    } steps[] = {{-1, 0}, {1, 2}, {2, -1}, {-2, -1}, {0, 1}};
    for (const auto& step : steps)
        EXPECT_EQ(row.Stepped(step.offset), step.to) << step.offset;
    EXPECT_THROW(row.Text(3), std::out_of_range);
}

}  // namespace
