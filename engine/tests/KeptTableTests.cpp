// The chunk tables' room: kept while passes fit it, grown when one does not.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/hbkKeptTable.h"

namespace calvex {
namespace {

TEST(KeptTable, SmallPassesBetweenLargeOnesKeepTheRoom) {
    hbkKeptTable<uint64_t> table;
    uint64_t* large = table.Take(100000).data();
    large[99999] = 7; // the room holds the whole pass
    // the last few moves of a flush, then the next flush's full chunk: the same room, whose
    // pages are already in
    EXPECT_EQ(table.Take(3).data(), large);
    EXPECT_EQ(table.Take(100000).data(), large);
    // up to twice the power of two above the first pass: the next flush's slightly larger pass
    EXPECT_EQ(table.Take(262144).data(), large);
    uint64_t* grown = table.Take(262145).data();
    grown[262144] = 7;
    EXPECT_EQ(table.Take(0).data(), grown);
    EXPECT_EQ(table.Take(1048576).data(), grown);
}

} // namespace
} // namespace calvex
