/*
 * Sends a checker for one point through a tree of split geometries and reads back whether a leaf
 * lies within a given distance of it. The record tells the checker where the point came from, an
 * edge or a junction, and geometry belonging to that origin must not count as near. Further tests
 * call the checker directly for its query box and its errors.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "contour/hbGeometriesDistChecker.h"
#include "contour/tests/OffsetGraphTestSupport.h"

namespace {

using namespace offset_graph_test;
using Checker = cadcam::GeometriesDistChecker<double, boost::shared_ptr>;
using Tree = Checker::Tree;
using Leaf = cadcam::hbSplitGeometries::Leaf;

// About 7.7e-15, far below the 1e-6 that separates the touching case from the one just beyond it.
const double margin = 5.75 * 6 * std::numeric_limits<double>::epsilon();

// Leaves 0: the line (0, 0)-(4, 0); 1: the quarter arc about (4, 2) from (4, 0) to (6, 2);
// 2: the line (0, 5)-(4, 5).
struct Input {
    // Junction numbers in the cases index this list: 1 is (4, 0) and 3 is (0, 5).
    std::vector<P> vertices{{0, 0}, {4, 0}, {6, 2}, {0, 5}, {4, 5}};
    Tree tree{{Tree::LeafPointer(new Leaf(SLine({0, 0}, {4, 0}), 0)),
               Tree::LeafPointer(new Leaf(SArc({4, 2}, 2, 270, 90), 1)),
               Tree::LeafPointer(new Leaf(SLine({0, 5}, {4, 5}), 2))}};

    Input() { tree.Build(); }

    // One of the two indices is -1 in each case: the junction for a point offset from an edge, the
    // edge for a point at a junction.
    bool TooClose(int64_t junctionVertex, int64_t generatingIndex, P u, double x) const {
        const cadcam::hb2dOffsetGeometry record{Shared(), junctionVertex, generatingIndex};
        Checker checker(&u, &record, x, margin, &vertices);
        EXPECT_FALSE(checker.IsFound());
        tree.Traverse(1, checker);
        EXPECT_EQ(checker.IsDone(), checker.IsFound());
        return checker.IsFound();
    }
};

TEST(GeometriesDistChecker, Cases) {
    const Input input;
    struct Case {
        const char* name;
        int64_t junctionVertex;
        int64_t generatingIndex;
        P u;
        double x;
        bool tooClose;
    };
    // Touching counts as too close: (2, -1) is exactly 1 from the bottom line. Ending at the
    // junction does not exempt a whole leaf: (5.5, 1.5) is about 0.42 from the arc and still
    // counts.
    const std::vector<Case> cases = {
        {"near its own origin only", -1, 0, {2, 0.5}, 1, false},
        {"near another edge's origin", -1, 2, {2, 0.5}, 1, true},
        {"exactly the distance away", -1, 2, {2, -1}, 1, true},
        {"just beyond the distance", -1, 2, {2, -1.000001}, 1, false},
        {"near the arc", -1, 0, {5.5, 0.5}, 1, true},
        {"inside the arc's circle but far from it", -1, 0, {4, 2}, 1, false},
        {"junction at (4, 0): the line and the arc ending there are passed", 1, -1, {4.5, 0.4}, 1, false},
        {"junction at (4, 0): near the arc's other end", 1, -1, {5.5, 1.5}, 1, true},
        {"junction at (4, 0): the far line still counts", 1, -1, {2, 4.5}, 1, true},
        {"junction at (0, 5): the line ending there is passed", 3, -1, {0.5, 4.5}, 1, false},
        {"junction at (0, 5): the bottom line is near", 3, -1, {0.5, 0.9}, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(input.TooClose(c.junctionVertex, c.generatingIndex, c.u, c.x), c.tooClose) << c.name;
    }
}

// The numbers are exact in binary, so equality holds: 1 - (0.5 + 0.25) = 0.25.
TEST(GeometriesDistChecker, QueryBoxIsThePointGrownByDistanceAndMargin) {
    const std::vector<P> vertices;
    const cadcam::hb2dOffsetGeometry record{Shared(), -1, 0};
    const P u(1, 2);
    const Checker checker(&u, &record, 0.5, 0.25, &vertices);
    const cadcam::hb2dBoundingBox<double> box = checker.GetQueryBox();
    EXPECT_EQ(box.min, P(0.25, 1.25));
    EXPECT_EQ(box.max, P(1.75, 2.75));
}

// Both a null leaf and a leaf holding a null geometry must raise.
TEST(GeometriesDistChecker, EmptyLeafRaises) {
    const std::vector<P> vertices;
    const cadcam::hb2dOffsetGeometry record{Shared(), -1, 0};
    const P u(0, 0);
    Checker checker(&u, &record, 1, margin, &vertices);
    EXPECT_EQ(ErrorOf([&] { checker.Process(Tree::LeafPointer()); }), (Error{0, L"Accessing HB_NULL pointer"}));
    EXPECT_EQ(ErrorOf([&] { checker.Process(Tree::LeafPointer(new Leaf(Shared(), 1))); }),
              (Error{0, L"Accessing HB_NULL pointer"}));
}

} // namespace
