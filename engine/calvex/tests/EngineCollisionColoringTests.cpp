// Collision colouring through the library: after a holder collision at the side of a box
// stock, the vertices pushed to a renderer are red where the colliding holder (or, without
// "mark colliding tool elements only", the arbor beside it too) touched the stock, projected
// along z when asked, and nowhere while the colouring is off outside draw mode 9; the engine's
// own display shows the same colours in a headless GL context (frames collision_coloring_*.png).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "ColourRecordingRenderer.h"
#include "EngineTools.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbHeadlessGLContext.h"

namespace calvex_test {
namespace {

struct Box {
    float x0, x1, y0, y1, z0, z1;
    bool Holds(const std::array<float, 3>& p) const {
        return p[0] >= x0 && p[0] <= x1 && p[1] >= y0 && p[1] <= y1 && p[2] >= z0 && p[2] <= z1;
    }
};

// How many vertices in a box are red and how many are in it.
struct Count {
    int red = 0, all = 0;
};

class CalvexCollisionColoringTest : public CalvexEngineTest {
protected:
    // A 100 x 50 x 20 box at 0.25 mm, grey; a flat end mill of radius 3 and length 10 with its
    // arbor (radius 10, 10 to 50 above the tip) and holder (radius 20, 50 to 110). The axis at
    // x = 108, the tip at z = -35: the holder overlaps the stock over x 88..100, z 15..20, the
    // arbor over x 98..100, z 0..15. Only the holder's check is on.
    void SetUp() override {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
        engine.SetWorkpieceColor(0.6f, 0.6f, 0.6f, 1.0f);
        engine.SetMoveTool({{FlatTool(3, 10), 4}});
        ToolBehaviourRecord behaviour;
        engine.GetAddMaterial(behaviour, 0);
        behaviour.Part(hbkToolPart::Arbor).collisionCheck = 0;
        behaviour.Part(hbkToolPart::Holder).collisionCheck = 1;
        engine.AddMaterial(behaviour, 0);
        engine.SetMoveNumber(5);
        engine.SimulateLinearMove(At(108, -10, -35), At(108, 60, -35));
        std::vector<hbkCrashRecord> records;
        engine.GetCrashRecords(records);
        ASSERT_EQ(records.size(), 1u);
        ASSERT_EQ(records[0].flags, hbkCrashRecord::kHolder);
    }
    void Coloring(bool on, bool projected, bool collidingOnly) {
        const bool flags[3] = {on, projected, collidingOnly};
        engine.SetCollisionColoring(flags);
    }
    Count Red(ColourRecordingRenderer& renderer, const Box& box) {
        Count count;
        for (const auto& [id, vertices] : renderer.groups)
            for (const ColourRecordingRenderer::Vertex& v : vertices) {
                if (!box.Holds(v.position))
                    continue;
                ++count.all;
                if (v.color[0] == 1.0f && v.color[1] == 0.0f && v.color[2] == 0.0f)
                    ++count.red;
                else
                    EXPECT_EQ(v.color, (std::array<float, 4>{0.6f, 0.6f, 0.6f, 1.0f}));
            }
        return count;
    }
};

// Regions of the surface, away from the marks' edges (a pitch and more).
const Box kSideByHolder{99.9f, 100.1f, 5, 45, 16, 19};    // side face, holder's depths
const Box kSideByArbor{99.9f, 100.1f, 5, 45, 3, 12};      // side face, the arbor's depths
const Box kTopUnderHolder{89, 97, 5, 45, 19.9f, 20.1f};   // top face under the holder
const Box kBottomUnderHolder{89, 97, 5, 45, -0.1f, 0.1f}; // bottom face below it
const Box kTopFarAway{10, 80, 5, 45, 19.9f, 20.1f};

TEST_F(CalvexCollisionColoringTest, TheVerticesTheCollisionTouchedAreRed) {
    struct Case {
        std::string what;
        bool on, projected, collidingOnly;
        int32_t mode;
        // red: every vertex of the region; else none
        bool sideByHolder, sideByArbor, topUnderHolder, bottomUnderHolder;
    };
    const std::vector<Case> cases = {
        {"off", false, false, false, 0, false, false, false, false},
        {"on", true, false, false, 0, true, true, true, false},
        {"on, colliding parts only", true, false, true, 0, true, false, true, false},
        {"on, projected", true, true, false, 0, true, true, true, true},
        {"on, projected, colliding parts only", true, true, true, 0, true, true, true, true},  // the holder's columns
        {"off, draw mode 9", false, false, false, 9, true, true, true, false},
        {"off, draw mode 9, colliding parts only", false, false, true, 9, true, false, true, false},
    };
    ColourRecordingRenderer kept;  // one renderer through all cases: gets every group at a change
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Coloring(c.on, c.projected, c.collidingOnly);
        engine.SetDrawMode(c.mode);
        // a colouring gets a vertex in every cell; without one, flat faces come merged (a few
        // vertices at their corners), and none may be red
        const bool painted = c.on || c.mode == 9;
        ColourRecordingRenderer fresh;
        for (ColourRecordingRenderer* renderer : {&fresh, &kept}) {
            engine.Draw(renderer);
            const auto expect = [&](const Box& box, bool red, const char* where) {
                const Count count = Red(*renderer, box);
                if (painted) {
                    ASSERT_GT(count.all, 10) << where;
                }
                EXPECT_EQ(count.red, red ? count.all : 0) << where;
            };
            expect(kSideByHolder, c.sideByHolder, "side face by the holder");
            expect(kSideByArbor, c.sideByArbor, "side face by the arbor");
            expect(kTopUnderHolder, c.topUnderHolder, "top face under the holder");
            expect(kBottomUnderHolder, c.bottomUnderHolder, "bottom face below the holder");
            expect(kTopFarAway, false, "top face far away");
        }
    }
}

TEST_F(CalvexCollisionColoringTest, ALaterCollisionRepaintsOnlyTheGroupsItReaches) {
    for (bool projected : {false, true}) {
        SCOPED_TRACE(projected);
        SetUp();
        Coloring(true, projected, false);
        ColourRecordingRenderer kept;
        engine.Draw(&kept);
        const std::size_t groups = kept.groups.size();
        kept.updates = 0;
        // the holder at the other side: axis at x = -8, overlapping x 0..12, z 15..20
        engine.SimulateLinearMove(At(-8, -10, -35), At(-8, 60, -35));
        EXPECT_TRUE(engine.Draw(&kept));
        EXPECT_GT(kept.updates, 0);
        EXPECT_LT(static_cast<std::size_t>(kept.updates), groups / 2) << "not every group again";
        ColourRecordingRenderer fresh;
        engine.Draw(&fresh);
        EXPECT_TRUE(kept.groups == fresh.groups) << "the same colours as a renderer given every group";
        const Count side = Red(kept, {-0.1f, 0.1f, 5, 45, 16, 19});
        ASSERT_GT(side.all, 10);
        EXPECT_EQ(side.red, side.all);
        // nothing new: nothing pushed
        kept.updates = 0;
        EXPECT_FALSE(engine.Draw(&kept));
        EXPECT_EQ(kept.updates, 0);
        engine.ResetSimulation();
    }
}

TEST_F(CalvexCollisionColoringTest, ARapidCollisionColoursItsCutAndAResetForgetsTheMarks) {
    Coloring(true, false, true);
    engine.SetRapidMove(true);
    engine.SetMoveNumber(6);
    // a rapid at half height through the stock along y at x = 30: its flute collides
    engine.SimulateLinearMove(At(30, -10, 5), At(30, 60, 5));
    std::vector<hbkCrashRecord> records;
    engine.GetCrashRecords(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].flags, hbkCrashRecord::kRapidEdge);
    ColourRecordingRenderer renderer;
    engine.Draw(&renderer);
    const Count floor = Red(renderer, {28, 32, 5, 45, 4.9f, 5.1f});  // the cut's floor
    ASSERT_GT(floor.all, 10);
    EXPECT_EQ(floor.red, floor.all);
    EXPECT_EQ(Red(renderer, kTopFarAway).red, 0);

