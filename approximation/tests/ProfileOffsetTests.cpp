/*
 * Checks offsetting a tool's half profile inward. A profile goes in as a contour or polyline, and
 * the joint points of the result are measured against the closed outline from MirrorProfile with a
 * distance and inside test of the tests' own, so direction and start point do not matter. Exact
 * points are compared only where a case lists them. Further tests cover the special routes: tiny
 * offsets, profiles with arcs, outlines that fall apart or vanish, and too few points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "approximation/hbProfileOffsetting.h"
#include "approximation/tests/ProfileChecks.h"
#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hb2dLine.h"
#include "tools/tests/TestTools.h"

using namespace cadcam;
using approximationtest::JointPoints;
using Point = hbTPoint2d<double>;
using Points = std::vector<Point>;

namespace {

// Serves both as the tolerance passed to the offset functions and as the slack in the distance
// checks, so a change affects both together.
constexpr double chord = 0.01;

hb2dPolyLine<double> PolyLineOf(const Points& points) { return hb2dPolyLine<double>(points); }

Points Reversed(Points points) {
    std::reverse(points.begin(), points.end());
    return points;
}

Points Shifted(Points points, double dy) {
    for (Point& p : points)
        p.y += dy;
    return points;
}

// Here t is the foot of the perpendicular from p, 0 at a and 1 at b, clamped so that a point
// beyond an end is measured to that end. For p (7, 1) and the segment (0, 0) to (5, 0), t = 35 /
// 25 = 1.4 becomes 1 and the distance is the one to (5, 0), the root of 5. A segment without
// length takes t = 0 and avoids the division by zero.
double SegmentDistance(const Point& p, const Point& a, const Point& b) {
    const Point d = b - a;
    const double length2 = d.x * d.x + d.y * d.y;
    double t = length2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return Distance(p, Point(a.x + t * d.x, a.y + t * d.y));
}

// The distance of p from the closed outline and whether p lies inside it (even-odd rule).
std::pair<double, bool> FromOutline(const Point& p, const Points& outline) {
    double nearest = 1e308;
    bool inside = false;
    // Only neighbouring points are joined, so the outline has to repeat its first point at the
    // end, as the outlines from MirrorProfile do.
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        const Point& a = outline[i];
        const Point& b = outline[i + 1];
        nearest = std::min(nearest, SegmentDistance(p, a, b));
        // Follows a ray from p towards larger x and flips at each edge it crosses. Comparing with
        // > on both ends counts a vertex at the height of p once where the outline passes through
        // it, and skips level edges, so the division never meets b.y - a.y = 0. For (4.9, 0.1) in
        // the end mill only the edge at x = 5 is crossed: inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return {nearest, inside};
}

// Every vertex of the result has x >= 0 and lies offset inside the outline the profile
// stands for (mirrored when it is open), within 1e-6 plus the chord tolerance.
void ExpectInsideByOffset(const hb2dContour<double>& result, const Points& profile, double offset,
                          const std::string& name) {
    // Mirroring matters for points on the axis: (0, 0.1) of an end mill offset by 0.1 is 0.1 from
    // the bottom edge, but would have distance 0 to a half closed along the axis.
    const Points outline = MirrorProfile(PolyLineOf(profile)).GetPoints();
    for (const Point& p : JointPoints(result)) {
        EXPECT_GE(p.x, 0) << name;
        const auto [distance, inside] = FromOutline(p, outline);
        EXPECT_TRUE(inside) << name << " (" << p.x << ", " << p.y << ")";
        EXPECT_NEAR(distance, offset, 1e-6 + chord) << name << " (" << p.x << ", " << p.y << ")";
    }
}

// The same point set as expected, in either direction.
void ExpectPointsEitherWay(const Points& actual, const Points& expected, const std::string& name) {
    ASSERT_EQ(actual.size(), expected.size()) << name;
    // The first point alone tells the direction, so the two ends of the expected list must differ.
    // Closed loops are therefore compared separately by the caller.
    const bool forward = std::abs(actual.front().x - expected.front().x) < 1e-9 &&
                         std::abs(actual.front().y - expected.front().y) < 1e-9;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Point& e = forward ? expected[i] : expected[expected.size() - 1 - i];
        EXPECT_NEAR(actual[i].x, e.x, 1e-9) << name << " point " << i;
        EXPECT_NEAR(actual[i].y, e.y, 1e-9) << name << " point " << i;
    }
}

} // namespace

TEST(OffsetProfileContour, SmallOffsetsKeepTheProfileWithItsArcs) {
    hb2dContour<double> profile = tooltest::LineContour({{0, 0}, {4, 0}});
    profile.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dArc<double>({4, 1}, 1.0, 270.0, 90.0)));
    for (const double offset : {0.0, 1e-13, -1e-13}) {
        hb2dContour<double> out;
        OffsetProfileContour(out, profile, chord, offset, false);
        ASSERT_EQ(out.GetMemberCount(), 2u) << offset;
        // The pointers themselves are compared: the result shares its members with the profile
        // instead of holding copies or a polygonized arc.
        EXPECT_EQ(out.GetLastMember().get(), profile.GetLastMember().get()) << offset;
    }
    // Filled beforehand, so that an empty result proves the old content was dropped.
    hb2dContour<double> out = tooltest::LineContour({{1, 1}, {2, 2}});
    EXPECT_TRUE(OffsetProfileContour(out, hb2dContour<double>(), chord, 0.5, false).IsEmpty());
}

TEST(OffsetProfileContour, ProfilesBothWaysAndShifted) {
    struct Case {
        std::string name;
        Points profile;
        double offset;
        Points expected;  // empty: only the general checks
    };
    // The offset takes material from the bottom, side and top, turning (5, 20) into (4.9, 19.9)
    // for 0.1, but leaves axis points at x = 0, since the mirrored outline has no edge there. The
    // ring has an inner wall as well, which moves outward from 2 to 2.1.
    const std::vector<Case> cases = {
        {"open end mill", {{0, 0}, {5, 0}, {5, 20}, {0, 20}}, 0.1, {{0, 0.1}, {4.9, 0.1}, {4.9, 19.9}, {0, 19.9}}},
        {"open end mill, larger offset", {{0, 0}, {5, 0}, {5, 20}, {0, 20}}, 1, {{0, 1}, {4, 1}, {4, 19}, {0, 19}}},
        {"ring off the axis", {{2, 0}, {3, 0}, {3, 4}, {2, 4}, {2, 0}}, 0.1,
         {{2.1, 0.1}, {2.9, 0.1}, {2.9, 3.9}, {2.1, 3.9}, {2.1, 0.1}}},
        {"stepped profile", {{0, 0}, {5, 0}, {5, 20}, {3, 20}, {3, 30}, {0, 30}}, 0.2, {}},
    };
    for (const Case& c : cases) {
        for (const double dy : {0.0, 7.5}) {
            for (const bool reverse : {false, true}) {
                const Points profile = Shifted(reverse ? Reversed(c.profile) : c.profile, dy);
                const std::string name = c.name + (reverse ? ", reversed" : "") + (dy != 0 ? ", shifted" : "");
                hb2dContour<double> out;
                OffsetPolyLineProfile(out, PolyLineOf(profile), chord, c.offset, false);
                // Fatal, since the first and last joint points are read below and an empty contour
                // has none.
                ASSERT_FALSE(out.IsEmpty()) << name;
                EXPECT_TRUE(approximationtest::IsHalfProfile(out)) << name;
                ExpectInsideByOffset(out, profile, c.offset, name);
                if (!c.expected.empty()) {
                    const Points points = JointPoints(out);
                    // Both lists repeat their closing point, so a ring has five points wherever
                    // the loop starts.
                    if (points.front() == points.back() && c.expected.front() == c.expected.back()) {
                        // A closed result may start anywhere on the loop: compare as loops.
                        EXPECT_EQ(points.size(), c.expected.size()) << name;
                        for (const Point& e : Shifted(c.expected, dy)) {
                            const bool found = std::any_of(points.begin(), points.end(), [&](const Point& p) {
                                return std::abs(p.x - e.x) < 1e-9 && std::abs(p.y - e.y) < 1e-9;
                            });
                            EXPECT_TRUE(found) << name << " (" << e.x << ", " << e.y << ")";
                        }
                    } else {
                        ExpectPointsEitherWay(points, Shifted(c.expected, dy), name);
                    }
                }
            }
        }
    }
}

// The profile is an end mill of radius 5 and height 10 with a corner radius of 1. Unlike with a
// tiny offset, the arc does not survive: the result may hold lines only.
TEST(OffsetProfileContour, ContourWithArcIsPolygonizedFirst) {
    hb2dContour<double> profile = tooltest::LineContour({{0, 0}, {4, 0}});
    profile.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dArc<double>({4, 1}, 1.0, 270.0, 90.0)));
    profile.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dLine<double>({5, 1}, {5, 10})));
    profile.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dLine<double>({5, 10}, {0, 10})));
    hb2dContour<double> out;
    OffsetProfileContour(out, profile, chord, 0.1, false);
    EXPECT_TRUE(approximationtest::IsHalfProfile(out));
    for (const auto& member : out)
        EXPECT_NE(dynamic_cast<const hb2dLine<double>*>(member.get()), nullptr);
    const Points points = JointPoints(out);
    // The result may run either way, so its two ends are sorted by height: the lower is 0 + 0.1,
    // the upper 10 - 0.1.
    EXPECT_NEAR(std::min(points.front().y, points.back().y), 0.1, 1e-9);
    EXPECT_NEAR(std::max(points.front().y, points.back().y), 9.9, 1e-9);
    EXPECT_NEAR(std::abs(points.front().x), 0, 1e-12);
}

// Mirrored, the neck spans x from -0.5 to 0.5, and 0.6 from each side takes 1.2 of that width of
// 1. The discs are 2 high and keep 2 - 1.2 = 0.8 each, so two separate pieces remain and no single
// contour can hold both.
TEST(OffsetProfileContour, IslandsCannotBeJoinedAndLeaveTheOutputAlone) {
    // A neck of radius 0.5 between two discs: an offset of 0.6 parts them.
    const Points dumbbell = {{0, 0}, {5, 0}, {5, 2}, {0.5, 2}, {0.5, 8}, {5, 8}, {5, 10}, {0, 10}};
    hb2dContour<double> out = tooltest::LineContour({{1, 1}, {2, 2}});
    try {
        OffsetPolyLineProfile(out, PolyLineOf(dumbbell), chord, 0.6, false);
        ADD_FAILURE() << "the islands were joined";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 2179);
        EXPECT_EQ(e.GetMessage().GetText(), L"Could not connect passed contours");
    }
    EXPECT_EQ(JointPoints(out), (Points{{1, 1}, {2, 2}}));
}

TEST(OffsetProfileContour, SwallowedProfileAwayFromTheAxisFallsBackToThePolygonOffsetter) {
    // An open strip 1 wide and 4 high at radius 2..3: mirrored it is 6 by 4, and an offset of 2.5
    // swallows it; the profile itself is offset instead, to the left of its direction of travel,
    // here the outside of the strip.
    const Points strip = {{2, 4}, {3, 4}, {3, 0}, {2, 0}};
    ASSERT_TRUE(IsAwayFromAxis(PolyLineOf(strip)));
    // Top and bottom each lose 2.5, together 5 of a height of 4, so nothing is left of the
    // mirrored outline and the fallback has to step in.
    EXPECT_TRUE(OffsetClosedPolyLine(MirrorProfile(PolyLineOf(strip)), -2.5).IsEmpty());
    // The same offset asked of the polygon offsetter directly, to show that the fallback has a
    // contour to give.
    const misc::hbAutoPointer<hb2dContour<double>> direct = OffsetWithPolygonOffsetter(PolyLineOf(strip), -2.5);
    hb2dContour<double> out;
    OffsetPolyLineProfile(out, PolyLineOf(strip), chord, 2.5, false);
    ASSERT_FALSE(out.IsEmpty());
    for (const Point& p : JointPoints(out)) {
        EXPECT_GE(p.x, 0);
        // Measured to the open strip without a closing edge, because the fallback offsets the
        // profile as it runs and not its mirrored outline.
        double nearest = 1e308;
        for (std::size_t i = 0; i + 1 < strip.size(); ++i)
            nearest = std::min(nearest, SegmentDistance(p, strip[i], strip[i + 1]));
        EXPECT_NEAR(nearest, 2.5, 1e-6 + chord) << p.x << ", " << p.y;
    }
    EXPECT_FALSE(direct->IsEmpty());

    // Run the other way, the left side is the strip's inside, where nothing is left: no contour.
    try {
        OffsetPolyLineProfile(out, PolyLineOf(Reversed(strip)), chord, 2.5, false);
        ADD_FAILURE() << "an empty fallback gave a contour";
    } catch (const misc::hbException& e) {
        // The same code as for islands that cannot be joined, so the code alone does not tell the
        // two cases apart.
        EXPECT_EQ(e.GetCode(), 2179);
    }
}

TEST(OffsetProfileContour, TooFewPointsToClose) {
    hb2dContour<double> out;
    // A single point on the axis leaves nothing to mirror or close.
    try {
        OffsetPolyLineProfile(out, PolyLineOf({{0, 3}}), chord, 0.5, false);
        ADD_FAILURE() << "a lone axis point was offset";
    } catch (const misc::hbException& e) {
        // The same code that MirrorProfile gives for a lone axis point.
        EXPECT_EQ(e.GetCode(), 2216);
    }
    EXPECT_TRUE(out.IsEmpty());
}
