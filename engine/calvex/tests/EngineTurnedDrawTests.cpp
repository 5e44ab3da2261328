// A bar turned only about its axis is drawn from its section: after every Draw the pushed tiles
// form a closed, 2-manifold, outward surface within a pitch of the one the rays give (sampled
// both ways), a Draw pushes only the tiles whose triangles changed, and what a renderer holds
// is what a new one gets. The first move that does not turn about the axis, and every drawing
// that reads the extracted groups (a colouring, a hidden chunk), take the surface from the
// rays: it is then what an engine whose surface always came from the rays draws.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "CalvexLibrary.h"
#include "ColourRecordingRenderer.h"
#include "EngineTools.h"
#include "TurnedBarStart.h"
#include "engine/hbkPointTriangleDistance.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"

namespace calvex_test {
namespace {

using calvex::hbkMeasuredTriangle;
using calvex::hbkVec3;

constexpr float kPitch = kTurnedBarPitch;

// The job: passes along a bar of radius 10 about z (0 .. 30) in 1 mm moves, a groove, a
// cone; a step is drawn after its moves.
using Step = std::vector<std::pair<hbkMovePose, hbkMovePose>>;
std::vector<Step> Steps() {
    std::vector<Step> steps;
    for (float r : {9.0f, 8.0f}) {
        Step pass;
        for (float z = 33; z > 2; z -= 1)
            pass.push_back({At(r, 0, z), At(r, 0, z - 1)});
        steps.push_back(pass);
    }
    steps.push_back({{At(12, 0, 15), At(6, 0, 15)}});  // a groove to radius 6
    steps.push_back({{At(8, 0, 30), At(6, 0, 24)}});   // a cone at the end
    return steps;
}

void Play(hbMotraxCalvex& engine, const Step& step) {
    for (const auto& [from, to] : step)
        engine.SimulateLinearMove(from, to);
}

// A renderer's triangles, corner positions in order, over all its groups.
std::vector<std::array<float, 3>> Corners(const RendererLog& log) {
    std::vector<std::array<float, 3>> corners;
    for (const auto& [id, floats] : log.groups)
        for (std::size_t i = 0; i + 2 < floats.size(); i += 3)
            corners.push_back({floats[i], floats[i + 1], floats[i + 2]});
    return corners;
}

// Closed and 2-manifold (every directed edge once, its reverse once) and outward (the volume it
// encloses positive); returns that volume.
double CheckClosedOutward(const std::vector<std::array<float, 3>>& corners) {
    std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, int> edges;
    double volume = 0;
    for (std::size_t t = 0; t + 2 < corners.size(); t += 3) {
        for (int e = 0; e < 3; ++e)
            ++edges[{corners[t + e], corners[t + (e + 1) % 3]}];
        const hbkVec3 a{corners[t][0], corners[t][1], corners[t][2]}, b{corners[t + 1][0], corners[t + 1][1], corners[t + 1][2]},
            c{corners[t + 2][0], corners[t + 2][1], corners[t + 2][2]};
        volume += Dot(a, Cross(b, c)) / 6;
    }
    std::size_t bad = 0;
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        bad += count != 1 || reverse == edges.end() || reverse->second != 1;
    }
    EXPECT_EQ(bad, 0u) << "of " << edges.size() << " directed edges";
    EXPECT_GT(volume, 0);
    return volume;
}

// The largest distance from a corner of `from` to the triangles of `to`, up to limit (a corner
// with no triangle within limit counts as limit).
double FarthestCorner(const std::vector<std::array<float, 3>>& from, const std::vector<std::array<float, 3>>& to,
                      double limit) {
    const double cell = 1.0;
    const auto key = [&](double x, double y, double z) {
        const auto c = [&](double v) { return int64_t(std::floor(v / cell)) & 0xfffff; };
        return (c(x) << 40) | (c(y) << 20) | c(z);
    };
    std::unordered_map<int64_t, std::vector<hbkMeasuredTriangle>> grid;
    for (std::size_t t = 0; t + 2 < to.size(); t += 3) {
        const hbkVec3 p[3] = {{to[t][0], to[t][1], to[t][2]}, {to[t + 1][0], to[t + 1][1], to[t + 1][2]},
                              {to[t + 2][0], to[t + 2][1], to[t + 2][2]}};
        const hbkMeasuredTriangle triangle(p[0], p[1], p[2]);
        hbkVec3 lo = p[0], hi = p[0];
        for (const hbkVec3& q : p)
            for (int k = 0; k < 3; ++k)
                lo[k] = std::min(lo[k], q[k]), hi[k] = std::max(hi[k], q[k]);
        for (double x = std::floor(lo.x / cell) * cell; x <= hi.x; x += cell)
            for (double y = std::floor(lo.y / cell) * cell; y <= hi.y; y += cell)
                for (double z = std::floor(lo.z / cell) * cell; z <= hi.z; z += cell)
                    grid[key(x, y, z)].push_back(triangle);
    }
    double farthest = 0;
    for (const std::array<float, 3>& c : from) {
        const hbkVec3 p{c[0], c[1], c[2]};
        double nearest = limit * limit;
        for (double x = p.x - limit; x <= p.x + limit + cell; x += cell)
            for (double y = p.y - limit; y <= p.y + limit + cell; y += cell)
                for (double z = p.z - limit; z <= p.z + limit + cell; z += cell)
                    if (const auto it = grid.find(key(x, y, z)); it != grid.end())
                        for (const hbkMeasuredTriangle& t : it->second)
                            nearest = std::min(nearest, t.DistanceSquared(p));
        farthest = std::max(farthest, std::sqrt(nearest));
    }
    return farthest;
}

// Draws three times (the extracted surface settles: a fresh extraction's triangles).
void DrawSettled(hbMotraxCalvex& engine, CalvexUtil::hbkAbstractRendererBase& renderer) {
    for (int k = 0; k < 3; ++k)
        engine.Draw(&renderer);
}

TEST(CalvexTurnedDraw, EachDrawOfATurningJobIsTheClosedRevolvedSectionWithinAPitchOfTheRays) {
    CalvexLibrary library;
    auto turned = library.Create();
    auto fromRays = library.Create();
    StartTurnedBar(*turned, false, RectangleLatheTool(2));
    StartTurnedBar(*fromRays, true, RectangleLatheTool(2));
    RecordingIndexedRenderer renderer, rays;
    turned->Draw(&renderer);
    for (const Step& step : Steps()) {
        SCOPED_TRACE("step of " + std::to_string(step.size()) + " moves");
        const std::map<int32_t, std::vector<float>> before = renderer.log.groups;
        renderer.log.Clear();
        Play(*turned, step);
        EXPECT_TRUE(turned->Draw(&renderer));
        // the tiles pushed are those whose triangles changed, each once
        std::set<int32_t> changed;
        for (const auto& [id, floats] : renderer.log.groups)
            if (const auto it = before.find(id); it == before.end() || it->second != floats)
                changed.insert(id);
        for (const auto& [id, floats] : before)
            if (!renderer.log.groups.count(id))
                changed.insert(id);
        std::set<int32_t> pushed(renderer.log.updated.begin(), renderer.log.updated.end());
        pushed.insert(renderer.log.deleted.begin(), renderer.log.deleted.end());
        EXPECT_EQ(pushed, changed);
        EXPECT_EQ(pushed.size(), renderer.log.updated.size() + renderer.log.deleted.size());
        // what it holds is what a new renderer gets
        RecordingIndexedRenderer fresh;
        turned->Draw(&fresh);
        EXPECT_EQ(fresh.log.groups, renderer.log.groups);
        // a Draw without a move pushes nothing
        renderer.log.Clear();
        EXPECT_FALSE(turned->Draw(&renderer));
        EXPECT_TRUE(renderer.log.updated.empty());

        const std::vector<std::array<float, 3>> revolved = Corners(renderer.log);
        const double volume = CheckClosedOutward(revolved);
        EXPECT_NEAR(volume, turned->GetCurrentVolume(), 1e-2 * volume);
        EXPECT_EQ(std::size_t(turned->GetDrawnTriangles()), revolved.size() / 3);
        // the surface the rays give, from the engine that draws the rays
        Play(*fromRays, step);
        DrawSettled(*fromRays, rays);
        const std::vector<std::array<float, 3>> extracted = Corners(rays.log);
        EXPECT_LE(FarthestCorner(revolved, extracted, 2 * kPitch), kPitch);
        EXPECT_LE(FarthestCorner(extracted, revolved, 2 * kPitch), kPitch);
    }
}

// What breaks the symmetry or reads the extracted groups, after the job: the surface is the
// one an engine that always drew the rays draws, closed.
TEST(CalvexTurnedDraw, AMoveThatDoesNotTurnAboutTheAxisOrAColouringDrawsTheRays) {
    struct Case {
        const char* name;
        std::function<void(hbMotraxCalvex&)> act;
        bool colours = false; // the drawing paints more than the workpiece colour
        int32_t mode = 0;     // the draw mode through the job
    };
    const std::vector<Case> cases = {
        {"a milling move with the spindle in milling mode",
         [](hbMotraxCalvex& e) {
             e.SetTurningSpindleMode(0);
             e.SetMoveTool({{FlatTool(2, 10), 0}});
             e.SimulateLinearMove(At(0, -15, 28), At(0, 15, 28));
         }},
        {"a mill-turn move (a milling tool off the axis, the spindle turning)",
         [](hbMotraxCalvex& e) {
             e.SetMoveTool({{FlatTool(2, 10), 0}});
             e.SimulateLinearMove(At(7, 0, 36), At(7, 0, 26));
         }},
        {"a drill on the rotary axis",
         [](hbMotraxCalvex& e) {
             e.SetMoveTool({{FlatTool(1.5, 20), 0}});
             e.SimulateLinearMove(At(0, 0, 40), At(0, 0, 22));
         }},
        {"the insert with the stock standing still",
         [](hbMotraxCalvex& e) {
             e.SetTurningSpindleMode(0);
             e.SimulateLinearMove(At(9, 0, 20), At(6, 0, 20));
         }},
        {"a turning move about another axis",
         [](hbMotraxCalvex& e) {
             e.SetTurningRotaryAxis(0);
             e.SimulateLinearMove(At(9, 0, 20), At(8, 0, 20));
         }},
        {"the colouring by what cut the surface, through the job", [](hbMotraxCalvex&) {}, true, 2},
        {"the collision colouring",
         [](hbMotraxCalvex& e) {
             const bool flags[3] = {true, false, false};
             e.SetCollisionColoring(flags);
             e.SetRapidMove(true);
             e.SimulateLinearMove(At(12, 0, 20), At(5, 0, 20));
             e.SetRapidMove(false);
         },
         true},
    };
    CalvexLibrary library;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto turned = library.Create();
        auto fromRays = library.Create();
        StartTurnedBar(*turned, false, RectangleLatheTool(2));
        StartTurnedBar(*fromRays, true, RectangleLatheTool(2));
        turned->SetDrawMode(c.mode);
        fromRays->SetDrawMode(c.mode);
        RecordingIndexedRenderer renderer;
        ColourRecordingRenderer painted, paintedRays;
        for (const Step& step : Steps()) {
            Play(*turned, step);
            turned->Draw(&renderer);
            turned->Draw(&painted);
            Play(*fromRays, step);
            fromRays->Draw(&paintedRays);
        }
        c.act(*turned);
        c.act(*fromRays);
        DrawSettled(*turned, renderer);
        DrawSettled(*turned, painted);
        DrawSettled(*fromRays, paintedRays);
        EXPECT_EQ(painted.groups, paintedRays.groups);
        // (a colouring by cut pushes a group of one colour merged beside groups painted per
        // cell: their borders do not match, with or without a section)
        if (c.mode == 0)
            CheckClosedOutward(Corners(renderer.log));
        std::set<std::array<float, 4>> colours;
        for (const auto& [id, vertices] : painted.groups)
            for (const ColourRecordingRenderer::Vertex& v : vertices)
                colours.insert(v.color);
        EXPECT_EQ(colours.size() > 1, c.colours);
    }
}

