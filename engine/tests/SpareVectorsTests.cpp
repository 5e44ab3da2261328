// Spare vectors: memory given up is taken again only by a size it suits (the surface's rule:
// at least the size, at most an eighth as much again), at most eight are kept, the oldest going first.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/hbkSpareVectors.h"

using namespace calvex;

namespace {

std::vector<int> WithCapacity(std::size_t capacity) {
    std::vector<int> v;
    v.reserve(capacity);
    v.push_back(7); // taken memory comes back empty
    return v;
}

TEST(SpareVectors, ASpareSuitsSizesFromEightNinthsOfItsCapacityToAll) {
    struct Case {
        std::size_t capacity, size;
        bool suits;
    };
    const Case cases[] = {{100, 100, true}, {100, 89, true}, {100, 88, false}, {100, 101, false},
                          {112, 100, true}, {113, 100, false}, {0, 0, true}, {1, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(hbkSpareVectors<int>::Suits(c.capacity, c.size), c.suits) << c.capacity << " for " << c.size;
    }
}

TEST(SpareVectors, TakeGivesBackTheMemoryOfASpareThatSuitsOnce) {
    hbkSpareVectors<int> spares;
    std::vector<int> big = WithCapacity(1000);
    const int* memory = big.data();
    spares.Give(std::move(big));
    EXPECT_EQ(big.capacity(), 0u);
    EXPECT_EQ(spares.Bytes(), 1000 * sizeof(int));
    EXPECT_EQ(spares.Take(100).capacity(), 0u); // too large for 100
    EXPECT_EQ(spares.Take(1001).capacity(), 0u); // too small
    std::vector<int> taken = spares.Take(900);
    EXPECT_EQ(taken.data(), memory);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(spares.Bytes(), 0u);
    EXPECT_EQ(spares.Take(900).capacity(), 0u); // taken once only
}

TEST(SpareVectors, TheOldestSpareGoesWhenMoreAreGivenAndClearFreesAll) {
    hbkSpareVectors<int> spares;
    spares.Give(std::vector<int>()); // without memory: nothing kept
    EXPECT_EQ(spares.Bytes(), 0u);
    for (std::size_t n = 0; n <= hbkSpareVectors<int>::kCount; ++n) {
        spares.Give(WithCapacity(std::size_t{100} << n)); // 100, 200, 400, ...: each suits only its own
    }
    EXPECT_EQ(spares.Take(100).capacity(), 0u); // the first went with the ninth
    for (std::size_t n = 1; n <= hbkSpareVectors<int>::kCount; ++n) {
        EXPECT_EQ(spares.Take(std::size_t{100} << n).capacity(), std::size_t{100} << n);
    }
    spares.Give(WithCapacity(50));
    spares.Clear();
    EXPECT_EQ(spares.Bytes(), 0u);
    EXPECT_EQ(spares.Take(50).capacity(), 0u);
}

} // namespace
