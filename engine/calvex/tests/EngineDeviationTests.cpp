// Targets and deviation through the library: a 20 x 20 x 20 box stock faced in five rows down to
// the top of a 20 x 20 x 15 target box (one row 0.3 mm too deep, one 0.5 mm too high), with the
// deviations read through colour bands of the pushed vertices (within half the pitch of the
// exact value), the range, one gouge and one excess record with the moves that made them, the
// draw modes that colour by the targets, an open target with and without its borders pulled
// down, and refused input.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "ColourRecordingRenderer.h"
#include "EngineTools.h"
#include "MeshTools.h"
#include "nc/hbNCProcessDefinition.h"

namespace calvex_test {
namespace {

constexpr float kPitch = 0.25f;

struct Region {
    float x0, x1, y0, y1, z0, z1;
    bool Holds(const std::array<float, 3>& p) const {
        return p[0] >= x0 && p[0] <= x1 && p[1] >= y0 && p[1] <= y1 && p[2] >= z0 && p[2] <= z1;
    }
};

// Counts of the pushed vertices in a region by colour.
struct Colours {
    int all = 0;
    std::map<std::array<float, 3>, int> byColour;
    int Of(const std::array<float, 3>& rgb) const {
        const auto it = byColour.find(rgb);
        return it == byColour.end() ? 0 : it->second;
    }
};

Colours ColoursIn(const ColourRecordingRenderer& renderer, const Region& region) {
    Colours colours;
    for (const auto& [id, vertices] : renderer.groups)
        for (const ColourRecordingRenderer::Vertex& v : vertices)
            if (region.Holds(v.position)) {
                ++colours.all;
                ++colours.byColour[{v.color[0], v.color[1], v.color[2]}];
            }
    return colours;
}

constexpr std::array<float, 3> kBelow = {1, 0, 0}, kWithin = {0, 1, 0}, kAbove = {0, 0, 1};
constexpr std::array<float, 3> kGrey = {0.6f, 0.6f, 0.6f};

class CalvexDeviationTest : public CalvexEngineTest {
protected:
    // The faced stock: rows along y at x = 0, 5, 10, 15, 20 with a flat end mill of radius 3,
    // moves 1 to 5, down to z = 15 but for row 0 (14.7: a gouge of 0.3 over x 0 .. 3, the next
    // row cuts from x = 2 at 15) and row 10 (15.5: an excess of 0.5 over x 8 .. 12). drawEach:
    // a Draw after every move, as the program does in single steps.
    void Face(bool drawEach) { Face(engine, drawEach); }
    static void Face(hbMotraxCalvex& engine, bool drawEach) {
        engine.SetPrecision(kPitch);
        engine.SetBoxStock({0, 0, 0}, {20, 20, 20}, {}, {});
        engine.SetWorkpieceColor(kGrey[0], kGrey[1], kGrey[2], 1.0f);
        engine.SetTargetMesh(BoxMesh({0, 0, 0}, {20, 20, 15}), false);
        engine.SetGougeThreshold(-0.1f, -1);
        engine.SetExcessThreshold(0.1f, -1);
        engine.SetMoveTool({{FlatTool(3, 10), 4}});
        float minimum = 0, maximum = 0;
        engine.GetDeviationRange(1, minimum, maximum);  // the uncut stock: nothing cut yet
        const float depths[] = {14.7f, 15, 15.5f, 15, 15};
        for (int row = 0; row < 5; ++row) {
            engine.SetMoveNumber(float(row + 1));
            engine.SimulateLinearMove(At(5.0f * row, -5, depths[row]), At(5.0f * row, 25, depths[row]));
            if (drawEach)
                engine.GetDeviationRange(1, minimum, maximum);
        }
    }

    // Colour scale 1 as three bands: below exact - p/2, within, above exact + p/2.
    void Bands(int32_t kind, float exact) { Bands(engine, kind, exact); }
    static void Bands(hbMotraxCalvex& engine, int32_t kind, float exact) {
        hbMotraxCalvex::ColorScale& scale = engine.GetColorScale(kind);
        scale.Clear();
        scale.AddColor(exact - kPitch / 2, kBelow[0], kBelow[1], kBelow[2]);
        scale.AddColor(exact + kPitch / 2, kWithin[0], kWithin[1], kWithin[2]);
        scale.AddColor(1e9f, kAbove[0], kAbove[1], kAbove[2]);
    }

