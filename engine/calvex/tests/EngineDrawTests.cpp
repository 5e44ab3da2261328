// Draw pushes the stock surface into the renderer it is given as one group per tile of
// 4 x 4 x 4 surface blocks: every tile the first time, after InvalidateWorkpiece and after a
// colour change, then only the tiles a move changed; tiles that lose their triangles are
// deleted. Indexed and non-indexed renderers receive the same triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"

namespace calvex_test {
namespace {

class CalvexDrawTest : public CalvexEngineTest {
protected:
    // A 40 x 40 x 20 box at 0.25 mm: 161 x 161 x 81 lattice cells, 11 x 11 x 6 blocks of 16
    // cells, 3 x 3 x 2 tiles of 4 x 4 x 4 blocks.
    void SetUp() override {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {40, 40, 20}, {}, {});
        engine.SetMoveTool({{FlatTool(2, 30), 0}});
    }
    // What a new renderer gets from the engine now.
    std::map<int32_t, std::vector<float>> Fresh() {
        RecordingIndexedRenderer renderer;
        engine.Draw(&renderer);
        return renderer.log.groups;
    }
};

std::set<int32_t> Ids(const std::vector<int32_t>& ids) { return {ids.begin(), ids.end()}; }

TEST_F(CalvexDrawTest, FirstDrawPushesAllGroupsThenAMovePushesOnlyWhatItChanged) {
    RecordingIndexedRenderer renderer;
    EXPECT_TRUE(engine.Draw(&renderer));
    const std::size_t all = renderer.log.groups.size();
    EXPECT_EQ(all, 18u);  // every tile holds some of the box's faces
    EXPECT_EQ(renderer.log.updated.size(), all);  // each once
    EXPECT_TRUE(renderer.log.deleted.empty());

    renderer.log.Clear();
    EXPECT_FALSE(engine.Draw(&renderer));  // nothing changed
    EXPECT_TRUE(renderer.log.updated.empty());

    // A short plunge at a corner reaches the blocks x, y 0 .. 1, z 3 .. 5: two tiles.
    engine.SimulateLinearMove(At(3, 3, 25), At(3, 3, 15));
    EXPECT_TRUE(engine.Draw(&renderer));
    EXPECT_EQ(Ids(renderer.log.updated), (std::set<int32_t>{0, 9}));
    EXPECT_EQ(Ids(renderer.log.updated).size(), renderer.log.updated.size());
    // What the renderer holds is what a new renderer would get.
    EXPECT_EQ(renderer.log.groups, Fresh());

    renderer.log.Clear();
    engine.InvalidateWorkpiece();
    EXPECT_TRUE(engine.Draw(&renderer));
    EXPECT_EQ(renderer.log.updated.size(), renderer.log.groups.size());
    EXPECT_EQ(renderer.log.groups, Fresh());
}

// Triangles a renderer holds: three corners of three floats each.
std::size_t Triangles(const RendererLog& log) {
    std::size_t floats = 0;
    for (const auto& group : log.groups)
        floats += group.second.size();
    return floats / 9;
}

TEST_F(CalvexDrawTest, GroupsArriveWithTheirFlatRegionsMerged) {
    RecordingIndexedRenderer renderer;
    engine.Draw(&renderer);
    // the uncut box: two triangles for each block's share of a face, 2 (11 x 11 + 2 x 11 x 6) shares
    EXPECT_EQ(Triangles(renderer.log), 2u * 2 * (11 * 11 + 2 * 11 * 6));
    // a plunge 4 mm across and 5 mm deep: only its groups are pushed, and their walls, floor and
    // top come in far fewer triangles than two a cell (some 3,000 here)
    renderer.log.Clear();
    engine.SimulateLinearMove(At(3, 3, 25), At(3, 3, 15));
    engine.Draw(&renderer);
    ASSERT_FALSE(renderer.log.updated.empty());
    std::size_t pushed = 0;
    for (const int32_t id : renderer.log.updated)
        pushed += renderer.log.groups[id].size() / 9;
    EXPECT_LT(pushed, 1000u);
    EXPECT_LE(renderer.log.updated.size(), 2u);  // the tiles of the 2 x 2 x 3 blocks around the hole
    EXPECT_EQ(renderer.log.groups, Fresh());
}

TEST_F(CalvexDrawTest, DrawnTrianglesAreThoseTheLastDrawGave) {
    RecordingIndexedRenderer renderer;
    engine.Draw(&renderer);
    const std::size_t box = Triangles(renderer.log);
    EXPECT_GT(box, 1000u);
    EXPECT_EQ(std::size_t(engine.GetDrawnTriangles()), box);
    // a move handed over is not drawn until the next Draw
    engine.SimulateLinearMove(At(3, 3, 25), At(3, 3, 15));
    EXPECT_EQ(std::size_t(engine.GetDrawnTriangles()), box);
    engine.Draw(&renderer);
    EXPECT_NE(Triangles(renderer.log), box);
    EXPECT_EQ(std::size_t(engine.GetDrawnTriangles()), Triangles(renderer.log));
    engine.ResetSimulation();
    EXPECT_EQ(engine.GetDrawnTriangles(), 0);
}

TEST_F(CalvexDrawTest, EachRendererIsBroughtUpToDateOnItsOwn) {
    RecordingIndexedRenderer first, second;
    engine.Draw(&first);
    engine.SimulateLinearMove(At(3, 3, 25), At(3, 3, 15));
    engine.Draw(&second);  // new: gets every group
    EXPECT_EQ(second.log.groups, Fresh());
    first.log.Clear();
    engine.Draw(&first);  // gets the plunge's tiles only
    EXPECT_LT(first.log.updated.size(), second.log.groups.size() / 4);
    EXPECT_EQ(first.log.groups, second.log.groups);
}

TEST_F(CalvexDrawTest, GroupsThatLoseTheirTrianglesAreDeleted) {
    RecordingIndexedRenderer renderer;
    engine.Draw(&renderer);
    const std::size_t all = renderer.log.groups.size();
    // A tool wider than the stock, passing through it at every height: nothing is left.
    engine.SetMoveTool({{FlatTool(40, 60), 0}});
    engine.SimulateLinearMove(At(-50, 20, -5), At(90, 20, -5));
    renderer.log.Clear();
    EXPECT_TRUE(engine.Draw(&renderer));
    EXPECT_EQ(engine.GetCurrentVolume(), 0.0f);
    EXPECT_TRUE(renderer.log.groups.empty());
    EXPECT_EQ(renderer.log.deleted.size(), all);
}

TEST_F(CalvexDrawTest, ANewStockOrNoStockReplacesWhatTheRendererHolds) {
    RecordingIndexedRenderer renderer;
    engine.Draw(&renderer);
    const std::set<int32_t> before = [&] {
        std::set<int32_t> ids;
        for (const auto& [id, triangles] : renderer.log.groups)
            ids.insert(id);
        return ids;
    }();

    // A smaller box: one tile; the tiles beyond it go.
    engine.SetBoxStock({0, 0, 0}, {10, 10, 10}, {}, {});
    renderer.log.Clear();
    EXPECT_TRUE(engine.Draw(&renderer));
    EXPECT_EQ(renderer.log.groups, Fresh());
    EXPECT_FALSE(renderer.log.deleted.empty());

    engine.ResetSimulation();
    renderer.log.Clear();
    EXPECT_TRUE(engine.Draw(&renderer));
    EXPECT_TRUE(renderer.log.groups.empty());
    EXPECT_FALSE(engine.Draw(&renderer));
    EXPECT_FALSE(before.empty());
}

// Blocks a move changes keep their curved triangles as extracted until they settle: the
// second Draw without a move settles them and pushes those tiles once more (the first may be
// the second pass of the same frame).
TEST_F(CalvexDrawTest, ASecondDrawWithoutAMoveSettlesTheCurvedTrianglesAMoveLeft) {
    engine.SetMoveTool({{BallTool(3, 30), 0}});
    RecordingIndexedRenderer renderer;
    engine.Draw(&renderer);
    for (int step = 0; step < 8; ++step)
        engine.SimulateLinearMove(At(8 + step, 12 + 0.3 * step, 18.5), At(9 + step, 12.5 + 0.3 * step, 18.5));
    engine.Draw(&renderer);
    const std::size_t followed = Triangles(renderer.log);
    renderer.log.Clear();
    EXPECT_FALSE(engine.Draw(&renderer));  // nothing moved
    EXPECT_TRUE(engine.Draw(&renderer));   // nor since: the curved triangles settle
    EXPECT_FALSE(renderer.log.updated.empty());
    EXPECT_LT(Triangles(renderer.log), followed);
    renderer.log.Clear();
    EXPECT_FALSE(engine.Draw(&renderer));  // settled: nothing left to push
    EXPECT_EQ(renderer.log.groups, Fresh());
}

TEST_F(CalvexDrawTest, NonIndexedRenderersGetTheSameTriangles) {
    engine.SimulateLinearMove(At(3, 3, 25), At(30, 20, 15));
    RecordingRenderer plain;
    EXPECT_TRUE(engine.Draw(&plain));
    EXPECT_EQ(plain.log.groups, Fresh());
    engine.SimulateLinearMove(At(30, 20, 15), At(30, 35, 12));
    plain.log.Clear();
    engine.Draw(&plain);
    EXPECT_FALSE(plain.log.updated.empty());
    EXPECT_EQ(plain.log.groups, Fresh());
}

TEST_F(CalvexDrawTest, AColourChangePushesEveryGroupInTheNewColour) {
    RecordingIndexedRenderer renderer;
    engine.Draw(&renderer);
    engine.SetWorkpieceColor(0.25f, 0.5f, 0.75f, 1);
    renderer.colors.clear();
    renderer.log.Clear();
    EXPECT_TRUE(engine.Draw(&renderer));
    EXPECT_EQ(renderer.log.updated.size(), renderer.log.groups.size());
    EXPECT_EQ(renderer.colors, std::set<float>{0.25f});
}

TEST_F(CalvexDrawTest, ARendererThatThrowsGetsEveryGroupAtItsNextDraw) {
    RecordingIndexedRenderer renderer;
    engine.Draw(&renderer);
    engine.SimulateLinearMove(At(3, 3, 25), At(3, 3, 15));
    renderer.throwOnUpdate = true;
    EXPECT_THROW(engine.Draw(&renderer), std::runtime_error);
    renderer.throwOnUpdate = false;
    renderer.log.Clear();
    EXPECT_TRUE(engine.Draw(&renderer));
    EXPECT_EQ(renderer.log.updated.size(), renderer.log.groups.size());
    EXPECT_EQ(renderer.log.groups, Fresh());
}

TEST_F(CalvexDrawTest, ARendererOfNeitherKindIsRefused) {
    class BaseOnly : public CalvexUtil::hbkAbstractRendererBase {
    public:
        void UpdateGroupVisibility(int32_t, bool) override {}
        void DeleteGroup(int32_t) override {}
    } renderer;
    EXPECT_EQ(ErrorOf([&] { engine.Draw(&renderer); }).code, 20002);
}

} // namespace
} // namespace calvex_test
