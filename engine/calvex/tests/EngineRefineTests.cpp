// Refinement through the library: a ball groove cut at a pitch of 0.4 mm and a region of it
// simulated again four times finer; the refined surface replaces the workpiece's triangles in
// the region's box. Refinement at once (Refine) and in the background (StartRefine,
// automatic refinement), its notifier, stopping it, and its refusals.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CalvexLibrary.h"
#include "ColourRecordingRenderer.h"
#include "EngineTools.h"
#include "MeshTools.h"
#include "engine/api/hbkRefineNotifier.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbHeadlessGLContext.h"
#include "TopViewProjection.h"

namespace calvex_test {
namespace {

constexpr int32_t kRefinedIds = 1 << 30;  // renderer ids of the refined regions

// A ball of radius 0.8 along x at y = 10.1, its centre at z = 10.5: the groove across the top
// of the box 0..20 x 0..20 x 0..10 is the circle of radius 0.8 about (y, z) = (10.1, 10.5).
constexpr double kRadius = 0.8, kCentreY = 10.1, kCentreZ = 10.5, kTop = 10;

// Distance of a point of the stock's surface near the groove from the analytic surface: the
// groove's circle below the top, the top face beside the groove.
double GrooveDistance(double y, double z) {
    const double dy = y - kCentreY, dz = z - kCentreZ;
    const double width = std::sqrt(kRadius * kRadius - (kTop - kCentreZ) * (kTop - kCentreZ));
    double best = 1e30;
    const double r = std::hypot(dy, dz);
    // the nearest circle point lies below the top
    if (r > 0 && kCentreZ + dz * kRadius / r <= kTop)
        best = std::abs(r - kRadius);
    if (std::abs(dy) >= width)
        best = std::min(best, std::abs(z - kTop));
    // the groove's edges
    for (const double side : {-width, width})
        best = std::min(best, std::hypot(y - (kCentreY + side), z - kTop));
    return best;
}

struct Triangle {
    double p[3][3];
    double Centre(int k) const { return (p[0][k] + p[1][k] + p[2][k]) / 3; }
};

std::vector<Triangle> Triangles(const std::vector<float>& corners) {
    std::vector<Triangle> triangles(corners.size() / 9);
    for (std::size_t t = 0; t < triangles.size(); ++t)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                triangles[t].p[c][k] = corners[9 * t + 3 * static_cast<std::size_t>(c) + static_cast<std::size_t>(k)];
    return triangles;
}

struct Box {
    double lo[3], hi[3];
    bool Holds(const Triangle& t, double inset = 0) const {
        for (int k = 0; k < 3; ++k)
            if (t.Centre(k) < lo[k] + inset || t.Centre(k) > hi[k] - inset)
                return false;
        return true;
    }
};

// Whether the triangle has a part of positive area inside box shrunk by inset on every side
// (the triangle cut by the box's six planes).
bool Overlaps(const Triangle& t, const Box& box, double inset) {
    using Point = std::array<double, 3>;
    std::vector<Point> polygon = {{t.p[0][0], t.p[0][1], t.p[0][2]}, {t.p[1][0], t.p[1][1], t.p[1][2]},
                                  {t.p[2][0], t.p[2][1], t.p[2][2]}};
    for (int plane = 0; plane < 6 && polygon.size() >= 3; ++plane) {
        const int k = plane / 2;
        const double sign = plane % 2 ? 1 : -1;
        const double bound = plane % 2 ? box.hi[k] - inset : box.lo[k] + inset;
        std::vector<Point> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point& a = polygon[i];
            const Point& b = polygon[(i + 1) % polygon.size()];
            const double fa = sign * (a[k] - bound), fb = sign * (b[k] - bound);
            if (fa < 0)
                kept.push_back(a);
            if ((fa < 0) != (fb < 0)) {
                Point c;
                for (int j = 0; j < 3; ++j)
                    c[j] = a[j] + (b[j] - a[j]) * fa / (fa - fb);
                kept.push_back(c);
            }
        }
        polygon.swap(kept);
    }
    return polygon.size() >= 3;
}

std::size_t Overlapping(const std::vector<Triangle>& triangles, const Box& box, double inset) {
    return std::count_if(triangles.begin(), triangles.end(), [&](const Triangle& t) { return Overlaps(t, box, inset); });
}

CalvexUtil::RefineBox Entry(const Box& box, int32_t level, int32_t pass = 0) {
    CalvexUtil::RefineBox entry;
    entry.box.min = {float(box.lo[0]), float(box.lo[1]), float(box.lo[2])};
    entry.box.max = {float(box.hi[0]), float(box.hi[1]), float(box.hi[2])};
    entry.level = level;
    entry.pass = pass;
    return entry;
}

// The greatest distance from the groove of the triangles' corners, edge middles and centres
// over the triangles whose centre lies in box (shrunk by inset).
double WorstGrooveDistance(const std::vector<Triangle>& triangles, const Box& box, double inset) {
    double worst = 0;
    for (const Triangle& t : triangles) {
        if (!box.Holds(t, inset))
            continue;
        const double w[7][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {.5, .5, 0}, {0, .5, .5}, {.5, 0, .5}, {1. / 3, 1. / 3, 1. / 3}};
        for (const auto& weights : w) {
            double y = 0, z = 0;
            for (int c = 0; c < 3; ++c) {
                y += weights[c] * t.p[c][1];
                z += weights[c] * t.p[c][2];
            }
            worst = std::max(worst, GrooveDistance(y, z));
        }
    }
    return worst;
}

// The volume the triangles enclose (divergence theorem).
double Enclosed(const std::vector<Triangle>& triangles) {
    double volume = 0;
    for (const Triangle& t : triangles) {
        const double* a = t.p[0];
        const double* b = t.p[1];
        const double* c = t.p[2];
        volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                   a[2] * (b[0] * c[1] - b[1] * c[0])) / 6;
    }
    return volume;
}

