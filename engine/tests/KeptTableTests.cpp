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
    EXPECT_EQ(table.Take(131072).data(), large); // up to the power of two above
    uint64_t* grown = table.Take(131073).data();
    grown[131072] = 7;
    EXPECT_EQ(table.Take(0).data(), grown);
}

} // namespace
} // namespace calvex
