// Polygons with holes triangulated from their own corners: every corner used, the loops' sides
// kept, the area covered once, n + 2 h - 2 triangles, no slivers where the corners allow
// better, every diagonal that can be flipped locally Delaunay, and the same triangles whatever
// was triangulated before and however the corners are numbered; loops that are not a polygon
// are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/hbkPolygonTriangulation.h"

using namespace calvex;

namespace {

struct Shape {
    explicit Shape(std::string n) : name(std::move(n)) {}
    std::string name;
    std::vector<hbkPoint2> points;
    std::vector<std::vector<uint32_t>> loops;
};

// A loop of the given corners appended to shape (their order as given).
void AddLoop(Shape& shape, const std::vector<hbkPoint2>& corners) {
    std::vector<uint32_t> loop;
    for (const hbkPoint2& p : corners) {
        loop.push_back(static_cast<uint32_t>(shape.points.size()));
        shape.points.push_back(p);
    }
    shape.loops.push_back(loop);
}

// The corners of a rectangle's sides with `steps` equal pieces each, counter-clockwise (or
// clockwise for a hole).
std::vector<hbkPoint2> Rectangle(double x0, double y0, double x1, double y1, int stepsX, int stepsY, bool hole) {
    std::vector<hbkPoint2> c;
    for (int i = 0; i < stepsX; ++i) c.push_back({x0 + (x1 - x0) * i / stepsX, y0});
    for (int i = 0; i < stepsY; ++i) c.push_back({x1, y0 + (y1 - y0) * i / stepsY});
    for (int i = 0; i < stepsX; ++i) c.push_back({x1 - (x1 - x0) * i / stepsX, y1});
    for (int i = 0; i < stepsY; ++i) c.push_back({x0, y1 - (y1 - y0) * i / stepsY});
    if (hole) std::reverse(c.begin(), c.end());
    return c;
}

double Cross(const hbkPoint2& a, const hbkPoint2& b, const hbkPoint2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double SmallestAngleDegrees(const hbkPoint2& a, const hbkPoint2& b, const hbkPoint2& c) {
    const hbkPoint2 p[3] = {a, b, c};
    double smallest = 180;
    for (int k = 0; k < 3; ++k) {
        const hbkPoint2 &o = p[k], &u = p[(k + 1) % 3], &v = p[(k + 2) % 3];
        const double ux = u.x - o.x, uy = u.y - o.y, vx = v.x - o.x, vy = v.y - o.y;
        const double angle = std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy);
        smallest = std::min(smallest, angle * 180 / std::numbers::pi);
    }
    return smallest;
}

// Checks the triangulation of shape; returns its smallest angle.
double ExpectTriangulates(const Shape& shape) {
    std::vector<uint32_t> tris;
    EXPECT_TRUE(TriangulatePolygon(shape.points, shape.loops, tris)) << shape.name;
    std::size_t corners = 0;
    double area = 0;
    std::map<std::pair<uint32_t, uint32_t>, int> sides; // directed sides of the triangles
    for (const auto& loop : shape.loops) {
        corners += loop.size();
        for (std::size_t k = 0; k < loop.size(); ++k) {
            const hbkPoint2 &a = shape.points[loop[k]], &b = shape.points[loop[(k + 1) % loop.size()]];
            area += (a.x * b.y - a.y * b.x) / 2;
        }
    }
    EXPECT_EQ(tris.size(), 3 * (corners + 2 * (shape.loops.size() - 1) - 2)) << shape.name;
    double covered = 0, smallest = 180;
    std::vector<int> used(shape.points.size(), 0);
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const hbkPoint2 &a = shape.points[tris[t]], &b = shape.points[tris[t + 1]], &c = shape.points[tris[t + 2]];
        const double twice = Cross(a, b, c);
        EXPECT_GT(twice, 0) << shape.name << ": triangle " << t / 3 << " is not counter-clockwise";
        covered += twice / 2;
        smallest = std::min(smallest, SmallestAngleDegrees(a, b, c));
        for (int k = 0; k < 3; ++k) {
            ++used[tris[t + static_cast<std::size_t>(k)]];
            ++sides[{tris[t + static_cast<std::size_t>(k)], tris[t + (static_cast<std::size_t>(k) + 1) % 3]}];
        }
    }
    EXPECT_NEAR(covered, area, 1e-12 * std::fabs(area)) << shape.name;
    EXPECT_TRUE(std::all_of(used.begin(), used.end(), [](int n) { return n > 0; })) << shape.name << ": a corner is left out";
    // every side of a loop is a side of exactly one triangle, the same way round
    for (const auto& loop : shape.loops) {
        for (std::size_t k = 0; k < loop.size(); ++k) {
            const auto side = sides.find({loop[k], loop[(k + 1) % loop.size()]});
            EXPECT_TRUE(side != sides.end() && side->second == 1) << shape.name << ": loop side " << k;
        }
    }
    // every other side has its twin
    for (const auto& [side, n] : sides) {
        EXPECT_EQ(n, 1) << shape.name;
    }
    return smallest;
}