class RecordingNotifier : public CalvexUtil::RefineNotifier {
public:
    void Redraw() override { ++redraws; }
    void RefineStarted() override {
        ++started;
        thread = std::this_thread::get_id();
    }
    void RefineFinished() override { ++finished; }
    void RefineAborted() override { ++aborted; }
    void RefineProgress(float a, float b) override {
        ++progress;
        last = a;
        EXPECT_GE(b, 0.0f);
        EXPECT_LE(b, 1.0f);
    }
    std::atomic<int> redraws{0}, started{0}, finished{0}, aborted{0}, progress{0};
    std::atomic<float> last{0};
    std::thread::id thread;
};

class CalvexRefineTest : public CalvexEngineTest {
protected:
    void SetUp() override {
        engine.SetPrecision(0.4f);
        engine.SetBoxStock({0, 0, 0}, {20, 20, 10}, {}, {});
        engine.SetMoveTool({{BallTool(kRadius, 20), 1}});
        engine.SimulateLinearMove(At(-5, float(kCentreY), float(kCentreZ - kRadius)),
                                  At(25, float(kCentreY), float(kCentreZ - kRadius)));
        notifier = new RecordingNotifier;
        engine.SetRefineNotifier(misc::hbAutoPointer<CalvexUtil::RefineNotifier>(notifier));
    }
    // Draws into the renderer; the triangles of the workpiece's tiles and of the refined groups.
    void DrawnTriangles(std::vector<Triangle>& coarse, std::vector<Triangle>& refined) {
        engine.Draw(&renderer);
        coarse.clear();
        refined.clear();
        for (const auto& [id, corners] : renderer.log.groups) {
            const std::vector<Triangle> triangles = Triangles(corners);
            (id >= kRefinedIds ? refined : coarse).insert((id >= kRefinedIds ? refined : coarse).end(),
                                                         triangles.begin(), triangles.end());
        }
    }
    bool WaitUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 6000 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    }
    RecordingIndexedRenderer renderer;
    RecordingNotifier* notifier = nullptr;
    const Box region{{7, 5, 5}, {13, 15, 11}};
};