    engine.ResetSimulation();
    engine.SetPrecision(0.25f);
    engine.SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
    ColourRecordingRenderer after;
    engine.Draw(&after);
    const Count whole = Red(after, {-1, 101, -1, 51, -1, 21});
    EXPECT_GT(whole.all, 100);
    EXPECT_EQ(whole.red, 0);
}

TEST_F(CalvexCollisionColoringTest, SettingTheFlagsNeverFailsForValidArguments) {
    for (int bits = 0; bits < 8; ++bits) {
        const bool flags[3] = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        EXPECT_NO_THROW(engine.SetCollisionColoring(flags));
    }
    engine.ResetSimulation();  // no stock
    const bool flags[3] = {true, true, true};
    EXPECT_NO_THROW(engine.SetCollisionColoring(flags));
    ColourRecordingRenderer renderer;
    EXPECT_NO_THROW(engine.Draw(&renderer));
}

// The engine's own display, looking at the side face x = 100 from +x.
class CalvexCollisionColoringDisplayTest : public CalvexCollisionColoringTest {
protected:
    CalvexTest::hbHeadlessGLContext context{140, 60};
    void SetUp() override {
        CalvexCollisionColoringTest::SetUp();
        context.MakeCurrent();
        glViewport(0, 0, 140, 60);
        // view coordinates (y, z, x): y -10 .. 60 across, z -5 .. 25 up, 0.5 mm a pixel
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-10, 60, -5, 25, -200, 10);
        glMatrixMode(GL_MODELVIEW);
        const float toView[16] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
        glLoadMatrixf(toView);
    }
    void TearDown() override { CalvexTest::hbHeadlessGLContext::ReleaseCurrent(); }
    CalvexTest::hbColourImage Frame(const std::string& name) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        engine.UpdateDisplay();
        glFinish();
        CalvexTest::hbColourImage image = context.ReadColour();
        CalvexTest::SaveFramePng(image, name);
        return image;
    }
    // The pixel showing side-face point (y, z); GL rows count up.
    static CalvexTest::hbColourImage::Pixel At(const CalvexTest::hbColourImage& image, float y, float z) {
        return image.At(static_cast<int>((y + 10) * 2), static_cast<int>((z + 5) * 2));
    }
};

