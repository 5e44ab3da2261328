#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "foundation/hbException.h"
#include "render/hbRefineBoxes.h"
#include "render/hbkBoxConstants.h"

using namespace CalvexUtil::hbRefineHelpers;
using CalvexUtil::RefineBox;
using Box = cadcam::hb3dBoundingBox<float>;

namespace {

// With identity matrices a pixel unprojects to its normalised device coordinates: column c of
// a width w image spans x from 2c/w - 1 to 2(c+1)/w - 1, and depth d lies at z = 2d - 1.
DepthImage FlatImage(int width, int height, float depth) {
    DepthImage image;
    image.width = width;
    image.height = height;
    image.depthBits = 24;
    image.depth.assign(static_cast<std::size_t>(width) * height, depth);
    return image;
}

auto Key(const RefineBox& b) {
    return std::make_tuple(b.pass, b.level, b.box.min.x, b.box.min.y, b.box.min.z, b.box.max.x, b.box.max.y,
                           b.box.max.z);
}

// The cells come in the order the threads finish them.
std::vector<RefineBox> Sorted(std::vector<RefineBox> boxes) {
    std::sort(boxes.begin(), boxes.end(), [](const RefineBox& a, const RefineBox& b) { return Key(a) < Key(b); });
    return boxes;
}

void ExpectBoxNear(const Box& actual, const Box& expected, float tolerance) {
    EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
    EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
    EXPECT_NEAR(actual.min.z, expected.min.z, tolerance);
    EXPECT_NEAR(actual.max.x, expected.max.x, tolerance);
    EXPECT_NEAR(actual.max.y, expected.max.y, tolerance);
    EXPECT_NEAR(actual.max.z, expected.max.z, tolerance);
}

constexpr float kTolerance24 = 2e-6f;  // 2 max(1 / (2^24 - 1), 1e-6)

TEST(RefineBoxes, ACellDropsItsFarthestHundredthAsOutliers) {
    // 320 x 320: cells of 10 x 10 pixels; one pixel per cell far behind the others.
    DepthImage image = FlatImage(320, 320, 0.5f);
    for (int row = 3; row < 320; row += 10)
        for (int column = 7; column < 320; column += 10)
            image.depth[static_cast<std::size_t>(row) * 320 + column] = 0.9f;
    std::vector<RefineBox> cells;
    CollectDepthCells(cells, image, 1.0f, 32, 3);
    // One pixel is 1/160 wide: v = ceil(160 sqrt(2) / sqrt(2)) = 160, capped at 32.
    ASSERT_EQ(cells.size(), 2048u);
    cells = Sorted(cells);
    for (const RefineBox& cell : cells) {
        EXPECT_EQ(cell.pass, 3);
        EXPECT_NEAR(cell.box.min.z, -kTolerance24, 1e-7f);
        EXPECT_NEAR(cell.box.max.z, kTolerance24, 1e-7f);
    }
    EXPECT_EQ(cells[0].level, 1);
    EXPECT_EQ(cells[1024].level, 32);
    // The first cell (lower left) spans x and y from -1 to -1 + 10/160.
    ExpectBoxNear(cells[0].box, Box({-1, -1, -kTolerance24}, {-0.9375f, -0.9375f, kTolerance24}), 1e-6f);
}

TEST(RefineBoxes, CellsOfAnImageThatIsNoMultipleOf32PixelsStopAtItsEdges) {
    // 100 x 40: cells of 4 x 2 pixels; columns 100 and on and rows 40 and on hold no cell.
    DepthImage image = FlatImage(100, 40, 0.25f);
    std::vector<RefineBox> cells;
    CollectDepthCells(cells, image, 1.0f, 2, 0);
    ASSERT_EQ(cells.size(), 2u * 25 * 20);
    Box all = hbkBoxConstants<float>::Empty;
    for (const RefineBox& cell : cells) {
        all.min.x = std::min(all.min.x, cell.box.min.x);
        all.min.y = std::min(all.min.y, cell.box.min.y);
        all.max.x = std::max(all.max.x, cell.box.max.x);
        all.max.y = std::max(all.max.y, cell.box.max.y);
        EXPECT_TRUE(cell.level == 1 || cell.level == 2);
    }
    EXPECT_NEAR(all.min.x, -1, 1e-6f);
    EXPECT_NEAR(all.min.y, -1, 1e-6f);
    EXPECT_NEAR(all.max.x, 1, 1e-6f);
    EXPECT_NEAR(all.max.y, 1, 1e-6f);
}

TEST(RefineBoxes, ACellWhoseSlabsAreAllTooThinYieldsOnlyItsEmptyCellEntry) {
    // A projection that stretches depth a million times: the depth tolerance unprojects to
    // 4e-12, far below the 1e-6 a slab needs.
    DepthImage image = FlatImage(64, 64, 0.5f);
    image.projection.m[2][2] = 1e6f;
    std::vector<RefineBox> cells;
    CollectDepthCells(cells, image, 1.0f, 32, 0);
    ASSERT_EQ(cells.size(), 1024u);
    for (const RefineBox& cell : cells) {
        EXPECT_EQ(cell.level, 1);
        EXPECT_EQ(cell.box, hbkBoxConstants<float>::Empty);
    }
    EXPECT_EQ(GetDepthImageBoundingBox(image), Box());
}

TEST(RefineBoxes, NothingDrawnLaysOutTheEmptyUnionAndTheInfiniteBox) {
    const DepthImage image = FlatImage(64, 48, 1.0f);
    std::vector<RefineBox> cells;
    CollectDepthCells(cells, image, 1.0f, 32, 0);
    EXPECT_TRUE(cells.empty());
    const std::vector<RefineBox> layout = ComputeRefineBoxes(image, 0.01f);
    ASSERT_EQ(layout.size(), 2u);
    EXPECT_EQ(layout[0].box, hbkBoxConstants<float>::Empty);
    EXPECT_EQ(layout[0].level, -32);
    EXPECT_EQ(layout[0].pass, 0);
    EXPECT_EQ(layout[1].box, hbkBoxConstants<float>::Infinite);
    EXPECT_EQ(layout[1].level, -32);
    EXPECT_EQ(layout[1].pass, 1);
    // An empty image (no context when it was captured) gives the same.
    const std::vector<RefineBox> empty = ComputeRefineBoxes(DepthImage(), 0.01f);
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0].box, hbkBoxConstants<float>::Empty);
    EXPECT_EQ(empty[1].box, hbkBoxConstants<float>::Infinite);
    EXPECT_EQ(GetDepthImageBoundingBox(image), Box());
}

