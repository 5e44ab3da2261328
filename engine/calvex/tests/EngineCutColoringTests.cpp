// Draw modes that colour the stock by what cut it, through the library: two slots in a
// 20 x 20 x 20 box, a level one by tool 0 with move flag 1 and a ramping one by tool 3 with flag
// 2, each mode's colour probed on both floors and on the uncut top; a group cut by one move only
// arrives merged.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "CalvexLibrary.h"
#include "ColourRecordingRenderer.h"
#include "EngineTools.h"

namespace calvex_test {
namespace {

constexpr std::array<float, 3> kGrey = {0.6f, 0.6f, 0.6f};

struct Region {
    float x0, x1, y0, y1, z0, z1;
};

// The colours of the pushed vertices in a region, with their counts.
std::map<std::array<float, 3>, int> ColoursIn(const ColourRecordingRenderer& renderer, const Region& r) {
    std::map<std::array<float, 3>, int> colours;
    for (const auto& [id, vertices] : renderer.groups)
        for (const ColourRecordingRenderer::Vertex& v : vertices) {
            const auto& p = v.position;
            if (p[0] >= r.x0 && p[0] <= r.x1 && p[1] >= r.y0 && p[1] <= r.y1 && p[2] >= r.z0 && p[2] <= r.z1)
                ++colours[{v.color[0], v.color[1], v.color[2]}];
        }
    return colours;
}

class CalvexCutColoringTest : public CalvexEngineTest {
protected:
    // Slot 1 (move 1, tool 0, flag 1): along y at x = 5, level at z = 15. Slot 2 (move 2, tool
    // 3, flag 2): along y at x = 14, ramping from z = 18 down to 15 over 30 mm. A Draw after each
    // move in the mode, as the program draws.
    void Cut(int32_t mode, float length = 20) {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {length, 20, 20}, {}, {});
        engine.SetWorkpieceColor(kGrey[0], kGrey[1], kGrey[2], 1.0f);
        engine.SetDrawMode(mode);
        ColourRecordingRenderer renderer;
        engine.Draw(&renderer);
        engine.SetMoveTool({{FlatTool(2, 10), 0}});
        engine.SetMoveNumber(1);
        engine.SetMoveFlag(1);
        engine.SimulateLinearMove(At(5, -5, 15), At(5, 25, 15));
        engine.Draw(&renderer);
        engine.SetMoveTool({{FlatTool(2, 10), 3}});
        engine.SetMoveNumber(2);
        engine.SetMoveFlag(2);
        engine.SimulateLinearMove(At(14, -5, 18), At(14, 25, 15));
        engine.Draw(&renderer);
    }
    ColourRecordingRenderer Drawn() {
        ColourRecordingRenderer renderer;
        engine.Draw(&renderer);
        return renderer;
    }
    // the floors and the top with their borders (a group of one colour arrives merged: vertices at
    // its corners only)
    const Region level{2.9f, 7.1f, 1, 19, 14.9f, 15.1f}, ramp{11.9f, 16.1f, 2, 18, 15.4f, 17.6f},
        top{-0.1f, 2.5f, -0.1f, 20.1f, 19.9f, 20.1f};
};

// The one colour of every vertex in region (none when they differ or there are none).
std::array<float, 3> OneColour(const ColourRecordingRenderer& renderer, const Region& region) {
    const auto colours = ColoursIn(renderer, region);
    EXPECT_EQ(colours.size(), 1u);
    for (const auto& [c, n] : colours) std::printf("colour %g %g %g: %d\n", c[0], c[1], c[2], n);
    return colours.empty() ? std::array<float, 3>{-1, -1, -1} : colours.begin()->first;
}

TEST_F(CalvexCutColoringTest, ToolNumberOperationTypeAndRemovedMaterial) {
    struct Case {
        int32_t mode;
        std::array<float, 3> level, ramp;
    };
    const Case cases[] = {
        {2, {0.55f, 0.75f, 1}, {1, 1, 0}},  // tools 0 and 3
        {14, {0, 0.8f, 0}, {0, 0, 1}},     // flags 1 and 2
        {12, {1, 0.55f, 0}, {1, 0.55f, 0}},
    };
    for (const Case& c : cases) {
        Cut(c.mode);
        const ColourRecordingRenderer renderer = Drawn();
        EXPECT_EQ(OneColour(renderer, level), c.level) << "mode " << c.mode;
        EXPECT_EQ(OneColour(renderer, ramp), c.ramp) << "mode " << c.mode;
        EXPECT_EQ(OneColour(renderer, top), kGrey) << "mode " << c.mode;
    }
}

TEST_F(CalvexCutColoringTest, LengthHeightAndOrientationChangeOnARamp) {
    Cut(5);
    ColourRecordingRenderer renderer = Drawn();
    // level: green; down by 3 of 20: below the middle of the ramp, towards blue
    EXPECT_EQ(OneColour(renderer, level), (std::array<float, 3>{0, 1, 0}));
    const std::array<float, 3> down = OneColour(renderer, ramp);
    EXPECT_EQ(down[0], 0);
    EXPECT_NEAR(down[2], 0.15f, 1e-6);
    Cut(4);
    renderer = Drawn();
    // 30 mm of a 34.6 mm diagonal: beyond the middle, towards red
    const std::array<float, 3> longer = OneColour(renderer, level);
    EXPECT_NEAR(longer[0], 2 * 30 / std::sqrt(1200.0f) - 1, 1e-6);
    EXPECT_EQ(longer[2], 0);
    Cut(6);
    renderer = Drawn();
    EXPECT_EQ(OneColour(renderer, level), (std::array<float, 3>{0, 0, 1}));  // the axis never turned
    EXPECT_EQ(OneColour(renderer, top), kGrey);
}

TEST_F(CalvexCutColoringTest, AGroupCutByOneMoveArrivesMerged) {
    Cut(2, 40);  // the renderer's groups are tiles of blocks: those beyond x = 32 the slots never reach
    const ColourRecordingRenderer coloured = Drawn();
    engine.SetDrawMode(0);
    const ColourRecordingRenderer plain = Drawn();
    // a group of one colour (the slots did not reach it, or one slot cut all of it) holds the
    // vertices of the merged group; the others hold more than one colour (a vertex per cell)
    int merged = 0, mixed = 0;
    for (const auto& [id, vertices] : plain.groups) {
        const std::vector<ColourRecordingRenderer::Vertex>& drawn = coloured.groups.at(id);
        std::set<std::array<float, 4>> colours;
        for (const ColourRecordingRenderer::Vertex& v : drawn) colours.insert(v.color);
        if (colours.size() > 1) {
            ++mixed;
            continue;
        }
        ++merged;
        ASSERT_EQ(drawn.size(), vertices.size()) << "group " << id;
        for (std::size_t v = 0; v < drawn.size(); ++v)
            EXPECT_EQ(drawn[v].position, vertices[v].position) << "group " << id;
    }
    EXPECT_GT(merged, 0);
    EXPECT_GT(mixed, 0);
    EXPECT_EQ(coloured.groups.size(), plain.groups.size());
}

} // namespace
} // namespace calvex_test
