// The Morton order of boxes used to lay out the offsetter's trees.
#include <algorithm>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "contour/hbMortonOrder.h"

namespace {

using Box = cadcam::hb2dBoundingBox<double>;

Box At(double x, double y) {
    Box box;
    box.SetFromPoints({x, y}, {x + 1, y + 1});
    return box;
}

TEST(MortonOrder, QuadrantsOneAfterTheOtherAndEmptyBoxesLast) {
    // Given alternately far apart; the order visits the lower left quadrant, then the lower
    // right, the upper left and the upper right.
    const std::vector<Box> boxes{At(90, 90), Box(), At(0, 0), At(90, 0), At(0, 90), At(1, 1)};
    const std::vector<std::size_t> order = cadcam::MortonOrder(boxes);
    EXPECT_EQ(order, (std::vector<std::size_t>{2, 5, 3, 4, 0, 1}));
}

TEST(MortonOrder, IsAPermutation) {
    std::vector<Box> boxes;
    for (int k = 0; k < 100; ++k) {
        boxes.push_back(At((k * 37) % 101, (k * 53) % 97));
    }
    boxes.push_back(At(5, 5));  // equal boxes keep their order
    boxes.push_back(At(5, 5));
    std::vector<std::size_t> order = cadcam::MortonOrder(boxes);
    ASSERT_EQ(order.size(), boxes.size());
    const auto first = std::find(order.begin(), order.end(), boxes.size() - 2);
    const auto second = std::find(order.begin(), order.end(), boxes.size() - 1);
    EXPECT_LT(first, second);
    std::sort(order.begin(), order.end());
    std::vector<std::size_t> all(boxes.size());
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(order, all);
    EXPECT_TRUE(cadcam::MortonOrder({}).empty());
}

} // namespace
