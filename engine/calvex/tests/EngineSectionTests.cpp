// Section outlines through the library: a box 60 x 40 x 20 (pitch 0.25) with two pockets of a
// flat end mill of radius 5 (A: x 10..30 at y 15..25 down to z 10; B: x 35..55 down to z 5).
// GetPolyLineTree nests the outlines by containment; the same plane given from its other side
// gives the same loops; GetPolyLineTreeNode marks a point and the stock's depth behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"

namespace calvex_test {
namespace {

using Points = std::vector<hbkPoint3f>;

// Both corners start inverted, so the first point replaces them on all three axes. A list without
// points leaves lo at 1e9 and hi at -1e9, which fails any closeness check against a real size.
struct Box2 {
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
};

Box2 BoxOf(const Points& points) {
    Box2 box;
    for (const hbkPoint3f& p : points) {
        const float c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k)
            box.lo[k] = std::min(box.lo[k], c[k]), box.hi[k] = std::max(box.hi[k], c[k]);
    }
    return box;
}

// The signed area of a closed loop in the plane across axis (0 x, 1 y, 2 z), counter-clockwise
// seen from +axis positive.
double SignedArea(const Points& points, int axis) {
    double area = 0;
    const auto uv = [&](const hbkPoint3f& p) {
        const double c[3] = {p.x, p.y, p.z};
        // The next two axes are taken in cyclic order, which keeps the pair right-handed: axis 2
        // gives (x, y), axis 0 gives (y, z) and axis 1 gives (z, x). Swapping the two would flip
        // the sign of the area.
        return std::pair<double, double>{c[(axis + 1) % 3], c[(axis + 2) % 3]};
    };
    // Shoelace sum over neighbouring points. No closing edge is added, so the list must repeat its
    // first point at the end. Writing i + 1 < size() also keeps an empty list from wrapping the
    // unsigned count.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const auto [ax, ay] = uv(points[i]);
        const auto [bx, by] = uv(points[i + 1]);
        area += ax * by - bx * ay;
    }
    return area / 2;
}

class CalvexSectionTest : public CalvexEngineTest {
protected:
    // The tool of radius 5 travels 10, which leaves a 10 x 10 square with a half circle at each
    // end: 100 + 25 pi, about 178.5.
    static constexpr double kStadium = 10 * 10 + M_PI * 25;  // a pocket's cross-section
    void SetUp() override {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {60, 40, 20}, {}, {});
        engine.SetMoveTool({{FlatTool(5, 40), 0}});
        engine.SimulateLinearMove(At(15, 20, 10), At(25, 20, 10));
        engine.SimulateLinearMove(At(40, 20, 5), At(50, 20, 5));
    }
};

TEST_F(CalvexSectionTest, APlaneThroughThePocketsGivesTheOuterOutlineWithTheirHoles) {
    // The height 12.1 lies above both pocket floors (10 and 5) and below the top at 20, so both
    // pockets show as holes.
    const auto tree = engine.GetPolyLineTree({0, 0, 1}, {12.1f});
    ASSERT_EQ(tree->size(), 1u);
    const hbkPolyLineGroup& group = (*tree)[0];
    ASSERT_EQ(group.size(), 1u) << "one outer outline";
    const Points& outer = group[0].polyLine.GetPoints();
    // A rectangle needs at least four corners and the repeated first point.
    ASSERT_GE(outer.size(), 5u);
    EXPECT_TRUE(outer.front() == outer.back()) << "closed";
    const Box2 box = BoxOf(outer);
    EXPECT_NEAR(box.lo[0], 0, 1e-4);
    EXPECT_NEAR(box.hi[0], 60, 1e-4);
    EXPECT_NEAR(box.lo[1], 0, 1e-4);
    EXPECT_NEAR(box.hi[1], 40, 1e-4);
    EXPECT_NEAR(box.lo[2], 12.1, 1e-4);
    EXPECT_NEAR(box.hi[2], 12.1, 1e-4);
    EXPECT_NEAR(SignedArea(outer, 2), 2400, 1e-2) << "counter-clockwise from +z";
    ASSERT_EQ(group[0].children.size(), 2u) << "the two pockets' holes";
    float holeStarts[2];
    for (std::size_t h = 0; h < 2; ++h) {
        const hbkPolyLineTreeNode& hole = group[0].children[h];
        EXPECT_TRUE(hole.children.empty());
        const Box2 b = BoxOf(hole.polyLine.GetPoints());
        // 10 of travel plus a radius of 5 at each end gives 20. The tolerance of 0.3 is a little
        // more than one pitch of 0.25.
        EXPECT_NEAR(b.hi[0] - b.lo[0], 20, 0.3);
        EXPECT_NEAR(b.lo[1], 15, 0.3);
        EXPECT_NEAR(b.hi[1], 25, 0.3);
        // Holes run against the outer outline, so their area is negative. Two per cent of 178.5
        // allows about 3.6 for the arcs being made of short segments.
        EXPECT_NEAR(SignedArea(hole.polyLine.GetPoints(), 2), -kStadium, kStadium * 0.02) << "clockwise";
        holeStarts[h] = b.lo[0];
    }
    // The order of the holes among the children is left open, so their left edges are sorted
    // before being compared with 10 and 35.
    std::sort(holeStarts, holeStarts + 2);
    EXPECT_NEAR(holeStarts[0], 10, 0.3);
    EXPECT_NEAR(holeStarts[1], 35, 0.3);
}

