#include "contour/hb2dContourOffsetGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <boost/make_shared.hpp>

#include "contour/hb2dLineArcOffsetter.h"
#include "contour/hbGeometriesDistChecker.h"
#include "contour/hbLeavesNearPoint.h"
#include "contour/hbMortonOrder.h"
#include "contour/hbTwinCheck.h"
#include "foundation/hbException.h"
#include "foundation/hbThrow.h"
#include "geometry/construction/hb2dGeometryTangentCalc.h"
#include "geometry/construction/hb2dPointArithmetic.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/planar/hbScaleCalculator.h"

namespace cadcam {

namespace {

using Graph = hb2dContourOffsetGraph<double, boost::shared_ptr>;
using Point = Graph::Point;

constexpr double eps = std::numeric_limits<double>::epsilon();  // 2^-52
// Generating geometries not longer than this are left out.
constexpr double shortestGenerating = 1e-12;
// Width of the start-x window in which generating geometries are compared.
constexpr double startXWindow = 1e-12;
// The distance check's margin, in units of scale * 2^-52.
constexpr double marginFactor = 5.75;

[[noreturn]] void ThrowGraphError(const wchar_t* operation, const wchar_t* text) {
    throw misc::hbException(0, std::wstring(L"cadcam::hb2dContourOffsetGraph<double,class boost::shared_ptr>::") +
                                   operation + L": " + text);
}

// Vertex order: ascending y, then x.
bool Before(const Point& a, const Point& b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

double LargestAbs(const Point& p) { return std::max(std::abs(p.x), std::abs(p.y)); }

// A copy of the geometry running towards +x (towards +y when vertical).
Graph::SharedGeometry CanonicalCopy(const hb2dGeometry<double>& geometry) {
    Graph::SharedGeometry copy = hbGeometryCopy::CopyToSharedPtr(geometry);
    const Point& s = copy->GetStartPoint();
    const Point& e = copy->GetEndPoint();
    if (s.x > e.x || (s.x == e.x && s.y > e.y)) {
        copy->Reverse();
    }
    return copy;
}

Graph::SharedGeometry ReversedCopy(const hb2dGeometry<double>& geometry) {
    Graph::SharedGeometry copy = hbGeometryCopy::CopyToSharedPtr(geometry);
    copy->Reverse();
    return copy;
}

// The unit tangent at parameter t; 2189 for a zero tangent.
Point UnitTangent(const hb2dGeometry<double>& geometry, double t) {
    const Point direction = hb2dGeometryTangentCalc<double>::GetDirection(geometry, t);
    return Normalized(hb2dPoint<double>(direction)).GetPoint();
}

Point RightNormal(const Point& tangent) { return {tangent.y, -tangent.x}; }

} // namespace

Graph::hb2dContourOffsetGraph()
    : vertexTree(std::vector<VertexTree::LeafPointer>()), generatingTree(std::vector<Tree::LeafPointer>()) {
    vertexTree.Build();
    generatingTree.Build();
}

Graph::hb2dContourOffsetGraph(const std::vector<Point>& vertices, const SharedGeometries& geometries,
                              double graphTolerance)
    : tolerance(graphTolerance),
      points(vertices),
      vertexTree(std::vector<VertexTree::LeafPointer>()),
      inputGeometries(geometries),
      generatingTree(std::vector<Tree::LeafPointer>()) {
    std::sort(points.begin(), points.end(), Before);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // The vertex tree lays the points out in Morton order of their positions (the y order
    // would pair points on opposite sides of a shape).
    std::vector<hb2dBoundingBox<double>> pointBoxes(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        pointBoxes[i].SetFromPoints(points[i], points[i]);
    }
    vertexOrder = MortonOrder(pointBoxes);
    std::vector<VertexTree::LeafPointer> vertexLeaves;
    vertexLeaves.reserve(points.size());
    for (const std::size_t i : vertexOrder) {
        vertexLeaves.push_back(boost::make_shared<VertexBox>(VertexBox{pointBoxes[i]}));
    }
    vertexTree = VertexTree(vertexLeaves);
    vertexTree.Build();
    outEdges.resize(points.size());
    inEdges.resize(points.size());

    std::vector<Tree::LeafPointer> leaves;
    for (const SharedGeometry& geometry : inputGeometries) {
        if (!geometry) {
            misc::ThrowNullPointerAccess();
        }
        if (geometry->GetLength() <= shortestGenerating) {
            continue;
        }
        SharedGeometry copy = CanonicalCopy(*geometry);
        if (FindCanonicalTwin(*copy) >= 0) {
            continue;
        }
        const uint64_t index = generatingGeometries.size();
        generatingGeometries.push_back(copy);
        generatingLookup.emplace(copy->GetStartPoint().x, index);
        leaves.push_back(boost::make_shared<hbSplitGeometries::Leaf>(copy, index));
        scale = std::max(scale, hbScaleCalculator<double>::GetGeometryScale(*copy));
    }
    generatingTree = Tree(leaves);
    generatingTree.Build();
}

int64_t Graph::FindCanonicalTwin(const hb2dGeometry<double>& canonical) const {
    const double x = canonical.GetStartPoint().x;
    const auto last = generatingLookup.upper_bound(x + startXWindow);
    for (auto it = generatingLookup.lower_bound(x); it != last; ++it) {
        if (IsTwin(*generatingGeometries[it->second], canonical)) {
            return static_cast<int64_t>(it->second);
        }
    }
    return -1;
}

int64_t Graph::FindGeneratingIndex(const hb2dGeometry<double>& geometry) const {
    // A geometry that already runs towards +x (+y when vertical) is its own canonical form:
    // no copy is needed.
    const Point& s = geometry.GetStartPoint();
    const Point& e = geometry.GetEndPoint();
    if (!(s.x > e.x || (s.x == e.x && s.y > e.y))) {
        return FindCanonicalTwin(geometry);
    }
    return FindCanonicalTwin(*CanonicalCopy(geometry));
}

uint64_t Graph::GetPointIdx(const Point& point) const {
    const auto it = std::lower_bound(points.begin(), points.end(), point, Before);
    if (it == points.end() || !(*it == point)) {
        ThrowGraphError(L"GetPointIdx", L"Unknown point provided");
    }
    return static_cast<uint64_t>(it - points.begin());
}

void Graph::AddEdge(const SharedGeometry& geometry) {
    if (!geometry) {
        misc::ThrowNullPointerAccess();
    }
    const uint64_t a = GetPointIdx(geometry->GetStartPoint());
    const uint64_t b = GetPointIdx(geometry->GetEndPoint());
    for (uint64_t k : outEdges[a]) {
        if (edges[k].to == b && IsTwin(*edges[k].geometry, *geometry)) {
            return;
        }
    }
    outEdges[a].push_back(edges.size());
    edges.push_back({a, b, geometry});
    inEdges[b].push_back(edges.size());
    edges.push_back({b, a, ReversedCopy(*geometry)});
}

void Graph::ValidateVerticesDegrees() const {
    for (std::size_t v = 0; v < points.size(); ++v) {
        if (outEdges[v].empty() != inEdges[v].empty()) {
            ThrowGraphError(L"ValidateVerticesDegrees", L"Graph vertex has only out edges or only in edges.");
        }
    }
}

Graph::SharedGeometry Graph::OffsetEdge(const hb2dGraphEdge& edge, double s) {
    const hb2dGeometry<double>& geometry = *edge.geometry;
    const Point nS = RightNormal(UnitTangent(geometry, 0));
    const Point nE = RightNormal(UnitTangent(geometry, 1));
    hb2dLineArcOffsetter<double, boost::shared_ptr> offsetter(s, geometry.GetStartPoint() + s * nS,
                                                              geometry.GetEndPoint() + s * nE);
    geometry.Accept(offsetter);
    return offsetter.GetResult();
}

bool Graph::IsAddedBothWays(const hb2dGraphEdge& edge) const {
    // The reversed copy is made only when some forward edge leads back.
    SharedGeometry reversed;
    for (uint64_t k : outEdges[edge.to]) {
        if (edges[k].to != edge.from) {
            continue;
        }
        if (!reversed) {
            reversed = ReversedCopy(*edge.geometry);
        }
        if (IsTwin(*edges[k].geometry, *reversed)) {
            return true;
        }
    }
    return false;
}

void Graph::GetOffsetEdges(std::vector<hb2dOffsetGeometry>& records, double d) const {
    for (std::size_t v = 0; v < points.size(); ++v) {
        for (uint64_t k : outEdges[v]) {
            const hb2dGraphEdge& edge = edges[k];
            const int64_t u = FindGeneratingIndex(*edge.geometry);
            if (u < 0) {
                ThrowGraphError(L"GetOffsetEdges", L"Generating geometry not found.");
            }
            // An edge added once has the material on its left: its offset by d lies on the side
            // the result keeps, by -d on the other. An edge added both ways has material on
            // both sides or on neither.
            const bool bothWays = IsAddedBothWays(edge);
            if (SharedGeometry offset = OffsetEdge(edge, d)) {
                records.push_back({offset, -1, u, bothWays ? hbOffsetSide::unknown : hbOffsetSide::kept});
            }
            if (!bothWays) {
                if (SharedGeometry offset = OffsetEdge(edge, -d)) {
                    records.push_back({offset, -1, u, hbOffsetSide::other});
                }
            }
        }
    }
}

bool Graph::IsTooCloseToInput(const hb2dOffsetGeometry& record, const Point& u, double x) const {
    // Vertices: |u - v| <= x + eps max(|u|, |v|) implies |u.y - v.y| <= x + 2 eps (|u| + x),
    // and the same for x, so only the points in that box about u (with room for the rounding
    // of its sides) can pass, and of those only the ones within that reach of u. The answer
    // does not depend on the order in which the points are tried.
    const double reach = x + 4 * eps * (LargestAbs(u) + x);
    hb2dBoundingBox<double> near;
    near.min = Point(u.x - reach, u.y - reach);
    near.max = Point(u.x + reach, u.y + reach);
    // Boxes farther from u than the reach plus this slack hold nothing the tests below pass:
    // it is far above the rounding of the distances and of the boxes (a few 2^-52 of the
    // magnitudes), and far below anything the offsets resolve.
    const double slack = 1e-9 * (1 + LargestAbs(u) + x);
    const auto tooClose = [&](std::size_t leaf) {
        const std::size_t i = vertexOrder[leaf];
        return static_cast<int64_t>(i) != record.junctionVertex &&
               Distance(u, points[i]) <= x + eps * std::max(LargestAbs(u), LargestAbs(points[i]));
    };
    // Generating geometries: the checker's rules, on the leaves whose boxes meet its query box
    // and lie within its reach (distance plus margin) of u. They are searched before the
    // vertices: a point too close mostly lies too close to a geometry, often to no vertex, and
    // the answer (either search finding something) does not depend on the order.
    const double margin = marginFactor * scale * eps;
    GeometriesDistChecker<double, boost::shared_ptr> checker(&u, &record, x, margin, &points);
    const std::vector<Tree::LeafPointer>& leaves = generatingTree.GetLeaves();
    if (AnyLeafNearPoint(generatingTree.GetNodeBoxes(), leaves.size(), checker.GetQueryBox(), u, x + margin + slack,
                         [&](std::size_t leaf) {
                             checker.Process(leaves[leaf]);
                             return checker.IsFound();
                         })) {
        return true;
    }
    return AnyLeafNearPoint(vertexTree.GetNodeBoxes(), points.size(), near, u, reach + slack, tooClose);
}

} // namespace cadcam
