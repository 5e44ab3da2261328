// The orientation of the offset graph's edges against a brute-force even-odd count, over a
// corpus of contour sets, each rerun rotated and with every contour reversed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contour/hb2dContourOffsetGraph.h"
#include "contour/hb2dContourOffsetter.h"
#include "contour/tests/OffsetGraphTestSupport.h"
#include "geometry/construction/hb2dGeometryTangentCalc.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/hbMatrix3x3.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/transform/hbContourTransformation.h"

namespace {

using namespace offset_graph_test;
using Graph = cadcam::hb2dContourOffsetGraph<double, boost::shared_ptr>;

// Material by the even-odd rule: crossings of a ray towards +x with the contours, arcs
// polygonized far finer than the distance at which the tests probe.
class EvenOddMaterial {
public:
    // The rings must come out closed, with the first point repeated at the end, since Contains
    // joins only successive points and adds no closing side.
    explicit EvenOddMaterial(const Contours& contours) {
        for (const Contour& contour : contours) {
            cadcam::hb2dPolyLine<double> ring;
            cadcam::Polygonize(contour, ring, 1e-8);
            rings.push_back(ring.GetPoints());
        }
    }

    // Each crossing flips the answer, over all rings together, so nesting works and the direction
    // of a contour does not matter. With a square from 0 to 4 and a hole from 1 to 3, the ray from
    // (0.5, 2) crosses x = 1, 3 and 4, three flips, so the point is material; from (2, 2) it
    // crosses 3 and 4, so that point is not.
    bool Contains(const P& p) const {
        bool inside = false;
        for (const std::vector<P>& ring : rings) {
            for (std::size_t i = 1; i < ring.size(); ++i) {
                const P& a = ring[i - 1];
                const P& b = ring[i];
                // A side counts when exactly one end lies above p.y, so a vertex at that height
                // between a rising pair of sides is counted once. The same test skips horizontal
                // sides, which keeps the divisor b.y - a.y from being zero.
                if ((a.y > p.y) != (b.y > p.y) && a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y) > p.x) {
                    inside = !inside;
                }
            }
        }
        return inside;
    }

private:
    std::vector<std::vector<P>> rings;
};

struct CorpusCase {
    std::string name;
    Contours contours;
};

Contour Reversed(const Contour& contour) {
    Contour copy = cadcam::ToContour(contour);
    copy.Reverse();
    return copy;
}

// Besides plain nesting, the cases have contours that touch, share sides, coincide, or cross each
// other or themselves. The direction a contour is given in does not tell on which side its
// material lies.
std::vector<CorpusCase> Corpus() {
    const Contour ccwSquare = Square(0, 0, 4);
    return {
        {"counter-clockwise square", {ccwSquare}},
        {"clockwise square", {Reversed(ccwSquare)}},
        {"square with a hole", {ccwSquare, Square(1, 1, 2)}},
        {"square with a reversed hole", {ccwSquare, Reversed(Square(1, 1, 2))}},
        {"island in a hole", {ccwSquare, Square(0.5, 0.5, 3), Square(1.5, 1.5, 1)}},
        {"squares touching at a corner", {Square(0, 0, 1), Square(1, 1, 1)}},
        {"squares sharing a side", {Square(0, 0, 1), Square(1, 0, 1)}},
        {"squares sharing part of a side", {Square(0, 0, 2), Square(2, 1, 2)}},
        {"hole touching the outside along part of a side", {ccwSquare, Polygon({{0, 1}, {0, 3}, {2, 3}, {2, 1}})}},
        {"overlapping squares", {Square(0, 0, 2), Square(1, 1, 2)}},
        {"the same square twice", {Square(0, 0, 2), Square(0, 0, 2)}},
        {"figure-eight", {Polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}})}},
        {"circle of quarter arcs", {Circle({1, 2}, 5, 4)}},
        {"circle of two half arcs", {Circle({1, 2}, 5, 2)}},
        {"square with a round hole", {Square(-3, -3, 6), Circle({0, 0}, 2, 4)}},
        {"circle crossing a square", {Square(0, 0, 2), Circle({2, 1}, 1, 4)}},
        {"circles touching from inside", {Circle({0, 0}, 2, 4), Circle({1, 0}, 1, 4)}},
        {"circles touching from outside", {Circle({0, 0}, 1, 4), Circle({2, 0}, 1, 4)}},
    };
}

Contours Moved(const Contours& contours, const cadcam::hbMatrix3x3<double>& matrix) {
    Contours result;
    for (const Contour& contour : contours) {
        result.push_back(cadcam::TransformContour(contour, matrix));
    }
    return result;
}

Contours Rotated(const Contours& contours, double degrees) { return Moved(contours, cadcam::MakeRotationZ3x3(degrees)); }

Contours AllReversed(const Contours& contours) {
    Contours result;
    for (const Contour& contour : contours) {
        result.push_back(Reversed(contour));
    }
    return result;
}

P UnitTangentAtMiddle(const cadcam::hb2dGeometry<double>& geometry) {
    const P t = cadcam::hb2dGeometryTangentCalc<double>::GetDirection(geometry, 0.5);
    // Scaled to length 1 so that the probes in CheckGraph lie 1e-4 from the edge whatever its
    // size.
    return t / cadcam::Length(t);
}