TEST(PolygonTriangulation, PolygonsWithAndWithoutHolesAreCoveredOnceFromTheirCorners) {
    std::vector<Shape> shapes;
    {
        Shape s{"square"};
        AddLoop(s, Rectangle(0, 0, 1, 1, 1, 1, false));
        shapes.push_back(s);
    }
    {
        Shape s{"block face with corners on straight sides"};
        AddLoop(s, Rectangle(0, 0, 1.6, 1.6, 3, 5, false));
        shapes.push_back(s);
    }
    {
        Shape s{"L shape"};
        AddLoop(s, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
        shapes.push_back(s);
    }
    {
        Shape s{"floor around a pocket"};
        AddLoop(s, Rectangle(0, 0, 10, 6, 4, 2, false));
        AddLoop(s, Rectangle(2, 1.5, 8, 4.5, 3, 1, true));
        shapes.push_back(s);
    }
    {
        Shape s{"two holes side by side, leftmost corners level"};
        AddLoop(s, Rectangle(0, 0, 10, 4, 1, 1, false));
        AddLoop(s, Rectangle(1, 1, 3, 3, 1, 1, true));
        AddLoop(s, Rectangle(5, 1, 7, 3, 2, 2, true));
        shapes.push_back(s);
    }
    {
        Shape s{"a hole behind another"};
        AddLoop(s, Rectangle(0, 0, 10, 10, 1, 1, false));
        AddLoop(s, {{4, 1}, {2, 5}, {4, 9}, {3, 5}});  // clockwise arrowhead
        AddLoop(s, Rectangle(6, 4, 8, 6, 1, 1, true));
        shapes.push_back(s);
    }
    {
        Shape s{"comb"};
        std::vector<hbkPoint2> c{{0, 0}, {10, 0}, {10, 3}};
        for (int k = 4; k >= 0; --k) {
            c.push_back({2.0 * k + 1, 3});
            c.push_back({2.0 * k + 0.5, 1});
            if (k > 0) c.push_back({2.0 * k, 3});
        }
        c.push_back({0, 3});
        AddLoop(s, c);
        shapes.push_back(s);
    }
    for (const Shape& s : shapes) {
        ExpectTriangulates(s);
    }
}

TEST(PolygonTriangulation, LongFacesGetNoSlivers) {
    // a strip of a face across a block, its long sides with a corner every pitch (where
    // neighbouring surfaces end): clipped as a fan its angles would fall below a degree
    Shape strip{"strip"};
    AddLoop(strip, Rectangle(0, 0, 16, 1, 16, 1, false));
    EXPECT_GE(ExpectTriangulates(strip), 44.9);
    Shape frame{"frame around a hole"};
    AddLoop(frame, Rectangle(0, 0, 16, 16, 16, 16, false));
    AddLoop(frame, Rectangle(1, 1, 15, 15, 14, 14, true));
    EXPECT_GE(ExpectTriangulates(frame), 44.9);
}

// A star-shaped loop about (cx, cy): n corners at increasing angles, radii drawn from [r0, r1],
// counter-clockwise (clockwise for a hole).
std::vector<hbkPoint2> Star(std::mt19937& random, double cx, double cy, double r0, double r1, int n, bool hole) {
    std::uniform_real_distribution<double> radius(r0, r1), turn(0.2, 1.0);
    std::vector<double> angles{0};
    for (int k = 1; k < n; ++k) angles.push_back(angles.back() + turn(random));
    const double scale = 2 * std::numbers::pi / (angles.back() + turn(random));
    std::vector<hbkPoint2> c;
    for (const double a : angles) {
        const double r = radius(random);
        c.push_back({cx + r * std::cos(a * scale), cy + r * std::sin(a * scale)});
    }
    if (hole) std::reverse(c.begin(), c.end());
    return c;
}

// Whether d lies inside the circle through a, b, c (counter-clockwise) by more than rounding.
bool InsideCircle(const hbkPoint2& a, const hbkPoint2& b, const hbkPoint2& c, const hbkPoint2& d) {
    const double ax = a.x - d.x, ay = a.y - d.y, bx = b.x - d.x, by = b.y - d.y, cx = c.x - d.x, cy = c.y - d.y;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double det = a2 * (bx * cy - by * cx) - b2 * (ax * cy - ay * cx) + c2 * (ax * by - ay * bx);
    const double scale = std::max({a2, b2, c2});
    return det > 1e-9 * scale * scale;
}

TEST(PolygonTriangulation, DiagonalsAreDelaunayWhateverCameBeforeAndHoweverCornersAreNumbered) {
    std::mt19937 random(83);
    std::vector<Shape> shapes;
    for (int n = 0; n < 40; ++n) {
        Shape s{"star " + std::to_string(n)};
        AddLoop(s, Star(random, 0, 0, 4, 10, 5 + n % 23, false));
        if (n % 3 != 0) AddLoop(s, Star(random, 0, 0, 1, 2.5, 3 + n % 7, true));
        shapes.push_back(s);
    }
    std::vector<std::vector<uint32_t>> first;
    for (const Shape& s : shapes) {
        ExpectTriangulates(s);
        std::vector<uint32_t> tris;
        ASSERT_TRUE(TriangulatePolygon(s.points, s.loops, tris)) << s.name;
        // every diagonal whose two triangles form a convex quadrilateral has the fourth corner
        // outside the circle through the other three
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> opposite; // side -> the triangle's third corner
        for (std::size_t t = 0; t < tris.size(); t += 3) {
            for (std::size_t k = 0; k < 3; ++k) opposite[{tris[t + k], tris[t + (k + 1) % 3]}] = tris[t + (k + 2) % 3];
        }
        for (const auto& [side, c] : opposite) {
            const auto twin = opposite.find({side.second, side.first});
            if (twin == opposite.end()) continue;
            const hbkPoint2 &a = s.points[side.first], &b = s.points[side.second], &pc = s.points[c],
                            &d = s.points[twin->second];
            const bool convex = Cross(pc, a, d) > 0 && Cross(d, b, pc) > 0;
            EXPECT_FALSE(convex && InsideCircle(a, b, pc, d))
                << s.name << ": the diagonal " << side.first << "-" << side.second << " should be flipped";
        }
        first.push_back(tris);
    }
    // again in the reverse order, each polygon's corners numbered within a longer list of points
    // (every third point unused, the loops' numbers not in loop order)
    for (std::size_t n = shapes.size(); n-- > 0;) {
        const Shape& s = shapes[n];
        Shape spread{s.name + " spread"};
        std::vector<uint32_t> number(s.points.size());
        for (std::size_t p = 0; p < s.points.size(); ++p) {
            const std::size_t from = s.points.size() - 1 - p; // numbered backwards
            number[from] = static_cast<uint32_t>(spread.points.size());
            spread.points.push_back(s.points[from]);
            if (p % 3 == 2) spread.points.push_back({1e3, 1e3});
        }
        for (const auto& loop : s.loops) {
            spread.loops.emplace_back();
            for (const uint32_t p : loop) spread.loops.back().push_back(number[p]);
        }
        std::vector<uint32_t> again, spreadTris;
        ASSERT_TRUE(TriangulatePolygon(s.points, s.loops, again)) << s.name;
        EXPECT_EQ(again, first[n]) << s.name;
        ASSERT_TRUE(TriangulatePolygon(spread.points, spread.loops, spreadTris)) << s.name;
        // the same triangles as positions (the constrained Delaunay triangulation of corners in
        // general position is unique), each counter-clockwise
        const auto positions = [](const Shape& shape, const std::vector<uint32_t>& tris) {
            std::vector<std::vector<std::pair<double, double>>> out;
            for (std::size_t t = 0; t < tris.size(); t += 3) {
                std::vector<std::pair<double, double>> tri;
                for (std::size_t k = 0; k < 3; ++k) tri.push_back({shape.points[tris[t + k]].x, shape.points[tris[t + k]].y});
                std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());
                out.push_back(tri);
            }
            std::sort(out.begin(), out.end());
            return out;
        };
        EXPECT_EQ(positions(spread, spreadTris), positions(s, first[n])) << s.name;
    }
}