// The coarse surface of a ball groove already lies within some 0.02 to 0.07 mm of it at a
// pitch of 0.4 (a quarter of the pitch is 0.1), whatever the ball's radius from the pitch on:
// what tells the refined surface apart is that it lies within a quarter of its own pitch.
TEST_F(CalvexRefineTest, ARefinedGrooveLiesWithinAQuarterOfItsFinerPitchWhereTheCoarseOneDoesNot) {
    std::vector<Triangle> coarse, refined;
    DrawnTriangles(coarse, refined);
    ASSERT_TRUE(refined.empty());
    const double pitch = 0.4, finer = pitch / 4;
    const double coarseWorst = WorstGrooveDistance(coarse, region, 0.5);
    EXPECT_GT(coarseWorst, finer / 4);
    EXPECT_LT(coarseWorst, pitch / 4);
    const double coarseVolume = Enclosed(coarse);

    engine.Refine({Entry(region, 4)});
    DrawnTriangles(coarse, refined);
    ASSERT_FALSE(refined.empty());
    const double refinedWorst = WorstGrooveDistance(refined, region, 0.0);
    EXPECT_LT(refinedWorst, finer / 4);
    // the refined surface fills the box: the workpiece's triangles are cut away inside it
    EXPECT_EQ(Overlapping(coarse, region, 1e-3), 0u);
    for (const Triangle& t : refined)
        EXPECT_TRUE(region.Holds(t, -1e-4));
    // coarse outside and refined inside still close the stock: the same volume within what
    // the finer surface changes
    std::vector<Triangle> all = coarse;
    all.insert(all.end(), refined.begin(), refined.end());
    EXPECT_NEAR(Enclosed(all), coarseVolume, 2e-3 * coarseVolume);
    EXPECT_EQ(notifier->started.load(), 1);
    EXPECT_EQ(notifier->finished.load(), 1);
    EXPECT_EQ(notifier->aborted.load(), 0);
    EXPECT_GE(notifier->progress.load(), 1);
    EXPECT_EQ(notifier->last.load(), 1.0f);
    EXPECT_GE(notifier->redraws.load(), 1);
}

TEST_F(CalvexRefineTest, AMoveThroughTheRegionDropsItAndOneBesideItDoesNot) {
    engine.Refine({Entry(region, 4)});
    std::vector<Triangle> coarse, refined;
    DrawnTriangles(coarse, refined);
    ASSERT_FALSE(refined.empty());
    // far from the box: the region stays
    engine.SimulateLinearMove(At(2, -5, 8), At(2, 25, 8));
    DrawnTriangles(coarse, refined);
    EXPECT_FALSE(refined.empty());
    // through it: the workpiece's own triangles come back
    engine.SimulateLinearMove(At(10, -5, 8), At(10, 25, 8));
    DrawnTriangles(coarse, refined);
    EXPECT_TRUE(refined.empty());
    EXPECT_GT(Overlapping(coarse, region, 0.5), 0u);
}

// Colourings over a refined region. By the deviation from a target box up to z = 9.5 (three
// bands: below 0.3, to 0.45, above), every refined vertex has the colour of its own deviation,
// z - 9.5, and all three bands show (the groove's floor, its walls, the top); by part, the
// refined vertices have the workpiece's part colour; by tool, the groove has its move's colour
// and the uncut top the workpiece's (two cuts: EngineRefinedCutColoringTests.cpp).
TEST_F(CalvexRefineTest, ColouringsPaintTheRefinedRegion) {
    constexpr std::array<float, 3> kLow = {1, 0, 0}, kMiddle = {0, 1, 0}, kHigh = {0, 0, 1};
    constexpr std::array<float, 4> kGrey = {0.6f, 0.6f, 0.6f, 1};
    engine.SetWorkpieceColor(kGrey[0], kGrey[1], kGrey[2], kGrey[3]);
    engine.SetTargetMesh(BoxMesh({0, 0, 0}, {20, 20, 9.5f}), false);
    hbMotraxCalvex::ColorScale& scale = engine.GetColorScale(1);
    scale.Clear();
    scale.AddColor(0.3f, kLow[0], kLow[1], kLow[2]);
    scale.AddColor(0.45f, kMiddle[0], kMiddle[1], kMiddle[2]);
    scale.AddColor(1e9f, kHigh[0], kHigh[1], kHigh[2]);
    engine.Refine({Entry(region, 4)});
    const auto drawIn = [&](int32_t mode) {
        engine.SetDrawMode(mode);
        ColourRecordingRenderer drawn;
        engine.Draw(&drawn);
        return drawn;
    };
    {
        SCOPED_TRACE("deviation");
        const ColourRecordingRenderer drawn = drawIn(1);
        ASSERT_EQ(drawn.groups.count(kRefinedIds), 1u) << "the refined region is drawn under the colouring";
        std::map<std::array<float, 3>, int> seen;
        int wrong = 0;
        for (const ColourRecordingRenderer::Vertex& v : drawn.groups.at(kRefinedIds)) {
            const float d = v.position[2] - 9.5f;
            if (std::abs(d - 0.3f) < 2e-3f || std::abs(d - 0.45f) < 2e-3f)
                continue;  // on a band's edge
            const std::array<float, 3> rgb = {v.color[0], v.color[1], v.color[2]};
            ++seen[rgb];
            wrong += rgb != (d < 0.3f ? kLow : d < 0.45f ? kMiddle : kHigh) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0);
        for (const auto& band : {kLow, kMiddle, kHigh})
            EXPECT_GT(seen[band], 10);
    }
    {
        SCOPED_TRACE("part");
        const ColourRecordingRenderer drawn = drawIn(7);
        ASSERT_EQ(drawn.groups.count(kRefinedIds), 1u);
        const std::array<float, 4> part = drawn.groups.begin()->second.front().color;
        EXPECT_NE(part, kGrey) << "the part's colour is not the workpiece's";
        for (const auto& [id, vertices] : drawn.groups)
            for (const ColourRecordingRenderer::Vertex& v : vertices)
                ASSERT_EQ(v.color, part) << "group " << id;
    }
    {
        SCOPED_TRACE("by cut");
        const ColourRecordingRenderer drawn = drawIn(2);
        ASSERT_EQ(drawn.groups.count(kRefinedIds), 1u) << "the refined region is drawn under the colouring";
        std::set<std::array<float, 4>> groove, top;
        for (const ColourRecordingRenderer::Vertex& v : drawn.groups.at(kRefinedIds)) {
            if (v.position[2] < kTop - 0.05f)
                groove.insert(v.color);
            else if (std::abs(v.position[1] - kCentreY) > 0.75)
                top.insert(v.color);
        }
        ASSERT_EQ(groove.size(), 1u) << "the groove in its move's colour";
        EXPECT_NE(*groove.begin(), kGrey);
        EXPECT_EQ(top, (std::set<std::array<float, 4>>{kGrey})) << "the uncut top in the workpiece colour";
    }
}