// Back to the plain drawing after a colouring: the revolved section again, while every move
// still turned about the axis.
TEST(CalvexTurnedDraw, APlainDrawingAfterAColouringIsTheRevolvedSectionAgain) {
    CalvexLibrary library;
    auto engine = library.Create();
    StartTurnedBar(*engine, false, RectangleLatheTool(2));
    RecordingIndexedRenderer renderer;
    Play(*engine, Steps().front());
    engine->Draw(&renderer);
    const std::map<int32_t, std::vector<float>> revolved = renderer.log.groups;
    engine->SetDrawMode(2);
    engine->Draw(&renderer);
    EXPECT_NE(renderer.log.groups, revolved);
    engine->SetDrawMode(0);
    engine->Draw(&renderer);
    EXPECT_EQ(renderer.log.groups, revolved);
}

// A tube given as a rectangle profile keeps its section too: after a pass every vertex drawn
// lies on one of its circles (the bore, the pass, the rim), as the revolution puts them and an
// extraction from the rays would not.
TEST(CalvexTurnedDraw, ATubeOfARectangleProfileIsDrawnFromItsSection) {
    CalvexLibrary library;
    auto engine = library.Create();
    engine->SetPrecision(kPitch);
    cadcam::hb2dContour<float> tube;  // along the axis 0 .. 30, radii 4 .. 10
    const std::vector<cadcam::hbTPoint2d<float>> corners = {{0, 4}, {30, 4}, {30, 10}, {0, 10}};
    for (std::size_t k = 0; k < corners.size(); ++k)
        tube.AddGeometry(cadcam::hb2dContour<float>::GeometryPointer(
            new cadcam::hb2dLine<float>(corners[k], corners[(k + 1) % corners.size()])));
    engine->SetContourStock(tube, 2, {}, {});
    engine->SetTurningRotaryAxis(2);
    engine->SetTurningSpindleMode(1);
    engine->SetMoveTool({{RectangleLatheTool(2), 0}});
    Play(*engine, Steps()[1]);  // the pass at radius 8 down to z = 2
    RecordingIndexedRenderer renderer;
    engine->Draw(&renderer);
    const std::vector<std::array<float, 3>> corners3 = Corners(renderer.log);
    const double volume = CheckClosedOutward(corners3);
    EXPECT_NEAR(volume, engine->GetCurrentVolume(), 1e-2 * volume);
    std::size_t off = 0;
    for (const std::array<float, 3>& c : corners3) {
        const double r = std::hypot(double(c[0]), double(c[1]));
        const bool onEnd = c[2] == 0 || c[2] == 30 || std::abs(c[2] - 2) < 1e-4;
        if (!onEnd && std::abs(r - 4) > 1e-4 && std::abs(r - 8) > 1e-4 && std::abs(r - 10) > 1e-4)
            ++off;
    }
    EXPECT_EQ(off, 0u);
}

} // namespace
} // namespace calvex_test
