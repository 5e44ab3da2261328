// Which move made a refined region's surface at each vertex (hbkRefineCuts.h): a box cut by a
// flat slot along x and a ball groove along y crossing it, the region over the crossing
// refined four times finer; each face's vertices name the move that made it, the uncut top
// none; a later move along the same floor takes it over; without moves nothing is cut.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/hbkBoxSolid.h"
#include "engine/hbkRefineCuts.h"
#include "engine/hbkSweptBox.h"

namespace calvex {
namespace {

// The faces of the cut box: the slot (y 8..12, floor z = 8), the groove (ball of radius 1.5,
// bottom z = 6.5, its shank's walls at x = 8.5 and 11.5), the top z = 10; none within margin of
// another face.
enum class Face { none, slotFloor, slotWall, groove, grooveWall, top };

Face FaceOf(const float* p, double margin) {
    constexpr double kOn = 1e-3;
    const double x = std::abs(p[0] - 10), y = std::abs(p[1] - 10), z = p[2];
    if (std::abs(z - 10) < kOn)
        return x > 1.5 + margin && y > 2 + margin ? Face::top : Face::none;
    if (std::abs(z - 8) < kOn)
        return y < 2 - margin && x > 1.5 + margin ? Face::slotFloor : Face::none;
    if (std::abs(y - 2) < kOn && z > 8 + margin && z < 10 - margin && x > 1.5 + margin)
        return Face::slotWall;
    if (std::abs(x - 1.5) < kOn && z > 8 + margin && z < 10 - margin && y > 2 + margin)
        return Face::grooveWall;
    if (z < 8 - margin && x < 1.5 - margin)
        return Face::groove;
    return Face::none;
}

hbkRefineSource::Move Move(const hbkRefineSource::Pieces& pieces, const hbkVec3& start, const hbkVec3& end) {
    hbkRefineSource::Move move{pieces, {start, end, {0, 0, 1}}, {}, {}};
    hbkBox3 box;
    for (const hbkToolPiece& piece : *pieces)
        box.Add(PieceBox(piece, move.move, {0, 0, 1}));
    move.lo = box.lo;
    move.hi = box.hi;
    return move;
}

class RefineCutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        source.solid = std::make_shared<hbkBoxSolid>(hbkVec3{0, 0, 0}, hbkVec3{20, 20, 10});
        source.stockMin = {0, 0, 0};
        source.stockMax = {20, 20, 10};
        source.pitch = 0.4;
        source.threads = 4;
        source.moves = {Move(flat, {-5, 10, 8}, {25, 10, 8}), Move(ball, {10, -2, 6.5}, {10, 22, 6.5})};
        request.lo = {6, 6, 5};
        request.hi = {14, 14, 11};
        request.level = 4;
    }
    // The moves each face's vertices name, with their counts.
    std::map<Face, std::map<int32_t, int>> CutsByFace() {
        hbkRefinedRegion region;
        const std::atomic<bool> stop{false};
        EXPECT_TRUE(RefineRegion(source, request, stop, region));
        hbkSurfaceGroup surface;
        UnmergedSurface(region, surface);
        std::vector<int32_t> cuts;
        RefineCuts(source, surface, 0.1, source.threads, cuts);
        EXPECT_EQ(cuts.size(), surface.positions.size() / 3);
        std::map<Face, std::map<int32_t, int>> seen;
        for (std::size_t v = 0; v < cuts.size(); ++v) {
            const Face face = FaceOf(&surface.positions[3 * v], 0.25);
            if (face != Face::none)
                ++seen[face][cuts[v]];
        }
        return seen;
    }
    const hbkRefineSource::Pieces flat =
        std::make_shared<const std::vector<hbkToolPiece>>(std::vector{hbkToolPiece::Frustum(0, 20, 2, 2)});
    const hbkRefineSource::Pieces ball = std::make_shared<const std::vector<hbkToolPiece>>(
        std::vector{hbkToolPiece::Ball(1.5, 1.5), hbkToolPiece::Frustum(1.5, 20, 1.5, 1.5)});
    hbkRefineSource source;
    hbkRefineRequest request;
};

// Only m (more than a few vertices of it).
void ExpectOnly(const std::map<int32_t, int>& seen, int32_t m) {
    ASSERT_EQ(seen.size(), 1u) << "first " << seen.begin()->first;
    EXPECT_EQ(seen.begin()->first, m);
    EXPECT_GT(seen.begin()->second, 10);
}

TEST_F(RefineCutsTest, EachFaceNamesTheMoveThatMadeIt) {
    auto seen = CutsByFace();
    ExpectOnly(seen[Face::slotFloor], 0);
    ExpectOnly(seen[Face::slotWall], 0);
    ExpectOnly(seen[Face::groove], 1);
    ExpectOnly(seen[Face::grooveWall], 1);
    ExpectOnly(seen[Face::top], -1);
}

// A third move along the slot's floor again: the newest move whose sweep passes there.
TEST_F(RefineCutsTest, ALaterMoveAlongTheSameFloorTakesItOver) {
    source.moves.push_back(Move(flat, {-5, 10, 8}, {25, 10, 8}));
    auto seen = CutsByFace();
    ExpectOnly(seen[Face::slotFloor], 2);
    ExpectOnly(seen[Face::groove], 1);
    ExpectOnly(seen[Face::top], -1);
}

TEST_F(RefineCutsTest, WithoutMovesOrVerticesNothingIsCut) {
    hbkSurfaceGroup surface;
    std::vector<int32_t> cuts{7};
    RefineCuts(source, surface, 0.1, 2, cuts);
    EXPECT_TRUE(cuts.empty());
    surface.positions = {10, 10, 10, 3, 3, 10};
    surface.normals = {0, 0, 1, 0, 0, 1};
    source.moves.clear();
    RefineCuts(source, surface, 0.1, 2, cuts);
    EXPECT_EQ(cuts, (std::vector<int32_t>{-1, -1}));
}

} // namespace
} // namespace calvex