// Four corners, the commonest merged region: from whichever corner the loop starts, the two
// triangles share the diagonal the empty circle asks for (the shorter one across a long thin
// quadrilateral, the only one inside a concave one).
TEST(PolygonTriangulation, FourCornersTakeTheDelaunayDiagonalFromAnyStart) {
    struct Case {
        const char* name;
        std::vector<hbkPoint2> corners; // counter-clockwise
        std::pair<int, int> diagonal;   // the corners it joins
    };
    const std::vector<Case> cases = {
        {"kite, long way from corner 0", {{0, 0}, {4, -1}, {8, 0}, {4, 1}}, {1, 3}},
        {"kite, long way from corner 1", {{0, -4}, {1, 0}, {0, 4}, {-1, 0}}, {1, 3}},
        {"right-angled trapezium", {{0, 0}, {10, 0}, {10, 1}, {1, 1}}, {1, 3}},
        {"concave at corner 3", {{0, 0}, {4, 0}, {4, 4}, {3, 1}}, {1, 3}},
        {"concave at corner 2", {{0, 0}, {4, 0}, {1, 1}, {0, 4}}, {0, 2}},
    };
    for (const Case& c : cases) {
        for (uint32_t start = 0; start < 4; ++start) {
            Shape s{std::string(c.name) + ", loop from corner " + std::to_string(start)};
            std::vector<hbkPoint2> rotated;
            for (uint32_t k = 0; k < 4; ++k) rotated.push_back(c.corners[(start + k) % 4]);
            AddLoop(s, rotated);
            ExpectTriangulates(s);
            std::vector<uint32_t> tris;
            ASSERT_TRUE(TriangulatePolygon(s.points, s.loops, tris)) << s.name;
            ASSERT_EQ(tris.size(), 6u) << s.name;
            // the corners both triangles hold, as corners of the case
            std::vector<int> shared;
            for (int k = 0; k < 3; ++k) {
                if (std::find(tris.begin() + 3, tris.end(), tris[static_cast<std::size_t>(k)]) != tris.end()) {
                    shared.push_back(static_cast<int>((tris[static_cast<std::size_t>(k)] + start) % 4));
                }
            }
            std::sort(shared.begin(), shared.end());
            EXPECT_EQ(shared, (std::vector<int>{c.diagonal.first, c.diagonal.second})) << s.name;
        }
    }
}

TEST(PolygonTriangulation, LoopsThatAreNoPolygonAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::vector<hbkPoint2>> loops;
    };
    const std::vector<Case> cases{
        {"outer loop clockwise", {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}},
        {"hole counter-clockwise", {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}}},
        {"two corners only", {{{0, 0}, {1, 0}}}},
        {"all corners on a line", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
        {"hole outside", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{5, 5}, {5, 6}, {6, 6}, {6, 5}}}},
    };
    for (const Case& c : cases) {
        Shape s{c.name};
        for (const auto& loop : c.loops) AddLoop(s, loop);
        std::vector<uint32_t> tris{7, 8, 9};
        EXPECT_FALSE(TriangulatePolygon(s.points, s.loops, tris)) << c.name;
        EXPECT_EQ(tris, (std::vector<uint32_t>{7, 8, 9})) << c.name << ": what it held is kept";
    }
}

} // namespace