TEST_F(CalvexRefineTest, EmptyAndUnrefinedLayoutsDoNothing) {
    const Box whole{{-1, -1, -1}, {21, 21, 11}};
    for (const CalvexUtil::RefineLayout& layout :
         {CalvexUtil::RefineLayout{}, CalvexUtil::RefineLayout{Entry(region, 1), Entry(whole, -32, 1)}}) {
        engine.Refine(layout);
        engine.StartRefine(layout, 500);
        engine.StopRefine();
        std::vector<Triangle> coarse, refined;
        DrawnTriangles(coarse, refined);
        EXPECT_TRUE(refined.empty());
    }
    EXPECT_EQ(notifier->started.load(), 0);
}

TEST_F(CalvexRefineTest, ABackgroundRefinementTellsItsNotifierFromAnotherThreadAndIsDrawnWhenDone) {
    engine.StartRefine({Entry(region, 4)}, 500);
    ASSERT_TRUE(WaitUntil([&] { return notifier->finished + notifier->aborted > 0; }));
    EXPECT_EQ(notifier->finished.load(), 1);
    EXPECT_NE(notifier->thread, std::this_thread::get_id());
    EXPECT_GE(notifier->redraws.load(), 1);
    std::vector<Triangle> coarse, refined;
    DrawnTriangles(coarse, refined);
    EXPECT_FALSE(refined.empty());
    EXPECT_LT(WorstGrooveDistance(refined, region, 0.0), 0.025);
}

TEST_F(CalvexRefineTest, StoppingInTheMiddleLeavesEachRegionCoarseOrWhollyRefined) {
    // eight regions along the groove, each long enough to take a while
    CalvexUtil::RefineLayout layout;
    std::vector<Box> boxes;
    for (int i = 0; i < 8; ++i) {
        boxes.push_back({{2.0 * i + 2, 6, 6}, {2.0 * i + 4, 14, 11}});
        layout.push_back(Entry(boxes.back(), 16));
    }
    std::vector<Triangle> coarse, refined;
    DrawnTriangles(coarse, refined);
    const double volume = Enclosed(coarse);
    engine.StartRefine(layout, 1);
    ASSERT_TRUE(WaitUntil([&] { return notifier->redraws > 0; }));
    engine.StopRefine();
    EXPECT_EQ(notifier->started.load(), 1);
    EXPECT_EQ(notifier->finished.load() + notifier->aborted.load(), 1);
    DrawnTriangles(coarse, refined);
    int refinedBoxes = 0;
    for (const Box& box : boxes) {
        const bool isRefined = Overlapping(refined, box, 1e-3) > 0;
        refinedBoxes += isRefined;
        // the workpiece's triangles there or the refined ones, never both, never neither
        EXPECT_NE(isRefined, Overlapping(coarse, box, 1e-3) > 0);
    }
    EXPECT_GE(refinedBoxes, 1);
    std::vector<Triangle> all = coarse;
    all.insert(all.end(), refined.begin(), refined.end());
    EXPECT_NEAR(Enclosed(all), volume, 2e-3 * volume);
    // starting again finishes the rest
    engine.StartRefine(layout, 1);
    ASSERT_TRUE(WaitUntil([&] { return notifier->finished + notifier->aborted == 2; }));
    EXPECT_EQ(notifier->started.load(), 2);
    EXPECT_GE(notifier->finished.load(), 1);
    engine.StopRefine();
    DrawnTriangles(coarse, refined);
    for (const Box& box : boxes)
        EXPECT_GT(Overlapping(refined, box, 1e-3), 0u);
}