TEST(RefineBoxes, LayoutItemsTakeOnePassPerLevel) {
    // 64 x 64 at depth 0.5: one pixel is 1/32 wide, five pixels 5/32. With scale 5 / 0.3 the
    // level is ceil(0.3 * 32 / 5) = 2, taken up to 2.
    const DepthImage image = FlatImage(64, 64, 0.5f);
    const float scale = 5.0f / 0.3f;
    const Box whole({-1, -1, -kTolerance24}, {1, 1, kTolerance24});
    {
        // The overall box alone comes from the depth image's box.
        std::vector<RefineBox> layout;
        LayoutRefineBoxes(layout, image, scale, {{2, 4}, {4, 1}, {4, 2}});
        ASSERT_EQ(layout.size(), 2u);
        ExpectBoxNear(layout[0].box, whole, 1e-6f);
        EXPECT_EQ(layout[0].level, -4);
        EXPECT_EQ(layout[0].pass, 0);
        EXPECT_EQ(layout[1].box, hbkBoxConstants<float>::Infinite);
        EXPECT_EQ(layout[1].level, -2);
        EXPECT_EQ(layout[1].pass, 1);
        ExpectBoxNear(GetDepthImageBoundingBox(image), whole, 1e-6f);
    }
    {
        // Cells without doubling: every entry at min(level, 8), the level-1 cell entries too.
        std::vector<RefineBox> layout;
        LayoutRefineBoxes(layout, image, scale, {{1, 8}});
        ASSERT_EQ(layout.size(), 2048u);
        const std::vector<RefineBox> sorted = Sorted(layout);
        EXPECT_EQ(sorted.front().level, 1);
        EXPECT_EQ(sorted.back().level, 2);
        EXPECT_EQ(sorted.back().pass, 0);
    }
    {
        // Doubling from 2 to 8: pass 0 holds the slabs at level 2; passes 1 and 2 stay empty, so
        // the overall box that follows is at pass 1, after the last entry.
        std::vector<RefineBox> layout;
        LayoutRefineBoxes(layout, image, scale, {{9, 8}, {2, 8}});
        ASSERT_EQ(layout.size(), 1025u);
        EXPECT_EQ(layout[1023].level, 2);
        EXPECT_EQ(layout[1023].pass, 0);
        ExpectBoxNear(layout[1024].box, whole, 1e-6f);
        EXPECT_EQ(layout[1024].level, -8);
        EXPECT_EQ(layout[1024].pass, 1);
    }
}

TEST(RefineBoxes, FixedLayouts) {
    const std::vector<RefineBox> feature = ComputeFeatureLayout();
    ASSERT_EQ(feature.size(), 1u);
    EXPECT_EQ(feature[0].box, Box({-3e38f, -3e38f, -3e38f}, {3e38f, 3e38f, 3e38f}));
    EXPECT_EQ(feature[0].level, 0);
    EXPECT_EQ(feature[0].pass, 0);

    const Box box({0, 1, 2}, {3, 4, 5});
    EXPECT_TRUE(ComputeRegionLayout(box, 1).empty());
    EXPECT_TRUE(ComputeRegionLayout(box, -4).empty());
    const std::vector<RefineBox> region = ComputeRegionLayout(box, 8);
    ASSERT_EQ(region.size(), 1u);
    EXPECT_EQ(region[0].box, box);
    EXPECT_EQ(region[0].level, 8);
    EXPECT_EQ(region[0].pass, 0);
}

TEST(RefineBoxes, BadResolutionsAndImagesAreRefused) {
    const DepthImage image = FlatImage(8, 8, 0.5f);
    for (float resolution : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), 1e-45f})
        EXPECT_THROW(ComputeRefineBoxes(image, resolution), misc::hbException) << resolution;

    DepthImage broken = FlatImage(8, 8, 0.5f);
    broken.depth.pop_back();
    std::vector<RefineBox> cells;
    EXPECT_THROW(CollectDepthCells(cells, broken, 1.0f, 32, 0), misc::hbException);
    EXPECT_THROW(GetDepthImageBoundingBox(broken), misc::hbException);
    broken.width = -8;
    EXPECT_THROW(ComputeRefineBoxes(broken, 1.0f), misc::hbException);
    EXPECT_TRUE(cells.empty());
    // A maximum level below 2 asks for nothing, whatever the input.
    CollectDepthCells(cells, broken, -1.0f, 1, 0);
    EXPECT_TRUE(cells.empty());
}

} // namespace
