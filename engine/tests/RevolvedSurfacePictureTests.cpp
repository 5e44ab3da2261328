// A turned bar drawn from its section's revolution looks as the same bar drawn from its rays'
// extracted surface: a stepped, grooved and profiled bar, lit and seen at a slant on the headless
// context, once from the stock surface's groups and once from the revolved groups. A revolution
// that is wrong (its triangles turned inwards, or the section before the profile) is told apart
// by the same measure. The frames and their difference are saved as PNG in the build tree's
// frame folder.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/hbkCylinderSolid.h"
#include "engine/hbkRevolvedSurface.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkTurnedSection.h"
#include "engine/hbkTurningSweep.h"
#include "SurfaceGroupDrawing.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbHeadlessGLContext.h"

using namespace calvex;

namespace {

using calvex::test::DrawGroup;

constexpr int kWidth = 640, kHeight = 400;
constexpr double kRadius = 10, kLength = 30, kPitch = 0.1;

struct Move {
    std::vector<hbkVec2> outline; // placed at the move's start, (a, r)
    hbkVec2 by;
};

// A step to radius 8 from a = 12, a groove 2 wide to radius 5 at a = 5, then a profile
// r = 6.5 + sin(a / 2) from a = 29 to 14, of a diamond insert.
std::vector<Move> Job() {
    std::vector<Move> moves;
    const auto path = [&](const std::vector<hbkVec2>& tool, const std::vector<hbkVec2>& tips) {
        for (std::size_t k = 1; k < tips.size(); ++k) {
            std::vector<hbkVec2> placed;
            for (const hbkVec2& p : tool) {
                placed.push_back(p + tips[k - 1]);
            }
            moves.push_back({placed, tips[k] - tips[k - 1]});
        }
    };
    const std::vector<hbkVec2> square{{0, 0}, {2, 0}, {2, 30}, {0, 30}};
    path(square, {{33, 8}, {12, 8}});
    path(square, {{5, 12}, {5, 5}});
    std::vector<hbkVec2> profile{{31, 9}};
    for (double a = 29; a >= 14; a -= 0.5) {
        profile.push_back({a, 6.5 + std::sin(a / 2)});
    }
    path({{0, 0}, {5, 1}, {6, 8}, {1, 6}}, profile);
    return moves;
}

// A frame of the groups draw() draws: the bar seen from its side, a little from above, lit by a
// light at the eye as the view lights it; back faces culled, as a closed surface allows.
template <class Draw>
CalvexTest::hbColourImage Frame(CalvexTest::hbHeadlessGLContext& context, const Draw& draw, const std::string& name) {
    context.MakeCurrent();
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.1f, 0.1f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-20, 20, -12.5, 12.5, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float light[4] = {0.3f, 0.4f, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glRotatef(25, 1, 0, 0);
    glRotatef(-90, 0, 1, 0);
    glTranslatef(0, 0, static_cast<float>(-kLength / 2));
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glColor4f(0.75f, 0.72f, 0.6f, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    draw();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisable(GL_CULL_FACE);
    glFinish();
    CalvexTest::hbColourImage image = context.ReadColour();
    CalvexTest::SaveFramePng(image, name);
    return image;
}

int Difference(const CalvexTest::hbColourImage::Pixel& a, const CalvexTest::hbColourImage::Pixel& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct Comparison {
    int stockPixels = 0, differing = 0;
};

// The pixels where the frames differ by more than 16 levels of a colour, of those either shows
// the stock in; the difference saved white on black when name is given.
Comparison Compare(const CalvexTest::hbColourImage& a, const CalvexTest::hbColourImage& b, const std::string& name) {
    Comparison c;
    CalvexTest::hbColourImage difference = a;
    const CalvexTest::hbColourImage::Pixel background = a.At(2, 2);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto pa = a.At(x, y), pb = b.At(x, y);
            c.stockPixels += pa == background && pb == background ? 0 : 1;
            const bool d = Difference(pa, pb) > 16;
            c.differing += d ? 1 : 0;
            std::fill_n(difference.rgba.begin() + 4 * (y * kWidth + x), 3, d ? 255 : 0);
        }
    if (!name.empty())
        CalvexTest::SaveFramePng(difference, name);
    return c;
}

std::vector<hbkSurfaceGroup> Inverted(std::vector<hbkRevolvedGroup> groups) {
    std::vector<hbkSurfaceGroup> out;
    for (hbkRevolvedGroup& g : groups) {
        for (std::size_t t = 0; t < g.group.TriangleCount(); ++t)
            std::swap(g.group.indices[3 * t + 1], g.group.indices[3 * t + 2]);
        for (float& n : g.group.normals)
            n = -n;
        out.push_back(std::move(g.group));
    }
    return out;
}

TEST(RevolvedSurfacePicture, TheTurnedBarLooksAsItsExtractedSurface) {
    hbkTriDexelStock stock({-kRadius, -kRadius, 0}, {kRadius, kRadius, kLength}, kPitch);
    stock.Fill(hbkCylinderSolid({0, 0, 0}, {0, 0, 1}, kRadius, kLength));
    hbkTurnedSection section(2, 0, kLength, 0, kRadius);
    hbkTurnedSection beforeProfile = section;
    const std::vector<Move> job = Job();
    std::vector<hbkTurningSweep> sweeps;
    for (std::size_t m = 0; m < job.size(); ++m) {
        section.SubtractMove(job[m].outline, job[m].by);
        sweeps.emplace_back(2, job[m].outline, job[m].by);
        if (m == 1)
            beforeProfile = section;
    }
    std::vector<const hbkRaySweep*> pointers;
    for (const hbkTurningSweep& s : sweeps)
        pointers.push_back(&s);
    stock.RemoveSweeps(pointers.data(), pointers.size());
    hbkStockSurface surface(stock);
    surface.Update();

    hbkBlockLattice lattice;
    lattice.origin = stock.Grid(2).Origin();
    lattice.pitch = kPitch;
    LatticeCells(stock, lattice.cells);
    lattice.blockCells = surface.BlockCells();
    const double tolerance = kPitch / 10;
    const std::vector<hbkRevolvedGroup> revolved = RevolveSection(section.Loops(), 2, lattice, tolerance);
    const std::vector<hbkRevolvedGroup> early = RevolveSection(beforeProfile.Loops(), 2, lattice, tolerance);
    const std::vector<hbkSurfaceGroup> inverted = Inverted(RevolveSection(section.Loops(), 2, lattice, tolerance));
    const auto drawRevolved = [](const std::vector<hbkRevolvedGroup>& groups) {
        return [&groups] {
            for (const hbkRevolvedGroup& g : groups)
                DrawGroup(g.group);
        };
    };

    CalvexTest::hbHeadlessGLContext context(kWidth, kHeight);
    const CalvexTest::hbColourImage extracted = Frame(
        context,
        [&] {
            for (int32_t id = 0; id < surface.GroupCount(); ++id)
                DrawGroup(surface.Group(id));
        },
        "revolved_surface_extracted");
    const CalvexTest::hbColourImage fromSection = Frame(context, drawRevolved(revolved), "revolved_surface_revolved");
    const CalvexTest::hbColourImage wrongSection = Frame(context, drawRevolved(early), "revolved_surface_early");
    const CalvexTest::hbColourImage turnedInwards = Frame(
        context, [&] { std::for_each(inverted.begin(), inverted.end(), DrawGroup); }, "revolved_surface_inwards");
    CalvexTest::hbHeadlessGLContext::ReleaseCurrent();

    const Comparison same = Compare(extracted, fromSection, "revolved_surface_difference");
    EXPECT_GT(same.stockPixels, kWidth * kHeight / 4);
    // along the steps' and the groove's sharp edges and the silhouette, a pixel or two wide
    EXPECT_LT(same.differing, same.stockPixels / 25) << same.differing << " of " << same.stockPixels;
    for (const auto& [what, wrong] :
         {std::pair{"the section before the profile", &wrongSection}, std::pair{"turned inwards", &turnedInwards}}) {
        const Comparison c = Compare(extracted, *wrong, "");
        EXPECT_GT(c.differing, c.stockPixels / 10) << what << ": " << c.differing << " of " << c.stockPixels;
    }
}

} // namespace