TEST_F(CalvexRefineTest, AutomaticRefinementRefinesEachNewLayout) {
    EXPECT_FALSE(engine.IsAutoRefineRunning());
    engine.StartAutoRefine(1000, {});
    EXPECT_TRUE(engine.IsAutoRefineRunning());
    engine.UpdateAutoRefineLayout({Entry(region, 4)});
    ASSERT_TRUE(WaitUntil([&] { return notifier->finished > 0; }));
    std::vector<Triangle> coarse, refined;
    DrawnTriangles(coarse, refined);
    EXPECT_FALSE(refined.empty());
    // the same layout again starts nothing
    engine.UpdateAutoRefineLayout({Entry(region, 4)});
    EXPECT_EQ(notifier->started.load(), 1);
    engine.StopAutoRefine();
    EXPECT_FALSE(engine.IsAutoRefineRunning());
    // a layout handed while stopped is kept, not refined
    engine.UpdateAutoRefineLayout({Entry(region, 2)});
    EXPECT_EQ(notifier->started.load(), 1);
}

TEST_F(CalvexRefineTest, RefusalsAreNumberedAndNameWhy) {
    const Box huge{{0, 0, 0}, {20, 20, 10}};
    CalvexUtil::RefineBox nan = Entry(region, 4);
    nan.box.max.x = std::nanf("");
    struct Case {
        const char* name;
        CalvexUtil::RefineLayout layout;
        int32_t code;
        const wchar_t* says;
    };
    const Case cases[] = {
        {"the feature layout", {Entry(huge, 0)}, 20001, L"features"},
        {"a level above 32", {Entry(region, 64)}, 20002, L"level 64"},
        {"a box that is not finite", {nan}, 20002, L"not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& action : std::vector<std::function<void()>>{[&] { engine.Refine(c.layout); },
                                                                     [&] { engine.StartRefine(c.layout, 500); }}) {
            const Error error = ErrorOf(action);
            EXPECT_EQ(error.code, c.code);
            EXPECT_NE(error.message.find(c.says), std::wstring::npos);
        }
    }
    // a workpiece whose history the engine cannot play again
    engine.SubtractMesh(BoxMesh({1, 1, 1}, {3, 3, 3}), 0);
    const Error error = ErrorOf([&] { engine.Refine({Entry(region, 4)}); });
    EXPECT_EQ(error.code, 20007);
    EXPECT_NE(error.message.find(L"taken from it"), std::wstring::npos);
    EXPECT_EQ(notifier->started.load(), 0);
}

TEST_F(CalvexRefineTest, ATurnedStockIsRefusedNamingTheMoves) {
    engine.SetPrecision(0.5f);
    engine.SetCylinderStock(40, 10, {0, 0, 0}, {0, 0, 1}, {}, {});
    engine.SetTurningRotaryAxis(2);
    engine.SetTurningSpindleMode(1);
    engine.SetMoveTool({{RectangleLatheTool(2), 0}});
    engine.SimulateLinearMove(At(8, 0, 50), At(8, 0, 30));
    const Error error = ErrorOf([&] { engine.Refine({Entry({{-5, -5, 30}, {5, 5, 40}}, 2)}); });
    EXPECT_EQ(error.code, 20007);
    EXPECT_NE(error.message.find(L"turning"), std::wstring::npos);
}

