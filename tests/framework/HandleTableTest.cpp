/*
 * Checks a table that hands out handles made of a slot index and a generation. Removing an entry
 * frees its slot, and the next use of that slot raises the generation, so an old handle to it
 * finds nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/HandleTable.h"

using KRN::TextureHandle;
using Table = KRN::HandleTable<TextureHandle, std::string>;

TEST(HandleTableTest, ReuseAdvancesTheGenerationAndStaleHandlesFail) {
    Table table;
    const TextureHandle first = table.Store("a");
    EXPECT_EQ(first.Generation(), 1u);
    EXPECT_EQ(first.Index(), 0u);
    ASSERT_TRUE(table.Remove(first));
    const TextureHandle second = table.Store("b");
    EXPECT_EQ(second.Index(), 0u);
    EXPECT_EQ(second.Generation(), 2u);
    // Both handles name slot 0, and only the generation, 1 against 2, tells them apart.
    EXPECT_EQ(table.Lookup(first), nullptr);
    EXPECT_FALSE(table.Remove(first));
    ASSERT_NE(table.Lookup(second), nullptr);
    EXPECT_EQ(*table.Lookup(second), "b");
}

TEST(HandleTableTest, GenerationWrapsFrom255ToOne) {
    Table table;
    TextureHandle handle = table.Store("x");
    // Starting from generation 1, 254 reuses reach 255. The next one skips 0 and returns to 1.
    for (int i = 0; i < 254; ++i) {
        ASSERT_TRUE(table.Remove(handle));
        handle = table.Store("x");
    }
    EXPECT_EQ(handle.Generation(), 255u);
    ASSERT_TRUE(table.Remove(handle));
    handle = table.Store("x");
    EXPECT_EQ(handle.Generation(), 1u);
    EXPECT_TRUE(handle.IsValid());
}

TEST(HandleTableTest, ReleasedSlotsAreReusedInReleaseOrder) {
    Table table;
    const TextureHandle a = table.Store("a");
    const TextureHandle b = table.Store("b");
    table.Store("c");
    table.Remove(b);
    table.Remove(a);
    // Slots 1 and 0 come back in the order they were freed. Once none is free, the table grows to
    // index 3.
    EXPECT_EQ(table.Store("d").Index(), b.Index());
    EXPECT_EQ(table.Store("e").Index(), a.Index());
    EXPECT_EQ(table.Store("f").Index(), 3u);
}

TEST(HandleTableTest, InvalidAndOutOfRangeHandlesFindNothing) {
    Table table;
    table.Store("a");
    EXPECT_EQ(table.Lookup(TextureHandle()), nullptr);
    // This handle points past the single stored entry, so the lookup must check the range first.
    EXPECT_EQ(table.Lookup(TextureHandle::Make(1, 7)), nullptr);
    std::string copy;
    const TextureHandle h = table.Store("keep");
    EXPECT_TRUE(table.Remove(h, &copy));
    EXPECT_EQ(copy, "keep");
}

TEST(HandleTableTest, ForEachVisitsLiveEntriesInOrderAndStops) {
    Table table;
    table.Store("a");
    const TextureHandle b = table.Store("b");
    table.Store("c");
    table.Store("d");
    table.Remove(b);
    std::string seen;
    // Returning false stops the visit: the freed slot of b is passed over, c is still seen, and d
    // is not.
    table.Visit([&](TextureHandle, std::string& record) {
        seen += record;
        return record != "c";
    });
    EXPECT_EQ(seen, "ac");
}