TEST_F(CalvexCollisionColoringDisplayTest, TheSideFaceShowsTheCollisionInRed) {
    using Pixel = CalvexTest::hbColourImage::Pixel;
    const Pixel red{255, 0, 0, 255}, black{0, 0, 0, 255};
    const auto grey = [](const Pixel& p) { return p.r == p.g && p.g == p.b && p.r > 140 && p.r < 170; };
    Coloring(true, false, false);
    const CalvexTest::hbColourImage any = Frame("collision_coloring_any_part");
    EXPECT_EQ(At(any, 25, 17.5f), red) << "holder";
    EXPECT_EQ(At(any, 25, 7), red) << "arbor";
    EXPECT_EQ(At(any, 55, 10), black) << "beside the stock";
    Coloring(true, false, true);
    const CalvexTest::hbColourImage colliding = Frame("collision_coloring_colliding_part");
    EXPECT_EQ(At(colliding, 25, 17.5f), red) << "holder";
    EXPECT_TRUE(grey(At(colliding, 25, 7))) << "arbor, not reported";
    Coloring(false, false, false);
    const CalvexTest::hbColourImage off = Frame("collision_coloring_off");
    EXPECT_TRUE(grey(At(off, 25, 17.5f)));
    EXPECT_TRUE(grey(At(off, 25, 7)));
}

} // namespace
} // namespace calvex_test