// The groove seen from above in a headless context: x and y 0..20 over 640 pixels (1/32 mm a
// pixel), the pixel (px, py) over x = (px + 0.5) / 32, y = 20 - (py + 0.5) / 32.
class CalvexRefinedViewTest : public CalvexRefineTest {
protected:
    static constexpr int kSize = 640;
    CalvexTest::hbHeadlessGLContext context{kSize, kSize};
    void SetUp() override {
        CalvexRefineTest::SetUp();
        context.MakeCurrent();
        calvex_test::LookDownOntoSquare(kSize, 20);
    }
    void TearDown() override { CalvexTest::hbHeadlessGLContext::ReleaseCurrent(); }
    static double GrooveZ(double y) {
        const double dy = y - kCentreY;
        return std::abs(dy) < kRadius ? std::min(kTop, kCentreZ - std::sqrt(kRadius * kRadius - dy * dy)) : kTop;
    }
    // The worst height error of the picks straight down at x = 10 across the groove, away from
    // its sharp edges (half width 0.62): there a hit on the tangent plane of the nearest ray is
    // off by the ray's distance times the slope, whatever the pitch.
    double WorstPick() {
        engine.Draw(&renderer);  // notes the camera
        double worst = 0;
        int picks = 0;
        for (int py = 0; py < kSize; ++py) {
            const double y = 20 - (py + 0.5) / 32;
            if (std::abs(y - kCentreY) > 0.5)
                continue;
            hbkPoint3f position;
            EXPECT_TRUE(engine.PickPoint(320, py, position));
            EXPECT_NEAR(position.y, y, 1e-4);
            worst = std::max(worst, std::abs(position.z - GrooveZ(y)));
            ++picks;
        }
        EXPECT_GT(picks, 25);
        return worst;
    }
    // The engine's own display drawn lit, its depth read back (the frame saved as name).
    CalvexTest::hbDepthImage Frame(const std::string& name) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        engine.UpdateDisplay();
        glFinish();
        CalvexTest::SaveFramePng(context.ReadColour(), name);
        return context.ReadDepth();
    }
    // The worst height error of the displayed surface across the groove at x (as WorstPick);
    // the depth 0 .. 1 is z from 100 down to -100.
    static double WorstDisplayed(const CalvexTest::hbDepthImage& frame, double x) {
        double worst = 0;
        const int px = static_cast<int>(x * 32);
        for (int row = 0; row < kSize; ++row) {
            const double y = (row + 0.5) / 32;  // GL rows count up
            if (std::abs(y - kCentreY) > 0.5)
                continue;
            const double z = 100 * (1 - 2.0 * frame.At(px, row));
            worst = std::max(worst, std::abs(z - GrooveZ(y)));
        }
        return worst;
    }
};

// Picks straight down across the groove meet the refined material inside the region's box:
// within the sag of the finer pitch (the workpiece's own hits, between its rays, lie farther
// off); GetPickedPointInfo there takes the refined place and normal and the move that cut it.
TEST_F(CalvexRefinedViewTest, APickInARefinedRegionMeetsTheRefinedMaterial) {
    const double coarse = WorstPick();
    engine.Refine({Entry(region, 4)});
    const double refined = WorstPick();
    EXPECT_GT(coarse, 0.01) << "the workpiece's picks are farther off than the refined";
    EXPECT_LT(refined, 0.004);
    const double y = 10.3;
    const float z = float(GrooveZ(y));
    hbkPickedPointInfo info;
    ASSERT_TRUE(engine.GetPickedPointInfo({10, float(y), z}, info, 1.0f));
    EXPECT_NEAR(info.position.z, z, 0.002);
    const double ny = (kCentreY - y) / kRadius, nz = (kCentreZ - z) / kRadius;
    // the normal of the nearest fine ray (a pitch of 0.1 turns it by up to 0.0625 here; the
    // workpiece's nearest ray, at 0.1 and farther, by 0.125 and more)
    EXPECT_NEAR(info.normal.y, ny, 0.07);
    EXPECT_NEAR(info.normal.z, nz, 0.07);
    EXPECT_TRUE(info.hasTool);
    EXPECT_EQ(info.toolNumber, 1);
}

// The engine's own display draws the refined region in its box as Draw does: across the
// groove inside the box (x = 10) its depth follows the finer surface, outside it (x = 3) the
// workpiece's surface is drawn as before (frames refined_display_*.png).
TEST_F(CalvexRefinedViewTest, TheEnginesOwnDisplayDrawsTheRefinedRegion) {
    const CalvexTest::hbDepthImage coarse = Frame("refined_display_before");
    engine.Refine({Entry(region, 4)});
    const CalvexTest::hbDepthImage refined = Frame("refined_display_after");
    const double inside = WorstDisplayed(coarse, 10), refinedInside = WorstDisplayed(refined, 10);
    EXPECT_GT(inside, 0.01) << "the workpiece's surface lies farther off";
    EXPECT_LT(refinedInside, 0.004);
    EXPECT_EQ(WorstDisplayed(refined, 3), WorstDisplayed(coarse, 3));
}

} // namespace
} // namespace calvex_test
