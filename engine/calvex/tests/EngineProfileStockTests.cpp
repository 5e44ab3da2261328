// Profile stocks through the library: closed profiles revolved about x, y or z against their
// closed-form volumes and boxes, and the profiles that are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace calvex_test {
namespace {

using StockContour = cadcam::hb2dContour<float>;
using Geometry = StockContour::GeometryPointer;

// A chain of lines through the points, closed back to the first unless open is set.
StockContour Lines(const std::vector<cadcam::hbTPoint2d<float>>& points, bool open = false) {
    // Without open, the modulo joins the last point back to the first, so four points give four
    // lines. With open that closing line is left out and the same four give three. An open chain
    // needs at least one point, because size() - 1 is unsigned and would wrap on an empty list.
    StockContour contour;
    const std::size_t count = open ? points.size() - 1 : points.size();
    for (std::size_t i = 0; i < count; ++i)
        contour.AddGeometry(Geometry(new cadcam::hb2dLine<float>(points[i], points[(i + 1) % points.size()])));
    return contour;
}

// Angles are in degrees and a negative sweep runs clockwise, so the arc ends at start + sweep.
// Returning the contour lets calls nest; the innermost call runs first, and that order is the
// element order of the outline.
StockContour& AddArc(StockContour& contour, cadcam::hbTPoint2d<float> centre, float radius, float start, float sweep) {
    contour.AddGeometry(Geometry(new cadcam::hb2dArc<float>(centre, radius, start, sweep)));
    return contour;
}
StockContour& AddStockLine(StockContour& contour, cadcam::hbTPoint2d<float> a, cadcam::hbTPoint2d<float> b) {
    contour.AddGeometry(Geometry(new cadcam::hb2dLine<float>(a, b)));
    return contour;
}

constexpr double pi = std::numbers::pi;

// A profile point is (position along the axis, distance from it), and axis 0, 1 or 2 stands for x,
// y or z. The box therefore spans the profile's first coordinate along the axis and plus or minus
// its largest distance across it.
TEST_F(CalvexEngineTest, AProfileStockIsItsProfileRevolvedAboutTheAxis) {
    struct Case {
        const char* name;
        StockContour profile;
        int axis;
        double volume;
        hbkPoint3f min, max;
    };
    // The arc runs from (10, 0) over (0, 10) to (-10, 0), and the line closes it along the axis
    // itself, which an outline may touch.
    StockContour sphere;  // a half disc of radius 10 on the axis
    AddStockLine(AddArc(sphere, {0, 0}, 10, 0, 180), {-10, 0}, {10, 0});
    // A full sweep closes on itself, so one element is a whole outline.
    StockContour torus;  // a circle of radius 5 at 20 from the axis
    AddArc(torus, {30, 20}, 5, 0, 360);
    // The arc ends at about (-8.660254, 5) while the line starts at (-8.66, 5). That gap of about
    // 0.00025 mm must be accepted, unlike the 0.01 mm one among the refused profiles.
    StockContour cap;  // the part of a disc of radius 10 beyond v = 5, the chord typed to 3 decimals
    AddStockLine(AddArc(cap, {0, 0}, 10, 30, 120), {-8.66f, 5}, {8.66f, 5});
    // From 150 by -120 degrees the arc ends at 30, so the chord is reversed too. The volume must
    // come out the same and positive.
    StockContour clockwise;  // the same cap, run the other way
    AddStockLine(AddArc(clockwise, {0, 0}, 10, 150, -120), {8.66f, 5}, {-8.66f, 5});
    // Half the chord is sqrt(10^2 - 5^2) = sqrt(75). A sphere with a coaxial hole leaves pi * L^3
    // / 6, and as L^2 = 300 that is the 50 * pi * L used below.
    const double capLength = 2 * std::sqrt(75.0);
    const std::vector<Case> cases = {
        {"the turning bar: a rectangle on the z axis", Lines({{0, 0}, {80, 0}, {80, 25}, {0, 25}}), 2,
         pi * 25 * 25 * 80, {-25, -25, 0}, {25, 25, 80}},
        {"a tube along x", Lines({{10, 5}, {50, 5}, {50, 15}, {10, 15}}), 0, pi * (15 * 15 - 5 * 5) * 40,
         {10, -15, -15}, {50, 15, 15}},
        {"a sphere about y", sphere, 1, 4.0 / 3.0 * pi * 1000, {-10, -10, -10}, {10, 10, 10}},
        {"a torus about z", torus, 2, 2 * pi * pi * 20 * 25, {-25, -25, 25}, {25, 25, 35}},
        {"a cone about x", Lines({{0, 0}, {30, 0}, {0, 10}}), 0, pi * 100 * 30 / 3, {0, -10, -10}, {30, 10, 10}},
        {"the cone on the negative side", Lines({{0, 0}, {0, -10}, {30, 0}}), 0, pi * 100 * 30 / 3,
         {0, -10, -10}, {30, 10, 10}},
        // the line's rounded ends join the arc's computed ends (8.660254...)
        {"a ring cut from a sphere", cap, 2, 50 * pi * capLength, {-10, -10, -8.66f}, {10, 10, 8.66f}},
        {"the ring run clockwise", clockwise, 2, 50 * pi * capLength, {-10, -10, -8.66f}, {10, 10, 8.66f}},
    };
    engine.SetPrecision(0.2f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.SetContourStock(c.profile, c.axis, {}, {});
        ASSERT_TRUE(engine.HasWorkpiece());
        EXPECT_NEAR(engine.GetInitialVolume(), c.volume, c.volume * 3e-3);
        // No move has cut yet, so the two volumes must agree exactly, without a tolerance.
        EXPECT_EQ(engine.GetCurrentVolume(), engine.GetInitialVolume());
        hbkPoint3f lower, upper;
        engine.GetStockBoundingBox(lower, upper);
        const float got[6] = {lower.x, lower.y, lower.z, upper.x, upper.y, upper.z};
        const float wanted[6] = {c.min.x, c.min.y, c.min.z, c.max.x, c.max.y, c.max.z};
        // The tolerance is far finer than the 0.2 pitch, so a box rounded out to whole cells would
        // fail on sizes such as 8.66. Indices 0 to 2 are the lower corner, 3 to 5 the upper.
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(got[k], wanted[k], 1e-3) << k;
    }
}

TEST_F(CalvexEngineTest, AProfileStockIsCutByMoves) {
    engine.SetPrecision(0.25f);
    engine.SetContourStock(Lines({{0, 0}, {80, 0}, {80, 25}, {0, 25}}), 2, {}, {});
    // A flat end mill of radius 4 plunges along the bar's axis down to z = 60.
    engine.SetMoveTool({{FlatTool(4, 40), 0}});
    // The tip starts 10 above the bar's end at z = 80 and stops 20 inside it, leaving a hole of pi
    // * 16 * 20, about 1005.
    engine.SimulateLinearMove(At(0, 0, 90), At(0, 0, 60));
    const double removed = engine.GetInitialVolume() - engine.GetCurrentVolume();
    EXPECT_NEAR(removed, pi * 16 * 20, pi * 16 * 20 * 0.02);
}

TEST_F(CalvexEngineTest, BadProfilesAreRefusedWithWhereAndWhy) {
    const float nan = std::nanf("");
    StockContour notALineOrArc;
    // The polyline ends where it starts, so only its kind can be the reason for the refusal.
    notALineOrArc.AddGeometry(Geometry(new cadcam::hb2dPolyLine<float>({{0, 0}, {10, 0}, {10, 10}, {0, 0}})));
    StockContour zeroArc;
    // The zero arc also leaves a gap after the first line, which ends at (10, 0), yet the expected
    // message names the radius: an element's own fault is reported ahead of a bad joint.
    AddStockLine(AddArc(AddStockLine(zeroArc, {0, 0}, {10, 0}), {10, 5}, 0, 270, 180), {10, 5}, {0, 0});
    StockContour arcOffItsJoint;  // the arc ends at (10, 10), the next line starts at (10, 10.01)
    AddStockLine(AddStockLine(AddArc(AddStockLine(arcOffItsJoint, {0, 0}, {10, 0}), {10, 5}, 5, 270, 180), {10, 10.01f}, {0, 10}),
            {0, 10}, {0, 0});
    // Each text is a fragment of the message, with elements counted from 1. In the two squares,
    // elements 2, 3, 6 and 7 meet at (5, 10); 2 and 6 are the first pair there that are not
    // neighbours.
    const std::vector<std::tuple<const char*, StockContour, std::wstring>> cases = {
        {"an empty contour", StockContour(), L"contour has no elements"},
        {"an open contour", Lines({{0, 0}, {80, 0}, {80, 25}, {0, 25}}, true),
         L"outline is not closed: element 3 ends at (0, 25), 25 mm from the start of element 1 at (0, 0)"},
        {"a gap", arcOffItsJoint, L"element 3 starts at (10, 10.0100002), 0.0100002289 mm from the end of element 2"},
        {"a bow tie", Lines({{0, 5}, {10, 15}, {10, 5}, {0, 15}}), L"element 1 and element 3 cross or touch each other"},
        {"two squares touching at a corner", Lines({{0, 5}, {5, 5}, {5, 10}, {10, 10}, {10, 15}, {5, 15}, {5, 10}, {0, 10}}),
         L"element 2 and element 6 cross or touch each other"},
        {"a line retraced", Lines({{0, 5}, {10, 5}, {20, 5}, {10, 5}}), L"cross or touch each other"},
        {"both sides of the axis", Lines({{0, -5}, {10, -5}, {10, 5}, {0, 5}}),
         L"outline crosses the axis: element 1 reaches v = -5, element 2 v = 5; it must lie on one side of it"},
        {"a line of zero length", Lines({{0, 0}, {10, 0}, {10, 0}, {0, 10}}), L"element 2 is a line of zero length"},
        {"an arc of zero radius", zeroArc, L"element 2 is an arc of zero radius about (10, 5)"},
        {"a NaN", Lines({{0, 0}, {nan, 0}, {0, 10}}), L"element 1 is a line with a coordinate that is not a finite"},
        {"a polyline", notALineOrArc, L"element 1 is neither a line nor an arc"},
    };
    engine.SetPrecision(0.5f);
    for (const auto& [name, profile, why] : cases) {
        SCOPED_TRACE(name);
        // Set anew for each case, so every refusal is measured against the same known workpiece.
        engine.SetBoxStock({0, 0, 0}, {10, 10, 10}, {}, {});
        const Error error = ErrorOf([&] { engine.SetContourStock(profile, 2, {}, {}); });
        EXPECT_EQ(error.code, 20002);
        EXPECT_NE(error.message.find(L"hbMotraxCalvex::SetContourStock: the stock profile's "), std::wstring::npos)
            << misc::hbString(error.message).ToNarrow();
        EXPECT_NE(error.message.find(why), std::wstring::npos) << misc::hbString(error.message).ToNarrow();
        // The previous workpiece stays.
        EXPECT_TRUE(engine.HasWorkpiece());
        // The volume of 10 x 10 x 10 shows that the box itself is still there, not merely some
        // workpiece.
        EXPECT_FLOAT_EQ(engine.GetInitialVolume(), 1000.0f);
    }
}

} // namespace
} // namespace calvex_test
