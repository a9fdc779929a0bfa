// The live-object table: append up to capacity, shift-down removal keeping order, clear.
#include <gtest/gtest.h>

#include <vector>

#include "core/tables.h"

namespace zb::test {
namespace {

// Copies just the first count entries, so the checks compare live values and say nothing about
// what removal leaves in the slots behind them.
std::vector<int> live(const LiveTable<int, 4>& t)
{
    return std::vector<int>(t.entries.begin(), t.entries.begin() + t.count);
}

TEST(LiveTable, AppendsToCapacityRemovesInOrderAndClears)
{
    LiveTable<int, 4> t;
    for (int v : {10, 20, 30, 40})
        EXPECT_TRUE(t.append(v));
    EXPECT_TRUE(t.full());
    EXPECT_FALSE(t.append(50)) << "a full table refuses and writes nothing";
    EXPECT_EQ(live(t), (std::vector<int>{10, 20, 30, 40}));

    // Removing from the middle closes the gap by shifting: 30 and 40 move to slots 1 and 2.
    t.removeAt(1);
    EXPECT_EQ(live(t), (std::vector<int>{10, 30, 40}));
    t.removeAt(2); // the last entry
    EXPECT_EQ(live(t), (std::vector<int>{10, 30}));
    EXPECT_TRUE(t.append(60));
    EXPECT_EQ(live(t), (std::vector<int>{10, 30, 60}));

    // Clearing must also reset the stored values: 10, 30 and 60 go back to zero.
    t.clear();
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(t.entries, (std::array<int, 4>{}));
}

} // namespace
} // namespace zb::test