// Whether a forward edge back from e's target to its source runs along e's course.
bool AddedBothWays(const Graph& graph, const cadcam::hb2dGraphEdge& edge) {
    const P middle = cadcam::hbGeometryEvaluator::GetPointFromParameter(*edge.geometry, 0.5);
    // Matching ends are not enough: the two half arcs of a circle also join the same two vertices
    // in opposite senses, but their middles lie a diameter apart, 10 for radius 5. Parameter 0.5
    // is the middle in either direction, so a true return edge matches.
    for (uint64_t k : graph.GetOutEdges()[edge.to]) {
        const cadcam::hb2dGraphEdge& back = graph.GetEdges()[k];
        if (back.to == edge.from &&
            cadcam::Distance(cadcam::hbGeometryEvaluator::GetPointFromParameter(*back.geometry, 0.5), middle) < 1e-9) {
            return true;
        }
    }
    return false;
}

// ASSERT_EQ returns only from this function when building the graph fails, so the caller goes on
// to its next case. The expected material comes from the input contours alone and does not depend
// on the graph.
void CheckGraph(const Contours& contours, const std::string& where) {
    Graph graph;
    ASSERT_EQ(ErrorOf([&] { cadcam::hb2dContourOffsetter::MakeContourGraph(graph, contours, GraphTolerance(contours, 1)); }),
              noError)
        << where;
    const EvenOddMaterial material(contours);
    const std::vector<P>& points = graph.GetPoints();
    const std::vector<cadcam::hb2dGraphEdge>& edges = graph.GetEdges();
    // Only input that bounds nothing (the same square twice) leaves no edge.
    EXPECT_EQ(edges.empty(), graph.GetCancelledPieceCount() > 0 && graph.GetInputGeometries().empty()) << where;
    for (std::size_t v = 0; v < points.size(); ++v) {
        const std::string at = where + ", vertex " + std::to_string(v);
        // Closed contours leave a vertex as often as they reach it, and the graph has to keep that
        // balance.
        EXPECT_EQ(graph.GetOutEdges()[v].size(), graph.GetInEdges()[v].size()) << at;
        // The entries listed as incoming are expected to start at v as well: each stands for an
        // incoming edge run backwards, with from, to and geometry all turned round.
        for (uint64_t k : graph.GetInEdges()[v]) {
            const cadcam::hb2dGraphEdge& twin = edges[k];
            EXPECT_EQ(twin.from, v) << at;
            EXPECT_EQ(twin.geometry->GetStartPoint(), points[twin.from]) << at;
            EXPECT_EQ(twin.geometry->GetEndPoint(), points[twin.to]) << at;
        }
        for (uint64_t k : graph.GetOutEdges()[v]) {
            const cadcam::hb2dGraphEdge& edge = edges[k];
            const std::string on = at + ", edge " + std::to_string(k);
            EXPECT_EQ(edge.from, v) << on;
            EXPECT_EQ(edge.geometry->GetStartPoint(), points[edge.from]) << on;
            EXPECT_EQ(edge.geometry->GetEndPoint(), points[edge.to]) << on;
            const P middle = cadcam::hbGeometryEvaluator::GetPointFromParameter(*edge.geometry, 0.5);
            const P t = UnitTangentAtMiddle(*edge.geometry);
            const P left(-t.y, t.x);
            // On the lower side of a square from 0 to 4, running towards +x, the middle is (2, 0)
            // and left is (0, 1): (2, 0.0001) is material, (2, -0.0001) is not. Below the lower
            // side of a hole lies material, so that edge must run towards -x even when the hole is
            // given counter-clockwise.
            const bool leftIsMaterial = material.Contains(middle + 1e-4 * left);
            const bool rightIsMaterial = material.Contains(middle - 1e-4 * left);
            if (AddedBothWays(graph, edge)) {
                // If the sides differed, one of the two directions would have material on its
                // right, so both may exist only where the sides agree.
                EXPECT_EQ(leftIsMaterial, rightIsMaterial) << on << ": added both ways";
            } else {
                EXPECT_TRUE(leftIsMaterial) << on << ": left of the edge";
                EXPECT_FALSE(rightIsMaterial) << on << ": right of the edge";
            }
        }
    }
}

TEST(MakeContourGraph, MaterialLiesLeftOfEveryEdgeStoredOneWay) {
    for (const CorpusCase& c : Corpus()) {
        CheckGraph(c.contours, c.name);
        CheckGraph(AllReversed(c.contours), c.name + ", reversed");
        // Near 1e5 doubles are about 1.5e-11 apart, so corners and sides that coincided in the
        // input may now differ by rounding.
        CheckGraph(Moved(c.contours, cadcam::MakeTranslation3x3({1e5, -3e4}) * cadcam::MakeRotationZ3x3(30)),
                   c.name + ", turned and moved far from the origin");
        for (double degrees : {90.0, 30.0, 137.0}) {
            const std::string turned = c.name + ", rotated by " + std::to_string(degrees);
            CheckGraph(Rotated(c.contours, degrees), turned);
            CheckGraph(AllReversed(Rotated(c.contours, degrees)), turned + ", reversed");
        }
    }
}

} // namespace