TEST_F(CalvexSectionTest, APlaneAboveOnePocketsFloorCutsOnlyTheOther) {
    const auto tree = engine.GetPolyLineTree({0, 0, 1}, {7.3f, 25.0f});
    // There is one group per shift, in the order given. The plane at 25 misses the stock and still
    // keeps its place as an empty group.
    ASSERT_EQ(tree->size(), 2u);
    ASSERT_EQ((*tree)[0].size(), 1u);
    ASSERT_EQ((*tree)[0][0].children.size(), 1u) << "pocket A ends at z 10";
    EXPECT_NEAR(BoxOf((*tree)[0][0].children[0].polyLine.GetPoints()).lo[0], 35, 0.3);
    EXPECT_TRUE((*tree)[1].empty()) << "above the stock";
}

TEST_F(CalvexSectionTest, TheSamePlaneFromItsOtherSideGivesTheSameLoops) {
    struct Case {
        hbkPoint3f normal;
        float shift;
    };
    // The normals are already of length 1, the slanted one because 0.36 + 0.64 = 1, so each shift
    // is a true distance from the origin.
    const Case cases[] = {{{0, 0, 1}, 12.1f}, {{1, 0, 0}, 20.05f}, {{0, 0.6f, 0.8f}, 19.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.normal.x << " " << c.normal.y << " " << c.normal.z);
        const auto front = engine.GetPolyLineTree(c.normal, {c.shift});
        // Negating both the normal and the shift describes the same plane: x = 20.05 is also -x =
        // -20.05.
        const auto back = engine.GetPolyLineTree({-c.normal.x, -c.normal.y, -c.normal.z}, {-c.shift});
        ASSERT_EQ((*front)[0].size(), (*back)[0].size());
        ASSERT_FALSE((*front)[0].empty());
        // The loops may start at another point and run the other way round, so only their point
        // sets are compared. The closing point is dropped first, because it doubles whichever
        // point the loop starts at; the list must not be empty for that.
        const auto sorted = [](Points points) {
            points.pop_back();
            std::sort(points.begin(), points.end(), [](const hbkPoint3f& a, const hbkPoint3f& b) {
                return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
            });
            return points;
        };
        for (std::size_t n = 0; n < (*front)[0].size(); ++n) {
            const hbkPolyLineTreeNode& f = (*front)[0][n];
            const hbkPolyLineTreeNode& b = (*back)[0][n];
            // The coordinates must match exactly, without a tolerance, so both sides have to
            // arrive at identical floats.
            EXPECT_TRUE(sorted(f.polyLine.GetPoints()) == sorted(b.polyLine.GetPoints()));
            EXPECT_EQ(f.children.size(), b.children.size());
        }
    }
    // across x at 20.05 the plane cuts pocket A: one outline with a notch 10 deep, 10 wide
    const auto tree = engine.GetPolyLineTree({1, 0, 0}, {20.05f});
    ASSERT_EQ((*tree)[0].size(), 1u);
    EXPECT_TRUE((*tree)[0][0].children.empty());
    // The section is 40 x 20 = 800 less the notch of 10 x 10, which leaves 700. The notch is open
    // at the top, so it belongs to the outer outline and is no child.
    EXPECT_NEAR(SignedArea((*tree)[0][0].polyLine.GetPoints(), 0), 800 - 100, 3);
}

TEST_F(CalvexSectionTest, TheMarkedPointsLieOnTheOutlineAndAtTheStocksDepthBehindIt) {
    const auto tree = engine.GetPolyLineTree({0, 0, 1}, {12.1f});
    hbkPoint3f a;
    float t = 0;
    engine.GetPolyLineTreeNode({0, 0, 1}, 12.1f, (*tree)[0], a, t);
    EXPECT_TRUE(a == (*tree)[0][0].polyLine.GetPoints().front());
    EXPECT_NEAR(t, 12.1, 1e-4) << "the stock's bottom at z 0";
    // The normal has length 2, yet the point expected is (0, 0, 25): the normal is brought to unit
    // length and the shift is used as given. With no outlines, t must be overwritten with -3e38,
    // since it still holds 12.1 from the call before.
    engine.GetPolyLineTreeNode({0, 0, 2}, 25, {}, a, t);
    EXPECT_EQ(t, -3e38f);
    EXPECT_TRUE(a == hbkPoint3f(0, 0, 25));
}

TEST_F(CalvexSectionTest, ABadPlaneIsRefused) {
    hbkPoint3f a;
    float t = 0;
    EXPECT_EQ(ErrorOf([&] { engine.GetPolyLineTree({0, 0, 0}, {1}); }).code, 20002);
    EXPECT_EQ(ErrorOf([&] { engine.GetPolyLineTree({0, 0, 1}, {std::nanf("")}); }).code, 20002);
    EXPECT_EQ(ErrorOf([&] { engine.GetPolyLineTreeNode({0, 0, 0}, 1, {}, a, t); }).code, 20002);
    // An engine without stock is no error: two shifts still give two groups, both empty.
    auto fresh = library.Create();
    const auto tree = fresh->GetPolyLineTree({0, 0, 1}, {1, 2});
    EXPECT_EQ(tree->size(), 2u) << "no stock: empty groups";
    EXPECT_TRUE((*tree)[0].empty());
}

} // namespace
} // namespace calvex_test