    ColourRecordingRenderer DrawInMode(int32_t mode) { return DrawInMode(engine, mode); }
    static ColourRecordingRenderer DrawInMode(hbMotraxCalvex& engine, int32_t mode) {
        engine.SetDrawMode(mode);
        ColourRecordingRenderer renderer;
        EXPECT_TRUE(engine.Draw(&renderer));
        return renderer;
    }
};

TEST_F(CalvexDeviationTest, DeviationsAtChosenPlacesWithinHalfThePitch) {
    Face(true);
    struct Probe {
        const char* place;
        Region region;
        float exact;
    };
    const Probe probes[] = {
        {"the gouged floor of row 0", {0.5f, 1.5f, 5, 15, 14.6f, 14.8f}, -0.3f},
        {"the floor of row 5", {4, 6, 5, 15, 14.9f, 15.1f}, 0},
        {"the stripe left by row 10", {9.2f, 10.8f, 5, 15, 15.4f, 15.6f}, 0.5f},
        {"the side x = 20 below the target's top", {19.9f, 20.1f, 5, 15, 2, 13}, 0},
        {"the bottom", {2, 18, 2, 18, -0.1f, 0.1f}, 0},
    };
    for (const Probe& probe : probes) {
        Bands(1, probe.exact);
        const Colours colours = ColoursIn(DrawInMode(1), probe.region);
        EXPECT_GT(colours.all, 10) << probe.place;
        EXPECT_EQ(colours.Of(kWithin), colours.all) << probe.place;
    }
    float minimum = 0, maximum = 0;
    engine.GetDeviationRange(1, minimum, maximum);
    EXPECT_NEAR(minimum, -0.3f, kPitch / 2);
    EXPECT_NEAR(maximum, 0.5f, kPitch / 2);
    // kind 13 is taken against the target moved out by the offset
    engine.SetTargetOffset(0.2f);
    float offsetMinimum = 0, offsetMaximum = 0;
    engine.GetDeviationRange(13, offsetMinimum, offsetMaximum);
    EXPECT_FLOAT_EQ(offsetMinimum, minimum - 0.2f);
    EXPECT_FLOAT_EQ(offsetMaximum, maximum - 0.2f);
    Bands(13, 0.3f);
    const Colours stripe = ColoursIn(DrawInMode(13), probes[2].region);
    EXPECT_EQ(stripe.Of(kWithin), stripe.all);
}

TEST_F(CalvexDeviationTest, OneGougeAndOneExcessRecordWithTheMovesThatMadeThem) {
    Face(true);
    const std::vector<hbkDeviationRecord> gouges = engine.GetGougeRecords();
    ASSERT_EQ(gouges.size(), 1u);
    EXPECT_NEAR(gouges[0].deviation, -0.3f, kPitch / 2);
    EXPECT_GE(gouges[0].position[0], 0.0f);
    EXPECT_LE(gouges[0].position[0], 3.0f);
    EXPECT_NEAR(gouges[0].position[2], 14.7f, kPitch / 2);
    EXPECT_EQ(gouges[0].moveNumber, 1);
    EXPECT_EQ(gouges[0].toolNumber, 4);
    EXPECT_EQ(gouges[0].targetId, 0);
    const std::vector<hbkDeviationRecord> excesses = engine.GetExcessRecords();
    ASSERT_EQ(excesses.size(), 1u);
    EXPECT_NEAR(excesses[0].deviation, 0.5f, kPitch / 2);
    EXPECT_GE(excesses[0].position[0], 8.0f);
    EXPECT_LE(excesses[0].position[0], 12.0f);
    EXPECT_NEAR(excesses[0].position[2], 15.5f, kPitch / 2);
    EXPECT_EQ(excesses[0].moveNumber, 3);
    EXPECT_EQ(excesses[0].toolNumber, 4);
    // thresholds beyond the spots leave none; the offset moves the records' deviations
    engine.SetGougeThreshold(-0.4f, -1);
    engine.SetExcessThreshold(0.6f, -1);
    EXPECT_TRUE(engine.GetGougeRecords().empty());
    EXPECT_TRUE(engine.GetExcessRecords().empty());
    engine.SetExcessThreshold(0.1f, -1);
    engine.SetTargetOffset(0.2f);
    const std::vector<hbkDeviationRecord> offset = engine.GetExcessRecords();
    ASSERT_EQ(offset.size(), 1u);
    EXPECT_FLOAT_EQ(offset[0].deviation, excesses[0].deviation - 0.2f);
    // a target's own threshold rules its spots
    engine.SetExcessThreshold(0.6f, 0);
    EXPECT_TRUE(engine.GetExcessRecords().empty());
}

TEST_F(CalvexDeviationTest, UpdatedAfterEveryMoveAsAfterAllOfThem) {
    // the deviations kept up to date group by group equal those of one comparison at the end
    Face(true);
    Bands(1, 0.0f);
    const ColourRecordingRenderer stepwise = DrawInMode(1);
    const auto other = library.Create();
    Face(*other, false);
    Bands(*other, 1, 0.0f);
    const ColourRecordingRenderer atOnce = DrawInMode(*other, 1);
    ASSERT_EQ(stepwise.groups.size(), atOnce.groups.size());
    for (const auto& [id, vertices] : stepwise.groups)
        EXPECT_EQ(vertices, atOnce.groups.at(id)) << "group " << id;
}

TEST_F(CalvexDeviationTest, DrawModesColourByTheTargets) {
    Face(true);
    Bands(13, 0.0f);
    const Region gouged{0.5f, 1.5f, 5, 15, 14.6f, 14.8f}, stripe{9.2f, 10.8f, 5, 15, 15.4f, 15.6f},
        floor{4, 6, 5, 15, 14.9f, 15.1f};
    struct Case {
        int32_t mode;
        std::array<float, 3> gouged, stripe, floor;
    };
    const std::array<float, 3> red = {1, 0, 0};
    const Case cases[] = {
        {13, kBelow, kAbove, kWithin},
        {11, kBelow, kAbove, kGrey},   // only gouges and excesses
        {10, red, red, red},           // the single target's colour
    };
    for (const Case& c : cases) {
        const ColourRecordingRenderer renderer = DrawInMode(c.mode);
        for (const auto& [region, colour] : {std::pair{gouged, c.gouged}, {stripe, c.stripe}, {floor, c.floor}}) {
            const Colours colours = ColoursIn(renderer, region);
            EXPECT_GT(colours.all, 10) << "mode " << c.mode;
            EXPECT_EQ(colours.Of(colour), colours.all) << "mode " << c.mode;
        }
    }
    // the solid mode does not colour by the targets
    const Colours all = ColoursIn(DrawInMode(0), {-1, 21, -1, 21, -1, 21});
    EXPECT_EQ(all.Of(kGrey), all.all);
    // a scale without stops leaves the stock in its colour
    engine.GetColorScale(13).Clear();
    const Colours plain = ColoursIn(DrawInMode(13), gouged);
    EXPECT_EQ(plain.Of(kGrey), plain.all);
}

TEST_F(CalvexDeviationTest, TargetListColoursAndIds) {
    engine.SetPrecision(kPitch);
    engine.SetBoxStock({0, 0, 0}, {20, 20, 20}, {}, {});
    // two targets side by side, each with its colour
    std::vector<CalvexUtil::hbNCTargetRecord> targets(2);
    targets[0].mesh = BoxMesh({0, 0, 0}, {10, 20, 15});
    targets[0].red = 1, targets[0].green = 1;
    targets[1].mesh = BoxMesh({10, 0, 0}, {20, 20, 18});
    targets[1].blue = 1;
    engine.SetTargetMeshes(targets, false);
    EXPECT_EQ(engine.HasTarget(), 1);
    const ColourRecordingRenderer renderer = DrawInMode(10);
    const Colours left = ColoursIn(renderer, {1, 4, 2, 18, 19.9f, 20.1f});
    const Colours right = ColoursIn(renderer, {12, 19, 2, 18, 19.9f, 20.1f});
    EXPECT_EQ(left.Of({1, 1, 0}), left.all);
    EXPECT_EQ(right.Of({0, 0, 1}), right.all);
    engine.SetExcessThreshold(0.1f, -1);
    engine.SetExcessThreshold(1.0f, 1);  // 2 mm left over target 1, 5 over target 0
    std::vector<hbkDeviationRecord> excesses = engine.GetExcessRecords();
    ASSERT_EQ(excesses.size(), 1u);  // the top is one patch; its highest point lies over target 0
    EXPECT_EQ(excesses[0].targetId, 0);
    EXPECT_NEAR(excesses[0].deviation, 5, kPitch / 2);
    EXPECT_EQ(excesses[0].moveNumber, 0);
    EXPECT_EQ(excesses[0].toolNumber, -1);  // never cut
    // the scene box holds the targets; a single target replaces the list
    engine.SetTargetMesh(BoxMesh({-5, 0, 0}, {20, 20, 25}), false);
    float lower[3], upper[3];
    engine.GetTargetBoundingBox(lower, upper);
    EXPECT_FLOAT_EQ(lower[0], -5);
    EXPECT_FLOAT_EQ(upper[2], 25);
    EXPECT_FLOAT_EQ(upper[0], 20);
    hbkMeshPointer part;
    EXPECT_TRUE(engine.GetTargetPart(part, -1));
    EXPECT_EQ(engine.GetExcessRecords().size(), 0u);  // the stock lies inside it
    engine.SetTargetMesh(hbkMeshPointer(), false);
    EXPECT_EQ(engine.GetExcessRecords().size(), 1u);  // the list again
}

TEST_F(CalvexDeviationTest, OpenTargetPulledDownAtItsBorders) {
    // only the part's top face, open at every border
    Mesh::PointVector points = {{0, 0, 15}, {20, 0, 15}, {20, 20, 15}, {0, 20, 15}};
    Mesh::TriangleVector triangles = {{{0, 1, 2}, {}}, {{0, 2, 3}, {}}};
    const hbkMeshPointer top(new Mesh(points, triangles, measures::metric));
    engine.SetPrecision(kPitch);
    engine.SetBoxStock({0, 0, 0}, {20, 20, 20}, {}, {});
    Bands(1, 0.0f);
    const Region side{-0.1f, 0.1f, 5, 15, 2, 13}, above{2, 18, 2, 18, 19.9f, 20.1f};
    // without: the stock's sides below the face lie behind its borders, 2 to 13 mm deep
    engine.SetTargetMesh(top, false);
    ColourRecordingRenderer renderer = DrawInMode(1);
    Colours colours = ColoursIn(renderer, side);
    EXPECT_GT(colours.all, 10);
    EXPECT_EQ(colours.Of(kBelow), colours.all);
    // pulled down: the sides lie on its walls
    engine.SetTargetMesh(top, true);
    renderer = DrawInMode(1);
    colours = ColoursIn(renderer, side);
    EXPECT_EQ(colours.Of(kWithin), colours.all);
    colours = ColoursIn(renderer, above);
    EXPECT_GT(colours.all, 10);
    EXPECT_EQ(colours.Of(kAbove), colours.all);
}

TEST_F(CalvexDeviationTest, WithoutTargetOrStockAndRefusedInput) {
    float minimum = 1, maximum = 1;
    engine.GetDeviationRange(13, minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 0);
    EXPECT_TRUE(engine.GetGougeRecords().empty());
    engine.SetTargetMesh(BoxMesh({0, 0, 0}, {1, 1, 1}), false);
    EXPECT_TRUE(engine.GetExcessRecords().empty());  // no stock
    const auto number = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const misc::hbException& error) {
            return error.GetCode();
        }
        return 0;
    };
    EXPECT_EQ(number([&] { engine.GetDeviationRange(2, minimum, maximum); }), 20002);
    // a mesh naming a point it does not have is refused; the previous target stays
    Mesh::PointVector points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Mesh::TriangleVector triangles = {{{0, 1, 7}, {}}};
    const hbkMeshPointer broken(new Mesh(points, triangles, measures::metric));
    EXPECT_EQ(number([&] { engine.SetTargetMesh(broken, false); }), 20002);
    float lower[3], upper[3];
    engine.GetTargetBoundingBox(lower, upper);
    EXPECT_FLOAT_EQ(upper[0], 1);
    // a flat target passes the hand-over and is refused when first compared
    Mesh::TriangleVector flat = {{{0, 1, 1}, {}}};
    engine.SetTargetMesh(hbkMeshPointer(new Mesh(points, flat, measures::metric)), false);
    engine.SetPrecision(kPitch);
    engine.SetBoxStock({0, 0, 0}, {2, 2, 2}, {}, {});
    EXPECT_EQ(number([&] { engine.GetDeviationRange(1, minimum, maximum); }), 20002);
}

} // namespace
} // namespace calvex_test
