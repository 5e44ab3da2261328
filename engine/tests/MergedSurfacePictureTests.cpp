// The stock's surface with its flat regions merged draws the picture the unmerged surface drew:
// the pocket sample's finished stock, lit and seen at a slant on the headless context, once
// from every block's unmerged triangles and once from the surface's merged groups. The frames
// (and their difference) are saved as PNG in the build tree's frame folder.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/hbkBoxSolid.h"
#include "engine/hbkRevolvedTool.h"
#include "engine/hbkStockSurface.h"
#include "SurfaceGroupDrawing.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbHeadlessGLContext.h"

using namespace calvex;

namespace {

using calvex::test::DrawGroup;

constexpr int kWidth = 640, kHeight = 400;

// The pocket sample (samples/pocket-linear.nc): 100 x 60 x 30 mm, a flat end mill of 10 mm, three
// levels of two rings that touch at x = 30 and 70.
void CutPocketSample(hbkTriDexelStock& stock) {
    stock.Fill(hbkBoxSolid({0, 0, 0}, {100, 60, 30}));
    std::vector<hbkLinearMove> moves;
    hbkVec3 at{50, 30, 31};
    auto to = [&](double x, double y, double z) {
        moves.push_back({at, {x, y, z}});
        at = {x, y, z};
    };
    for (const double z : {27.0, 24.0, 21.0}) {
        to(at.x, at.y, z);
        to(35, 27, z), to(65, 27, z), to(65, 33, z), to(35, 33, z), to(35, 27, z);
        to(25, 20, z), to(75, 20, z), to(75, 40, z), to(25, 40, z), to(25, 20, z), to(50, 30, z);
    }
    hbkRevolvedTool tool;
    tool.SetPart(hbkRevolvedTool::cuttingPart,
                 {hbkProfileElement::Line({0, 0}, {5, 0}), hbkProfileElement::Line({5, 0}, {5, 30}),
                  hbkProfileElement::Line({5, 30}, {0, 30})},
                 true);
    stock.RemoveLinearMoves(tool, moves.data(), moves.size());
}

// A frame of the groups draw() draws: the stock seen from the front, above, lit by a light at
// the eye, as the view lights it.
template <class Draw>
CalvexTest::hbColourImage Frame(CalvexTest::hbHeadlessGLContext& context, const Draw& draw, const std::string& name) {
    context.MakeCurrent();
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.1f, 0.1f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-64, 64, -40, 40, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float light[4] = {0.3f, 0.4f, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glRotatef(-50, 1, 0, 0);
    glRotatef(-20, 0, 0, 1);
    glTranslatef(-50, -30, -15);
    glEnable(GL_DEPTH_TEST);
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
    glFinish();
    CalvexTest::hbColourImage image = context.ReadColour();
    CalvexTest::SaveFramePng(image, name);
    return image;
}

int Difference(const CalvexTest::hbColourImage::Pixel& a, const CalvexTest::hbColourImage::Pixel& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST(MergedSurfacePicture, TheFinishedPocketLooksAsItDidUnmerged) {
    hbkTriDexelStock stock({0, 0, 0}, {100, 60, 30}, 0.2);
    CutPocketSample(stock);
    hbkStockSurface surface(stock);
    surface.Update();
    int cells[3];
    LatticeCells(stock, cells);
    std::vector<hbkSurfaceGroup> unmerged;
    std::size_t unmergedTriangles = 0;
    hbkExtractionScratch scratch;
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        int lo[3], hi[3], rest = id;
        for (int a = 0; a < 3; ++a) {
            const int blocks = (cells[a] + surface.BlockCells() - 1) / surface.BlockCells();
            lo[a] = rest % blocks * surface.BlockCells();
            hi[a] = std::min(lo[a] + surface.BlockCells(), cells[a]);
            rest /= blocks;
        }
        unmerged.emplace_back();
        ExtractSurfaceBlock(stock, lo, hi, scratch, unmerged.back());
        unmergedTriangles += unmerged.back().TriangleCount();
    }
    EXPECT_LT(surface.TriangleCount() * 20, unmergedTriangles);

    CalvexTest::hbHeadlessGLContext context(kWidth, kHeight);
    const CalvexTest::hbColourImage before = Frame(
        context, [&] { std::for_each(unmerged.begin(), unmerged.end(), DrawGroup); }, "merged_surface_unmerged");
    const CalvexTest::hbColourImage after = Frame(
        context,
        [&] {
            for (int32_t id = 0; id < surface.GroupCount(); ++id)
                DrawGroup(surface.Group(id));
        },
        "merged_surface_merged");
    CalvexTest::hbHeadlessGLContext::ReleaseCurrent();

    // the pixels that differ, white on black
    CalvexTest::hbColourImage difference = before;
    const CalvexTest::hbColourImage::Pixel background = before.At(2, 2);
    std::vector<char> differs(static_cast<std::size_t>(kWidth) * kHeight, 0);
    int stockPixels = 0, differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto a = before.At(x, y), b = after.At(x, y);
            stockPixels += a == background && b == background ? 0 : 1;
            const bool d = Difference(a, b) > 16;
            differs[static_cast<std::size_t>(y) * kWidth + x] = d ? 1 : 0;
            differing += d ? 1 : 0;
            std::fill_n(difference.rgba.begin() + 4 * (y * kWidth + x), 3, d ? 255 : 0);
        }
    CalvexTest::SaveFramePng(difference, "merged_surface_difference");
    EXPECT_GT(stockPixels, kWidth * kHeight / 4);
    // only along sharp edges, where the unmerged corners' normals leaned half way round: lines a
    // pixel or two wide (at 0.2 mm a cell is about a pixel here), never a patch of a face
    EXPECT_LT(differing, stockPixels / 40) << differing << " of " << stockPixels << " pixels differ";
    int patches = 0;
    for (int y = 1; y + 1 < kHeight; ++y)
        for (int x = 1; x + 1 < kWidth; ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; ++dy)
                for (int dx = -1; dx <= 1 && all; ++dx)
                    all = differs[static_cast<std::size_t>(y + dy) * kWidth + (x + dx)] != 0;
            patches += all ? 1 : 0;
        }
    EXPECT_EQ(patches, 0) << "pixels whose whole 3 x 3 neighbourhood differs";
    // the faces themselves: the top, the pocket's floor, a wall
    for (const auto& [x, y] : {std::pair{100, 300}, std::pair{330, 200}, std::pair{540, 250}})
        EXPECT_LE(Difference(before.At(x, y), after.At(x, y)), 2) << x << ", " << y;
}

} // namespace
