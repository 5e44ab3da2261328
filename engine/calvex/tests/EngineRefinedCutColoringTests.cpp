// The colourings by what cut the surface over a refined region, through the library: a box
// cut by two tools whose cuts cross in the region's box, refined four times finer. The refined
// vertices carry the tool, flag, length, the cut texture of the move that made them, and agree
// with the workpiece's own vertices of the same faces outside the box; switching modes pushes
// the right colours again; the engine's own display shows them.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BmpImages.h"
#include "CalvexLibrary.h"
#include "ColourRecordingRenderer.h"
#include "EngineTools.h"
#include "platform/tests/TestFolder.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbHeadlessGLContext.h"
#include "TopViewProjection.h"

namespace calvex_test {
namespace {

using testsupport::TestFolder;

constexpr int32_t kRefinedIds = 1 << 30;  // renderer ids of the refined regions
constexpr std::array<float, 3> kGrey = {0.6f, 0.6f, 0.6f};
using Colour3 = std::array<float, 3>;

// Where a vertex lies on the cut box (0..20 x 0..20 x 0..10): the first cut is a slot along x
// (flat tool of radius 2, y 8..12, floor z = 8), the second a ball of radius 1.5 along y at
// x = 10 (its groove's bottom at z = 6.5, its shank's walls at x = 8.5 and 11.5 up through the
// top). Vertices within margin of another face are none of these.
enum class Place { none, firstFloor, firstWall, secondGroove, secondWall, top };

Place PlaceOf(const std::array<float, 3>& p, double margin) {
    constexpr double kOn = 1e-3;
    const double x = std::abs(p[0] - 10), y = std::abs(p[1] - 10), z = p[2];
    if (std::abs(z - 10) < kOn)
        return x > 1.5 + margin && y > 2 + margin ? Place::top : Place::none;
    if (std::abs(z - 8) < kOn)
        return y < 2 - margin && x > 1.5 + margin ? Place::firstFloor : Place::none;
    if (std::abs(y - 2) < kOn && z > 8 + margin && z < 10 - margin && x > 1.5 + margin)
        return Place::firstWall;
    if (std::abs(x - 1.5) < kOn && z > 8 + margin && z < 10 - margin && y > 2 + margin)
        return Place::secondWall;
    if (z < 8 - margin && z > 6.4 && x < 1.5 - margin)
        return Place::secondGroove;
    return Place::none;
}

// The refined box and the colours seen on each place, with their counts: of the refined
// group (refined true) or of the workpiece's groups (false).
using PlaceColours = std::map<Place, std::map<Colour3, int>>;
const double kBoxLo[3] = {6, 6, 5}, kBoxHi[3] = {14, 14, 11};

template <class Renderer>
PlaceColours ColoursByPlace(const Renderer& renderer, bool refined) {
    PlaceColours seen;
    for (const auto& [id, vertices] : renderer.groups) {
        if ((id >= kRefinedIds) != refined)
            continue;
        for (const ColourRecordingRenderer::Vertex& v : vertices) {
            // (the workpiece's triangles cut at the box have new corners on its faces: they are
            // looked at too) not where the cuts leave the stock's sides
            bool nearSide = false;
            for (int k = 0; k < 2; ++k)
                nearSide = nearSide || v.position[k] < 1 || v.position[k] > 19;
            if (!refined && nearSide)
                continue;
            // the refined pitch is 0.1, the workpiece's 0.4: two of either from another face
            const Place place = PlaceOf(v.position, refined ? 0.25 : 0.85);
            if (place != Place::none)
                ++seen[place][{v.color[0], v.color[1], v.color[2]}];
        }
    }
    return seen;
}

// The one colour seen on place ({-1, -1, -1} when none or several).
Colour3 OneColour(const PlaceColours& seen, Place place) {
    const auto found = seen.find(place);
    EXPECT_TRUE(found != seen.end() && found->second.size() == 1) << "place " << int(place);


    if (found == seen.end() || found->second.size() != 1)
        return {-1, -1, -1};
    EXPECT_GT(found->second.begin()->second, 3) << "place " << int(place);
    return found->second.begin()->first;
}

class CalvexRefinedCutColoringTest : public CalvexEngineTest {
protected:
    // The two cuts, drawn after each move in the tool mode as the program draws. Move 1: tool 0,
    // flag 1, 30 mm long; move 2: tool 3, flag 2, 24 mm.
    void SetUp() override {
        engine.SetPrecision(0.4f);
        engine.SetBoxStock({0, 0, 0}, {20, 20, 10}, {}, {});
        engine.SetWorkpieceColor(kGrey[0], kGrey[1], kGrey[2], 1.0f);
        engine.SetDrawMode(2);
        ColourRecordingRenderer renderer;
        engine.Draw(&renderer);
        engine.SetMoveTool({{FlatTool(2, 20), 0}});
        engine.SetMoveNumber(1);
        engine.SetMoveFlag(1);
        engine.SimulateLinearMove(At(-5, 10, 8), At(25, 10, 8));
        engine.Draw(&renderer);
        engine.SetMoveTool({{BallTool(1.5, 20), 3}});
        engine.SetMoveNumber(2);
        engine.SetMoveFlag(2);
        engine.SimulateLinearMove(At(10, -2, 6.5f), At(10, 22, 6.5f));
        engine.Draw(&renderer);
    }
    // The box refined at level 4 (pitch 0.1).
    void RefineTheBox() {
        CalvexUtil::RefineBox entry;
        entry.box.min = {float(kBoxLo[0]), float(kBoxLo[1]), float(kBoxLo[2])};
        entry.box.max = {float(kBoxHi[0]), float(kBoxHi[1]), float(kBoxHi[2])};
        entry.level = 4;
        engine.Refine({entry});
    }
    // cut image: one texel, uncut image: one texel
    const Texel cutTexel{250, 0, 0}, uncutTexel{120, 80, 40};
    void SetTextures() {
        WriteBmp(folder / "wood_cut.bmp", {{cutTexel}});
        WriteBmp(folder / "wood_uncut.bmp", {{uncutTexel}});
        hbkTextureDefinition texture;
        texture.cutTextureWidth = texture.cutTextureHeight = 10;
        texture.uncutTextureWidth = texture.uncutTextureHeight = 200;
        texture.cutTexturePath = misc::hbString(folder / "wood_cut.bmp");
        texture.uncutTexturePath = misc::hbString(folder / "wood_uncut.bmp");
        engine.SetTextureDefinition(texture);
    }
    template <class Renderer = ColourRecordingRenderer>
    Renderer Drawn(int32_t mode) {
        engine.SetDrawMode(mode);
        Renderer renderer;
        engine.Draw(&renderer);
        return renderer;
    }
    TestFolder folder;
};

// Each mode's colours on the refined faces: the first cut's floor and walls in the first
// move's colour, the second's groove and walls in the second's, the uncut top as the workpiece
// leaves it; the same colours as the workpiece's own vertices on those faces outside the box.
TEST_F(CalvexRefinedCutColoringTest, RefinedVerticesCarryTheCutThatMadeThem) {
    SetTextures();
    RefineTheBox();
    struct Case {
        int32_t mode;
        Colour3 first, second, top;  // {-1, ...}: as the workpiece shows it
    };
    const Colour3 kAsWorkpiece = {-1, -1, -1};
    const Case cases[] = {
        {2, {0.55f, 0.75f, 1}, {1, 1, 0}, kGrey},  // tools 0 and 3
        {14, {0, 0.8f, 0}, {0, 0, 1}, kGrey},      // flags 1 and 2
        {4, kAsWorkpiece, kAsWorkpiece, kGrey},    // 30 and 24 mm of the 30 mm diagonal
        {12, {1, 0.55f, 0}, {1, 0.55f, 0}, kGrey},
        {8, Colour(cutTexel), Colour(cutTexel), Colour(uncutTexel)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        const ColourRecordingRenderer drawn = Drawn(c.mode);
        ASSERT_EQ(drawn.groups.count(kRefinedIds), 1u) << "the refined region is drawn";
        const PlaceColours refined = ColoursByPlace(drawn, true), workpiece = ColoursByPlace(drawn, false);
        const Colour3 first = OneColour(refined, Place::firstFloor), second = OneColour(refined, Place::secondGroove);
        EXPECT_EQ(OneColour(refined, Place::firstWall), first);
        EXPECT_EQ(OneColour(refined, Place::secondWall), second);
        EXPECT_EQ(OneColour(refined, Place::top), c.top);
        if (c.first != kAsWorkpiece) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(second, c.second);
        } else {
            EXPECT_NE(first, second);
        }
        // the workpiece's groups cut by one move only come merged, with vertices at their
        // corners only: its floors are cut by both
        EXPECT_EQ(OneColour(workpiece, Place::firstFloor), first);
        EXPECT_EQ(OneColour(workpiece, Place::secondGroove), second);
        for (const auto& [place, colours] : workpiece)
            EXPECT_EQ(OneColour(workpiece, place), OneColour(refined, place)) << "place " << int(place);
    }
}

// The non-indexed renderers get the same colours at the same places.
TEST_F(CalvexRefinedCutColoringTest, TheTriangleRendererGetsTheSameColours) {
    RefineTheBox();
    const ColourRecordingRenderer indexed = Drawn(2);
    const auto triangles = Drawn<ColourRecordingTriangleRenderer>(2);
    ASSERT_EQ(triangles.groups.count(kRefinedIds), 1u);
    std::map<std::array<float, 3>, std::array<float, 4>> colourAt;
    for (const ColourRecordingRenderer::Vertex& v : indexed.groups.at(kRefinedIds))
        colourAt[v.position] = v.color;
    std::set<Colour3> colours;
    for (const ColourRecordingRenderer::Vertex& v : triangles.groups.at(kRefinedIds)) {
        ASSERT_EQ(colourAt.count(v.position), 1u);
        EXPECT_EQ(colourAt[v.position], v.color);
        colours.insert({v.color[0], v.color[1], v.color[2]});
    }
    EXPECT_EQ(colours.size(), 3u) << "both tools' colours and the workpiece's";
}

// A renderer kept over switches of the mode holds after each Draw what a new one gets: the
// refined group pushed again in the new mode's colours, no stale ones.
TEST_F(CalvexRefinedCutColoringTest, SwitchingTheModePushesTheRefinedGroupAgain) {
    SetTextures();
    RefineTheBox();
    ColourRecordingRenderer kept;
    std::set<std::vector<std::array<float, 4>>> refinedSeen;  // the refined group's colours
    for (const int32_t mode : {2, 0, 14, 2, 8, 4, 7, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        engine.SetDrawMode(mode);
        engine.Draw(&kept);
        const ColourRecordingRenderer fresh = Drawn(mode);
        ASSERT_EQ(kept.groups.size(), fresh.groups.size());
        for (const auto& [id, vertices] : fresh.groups) {
            ASSERT_EQ(kept.groups.count(id), 1u) << "group " << id;
            EXPECT_TRUE(kept.groups.at(id) == vertices) << "group " << id;
        }
        ASSERT_EQ(fresh.groups.count(kRefinedIds), 1u);
        std::vector<std::array<float, 4>> colours;
        for (const ColourRecordingRenderer::Vertex& v : fresh.groups.at(kRefinedIds))
            colours.push_back(v.color);
        refinedSeen.insert(colours);
    }
    // modes 2 (three times), 0, 14, 8, 4 and 7 each colour the region their own way
    EXPECT_EQ(refinedSeen.size(), 6u);
}

// The engine's own display under the tool colouring, seen from above unlit (x and y 0..20 over
// 640 pixels, pixel (px, row) over x = (px + 0.5) / 32, y = (row + 0.5) / 32, GL rows up): in
// the box the second tool's groove shows its colour and the finer surface (its depths differ
// from the workpiece's), the first's floor and the top theirs; outside the box the depths are
// the workpiece's (frames refined_cut_colours_*.png).
class CalvexRefinedCutDisplayTest : public CalvexRefinedCutColoringTest {
protected:
    static constexpr int kSize = 640;
    CalvexTest::hbHeadlessGLContext context{kSize, kSize};
    void TearDown() override { CalvexTest::hbHeadlessGLContext::ReleaseCurrent(); }
    void Frame(const std::string& name, CalvexTest::hbColourImage& colour, CalvexTest::hbDepthImage& depth) {
        context.MakeCurrent();
        calvex_test::LookDownOntoSquare(kSize, 20);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        engine.UpdateDisplay();
        glFinish();
        colour = context.ReadColour();
        depth = context.ReadDepth();
        CalvexTest::SaveFramePng(colour, name);
    }
    static int Pixel(double mm) { return static_cast<int>(mm * 32); }
    static std::array<int, 3> Rgb(const CalvexTest::hbColourImage& image, double x, double y) {
        const auto p = image.At(Pixel(x), Pixel(y));
        return {int(p.r), int(p.g), int(p.b)};
    }
    // How many pixels of the row at y, x from x0 to x1, differ in depth between a and b.
    static int DepthsDiffering(const CalvexTest::hbDepthImage& a, const CalvexTest::hbDepthImage& b, double y,
                               double x0, double x1) {
        int differing = 0;
        for (int px = Pixel(x0); px < Pixel(x1); ++px)
            differing += a.At(px, Pixel(y)) != b.At(px, Pixel(y)) ? 1 : 0;
        return differing;
    }
};

TEST_F(CalvexRefinedCutDisplayTest, TheDisplayShowsTheRefinedRegionInTheToolColours) {
    CalvexTest::hbColourImage coarseColour, colour, solidColour;
    CalvexTest::hbDepthImage coarseDepth, depth, solidDepth;
    Frame("refined_cut_colours_before", coarseColour, coarseDepth);
    RefineTheBox();
    Frame("refined_cut_colours_tool", colour, depth);
    engine.SetDrawMode(0);
    Frame("refined_cut_colours_solid", solidColour, solidDepth);
    const auto near = [](const std::array<int, 3>& rgb, const Colour3& expected) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(rgb[std::size_t(c)] - expected[std::size_t(c)] * 255) > 1.5)
                return false;
        return true;
    };
    // the second tool's groove at y = 7 (outside the first slot) and y = 10 (inside it)
    for (const double y : {7.0, 10.0})
        EXPECT_TRUE(near(Rgb(colour, 10, y), {1, 1, 0})) << "groove at y " << y;
    EXPECT_TRUE(near(Rgb(colour, 7, 10), {0.55f, 0.75f, 1})) << "the first slot's floor";
    EXPECT_TRUE(near(Rgb(colour, 7, 7), kGrey)) << "the top";
    EXPECT_TRUE(near(Rgb(colour, 3, 10), {0.55f, 0.75f, 1})) << "the first slot's floor outside the box";
    // the workpiece's triangles cut at the box keep their colours up to its faces
    EXPECT_TRUE(near(Rgb(colour, 10, 14.1), {1, 1, 0})) << "the groove just outside the box";
    EXPECT_TRUE(near(Rgb(colour, 5.9, 10), {0.55f, 0.75f, 1})) << "the first slot's floor just outside the box";
    EXPECT_TRUE(near(Rgb(solidColour, 10, 7), kGrey));
    // across the groove: in the box the refined surface, outside it the workpiece's
    EXPECT_GT(DepthsDiffering(coarseDepth, depth, 7, 8.6, 11.4), 10) << "the refined groove is drawn in the box";
    EXPECT_EQ(DepthsDiffering(coarseDepth, depth, 3, 8.6, 11.4), 0) << "outside the box the workpiece's";
}

} // namespace
} // namespace calvex_test
