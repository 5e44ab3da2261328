#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include <boost/make_shared.hpp>

#include "contour/hb2dContourOffsetGraph.h"
#include "contour/hb2dContourOffsetter.h"
#include "contour/hb2dGeometryConnectorServices.h"
#include "contour/hbMortonOrder.h"
#include "foundation/hbException.h"
#include "geometry/construction/hbArcThroughThreePoints.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/construction/hb2dPointArithmetic.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/planar/hbNearLeafPairs.h"
#include "geometry/planar/hbScaleCalculator.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;
using SharedGeometry = boost::shared_ptr<hb2dGeometry<double>>;
using Member = misc::hbAutoPointer<hb2dGeometry<double>>;

[[noreturn]] void ThrowPolygonizeError(const wchar_t* text) {
    throw misc::hbException(0, std::wstring(L"cadcam::hb2dContourOffsetter::PolygonizeByLength: ") + text);
}

// kept: the points sorted by parameter, ties by y and then x; a split point whose parameter or
// point equals the last kept one is dropped. points and kept are working buffers, reused from
// record to record.
void SortedDistinct(const std::vector<hbGeometrySplitPoint>& given, std::vector<hbGeometrySplitPoint>& points,
                    std::vector<hbGeometrySplitPoint>& kept) {
    points.assign(given.begin(), given.end());
    std::sort(points.begin(), points.end(), [](const hbGeometrySplitPoint& a, const hbGeometrySplitPoint& b) {
        if (a.parameter != b.parameter) {
            return a.parameter < b.parameter;
        }
        if (a.point.y != b.point.y) {
            return a.point.y < b.point.y;
        }
        return a.point.x < b.point.x;
    });
    kept.clear();
    for (const hbGeometrySplitPoint& p : points) {
        if (kept.empty() || (p.parameter != kept.back().parameter && !(p.point == kept.back().point))) {
            kept.push_back(p);
        }
    }
}

// What the pair screen of the intersections knows of one record's geometry: a line's ends and
// unit normal, an arc's circle, and the points whose convex hull holds the geometry (a line's
// ends, an arc's box corners); size is the largest absolute coordinate involved.
struct Outline {
    enum Kind { other, line, arc } kind = other;
    Point hull[4];
    int hullSize = 0;
    Point start;
    Point normal;
    bool hasNormal = false;
    Point centre;
    double radius = 0;
    double size = 0;
};

double LargestAbs(const Point& p) { return std::max(std::abs(p.x), std::abs(p.y)); }

Outline MakeOutline(const hb2dGeometry<double>& geometry) {
    Outline o;
    if (typeid(geometry) == typeid(hb2dLine<double>)) {
        const auto* line = static_cast<const hb2dLine<double>*>(&geometry);
        o.kind = Outline::line;
        o.start = line->GetStart();
        o.hull[0] = line->GetStart();
        o.hull[1] = line->GetEnd();
        o.hullSize = 2;
        const Point d = line->GetEnd() - line->GetStart();
        const double length = std::sqrt(d.x * d.x + d.y * d.y);
        o.size = std::max(LargestAbs(o.hull[0]), LargestAbs(o.hull[1]));
        if (length > 0 && std::isfinite(length)) {
            o.normal = Point(-d.y / length, d.x / length);
            o.hasNormal = true;
        }
    } else if (typeid(geometry) == typeid(hb2dArc<double>)) {
        const auto* arc = static_cast<const hb2dArc<double>*>(&geometry);
        o.kind = Outline::arc;
        o.centre = arc->GetCentre();
        o.radius = arc->GetRadius();
        const hb2dBoundingBox<double>& box = arc->GetBoundingBox();
        o.hull[0] = box.min;
        o.hull[1] = Point(box.max.x, box.min.y);
        o.hull[2] = box.max;
        o.hull[3] = Point(box.min.x, box.max.y);
        o.hullSize = 4;
        o.size = std::max({LargestAbs(box.min), LargestAbs(box.max), LargestAbs(o.centre) + o.radius});
    }
    return o;
}

// All of the hull lies farther than gap on one side of the line's infinite extension.
bool LineSeparates(const Outline& line, const Outline& other, double gap) {
    if (!line.hasNormal) {
        return false;
    }
    double low = 1e308;
    double high = -1e308;
    for (int k = 0; k < other.hullSize; ++k) {
        const Point v = other.hull[k] - line.start;
        const double side = v.x * line.normal.x + v.y * line.normal.y;
        low = std::min(low, side);
        high = std::max(high, side);
    }
    return low > gap || high < -gap;
}

// The line's segment lies farther than gap from the arc's circle: its extension passes the
// centre farther than the radius plus gap, or both ends (so all of it) lie inside the circle by
// more than gap.
bool LineMissesCircle(const Outline& line, const Outline& arc, double gap) {
    if (!line.hasNormal) {
        return false;
    }
    const Point v = arc.centre - line.start;
    if (std::abs(v.x * line.normal.x + v.y * line.normal.y) > arc.radius + gap) {
        return true;
    }
    const double inside = arc.radius - gap;
    return Distance(line.hull[0], arc.centre) < inside && Distance(line.hull[1], arc.centre) < inside;
}

// Whether the two geometries certainly lie farther apart than gap. The gap is a millionth of
// their size, far above every tolerance of GetIntersections (1e-12 of the size at most) and of
// the end points' overlap test (1e-10 of the size) and above the rounding of these tests, so a
// pair it separates is one the intersector finds nothing on.
bool Separated(const Outline& a, const Outline& b, double gap) {
    if (a.kind == Outline::other || b.kind == Outline::other) {
        return false;
    }
    if ((a.kind == Outline::line && LineSeparates(a, b, gap)) || (b.kind == Outline::line && LineSeparates(b, a, gap))) {
        return true;
    }
    if (a.kind == Outline::arc && b.kind == Outline::arc) {
        const double d = Distance(a.centre, b.centre);
        return d > a.radius + b.radius + gap || d < std::abs(a.radius - b.radius) - gap;
    }
    if (a.kind == Outline::line && b.kind == Outline::arc) {
        return LineMissesCircle(a, b, gap);
    }
    if (a.kind == Outline::arc && b.kind == Outline::line) {
        return LineMissesCircle(b, a, gap);
    }
    return false;
}

// The record's intersector behind a screen: a pair whose geometries certainly lie apart is not
// intersected (the intersector would find nothing on it); every other leaf goes to the
// intersector unchanged, in the order handed.
class ScreenedIntersector {
public:
    using Intersector = hbSplitGeometries::GeometriesIntersector<double, boost::shared_ptr>;

    // otherSide (null: every pair is asked): the records on the other side; a pair of two of
    // them is not intersected.
    ScreenedIntersector(Intersector& intersector, const std::vector<Outline>& outlines, std::size_t own,
                        const std::vector<bool>* otherSide)
        : inner(intersector), all(outlines), index(own), other(otherSide) {}

    hb2dBoundingBox<double> GetQueryBox() const { return inner.GetQueryBox(); }
    bool IsDone() const { return inner.IsDone(); }
    void Process(const hbSplitGeometries::Tree::LeafPointer& leaf) {
        if (leaf && leaf->index > index && leaf->index < all.size()) {
            if (other != nullptr && (*other)[index] && (*other)[leaf->index]) {
                return;
            }
            const Outline& a = all[index];
            const Outline& b = all[leaf->index];
            const double gap = 2e-6 * std::max({1.0, a.size, b.size});
            if (Separated(a, b, gap)) {
                return;
            }
        }
        inner.Process(leaf);
    }

private:
    Intersector& inner;
    const std::vector<Outline>& all;
    std::size_t index;
    const std::vector<bool>* other;
};

} // namespace

std::vector<std::vector<hbGeometrySplitPoint>> hb2dContourOffsetter::CalculateIntersectionsOnOffsetGeometries(
    const std::vector<hb2dOffsetGeometry>& records) {
    return IntersectOffsetGeometries(records, false);
}

std::vector<std::vector<hbGeometrySplitPoint>> hb2dContourOffsetter::CalculateIntersectionsForSettledPieces(
    const std::vector<hb2dOffsetGeometry>& records) {
    return IntersectOffsetGeometries(records, true);
}

std::vector<std::vector<hbGeometrySplitPoint>> hb2dContourOffsetter::IntersectOffsetGeometries(
    const std::vector<hb2dOffsetGeometry>& records, bool skipOtherSidePairs) {
    double scale = 1.0;
    std::vector<hb2dBoundingBox<double>> boxes;
    boxes.reserve(records.size());
    std::vector<std::vector<hbGeometrySplitPoint>> splitPoints(records.size());
    std::vector<double> scales(records.size());
    std::vector<Outline> outlines;
    outlines.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i].geometry) {
            misc::ThrowNullPointerAccess();
        }
        const hb2dGeometry<double>& geometry = *records[i].geometry;
        if (geometry.GetStartPoint() == geometry.GetEndPoint()) {
            throw misc::hbException(0, L"cadcam::hb2dContourOffsetter::CalculateIntersectionsOnOffsetGeometries: "
                                       L"Some of offset geometries has equal start and end points ");
        }
        scales[i] = hbScaleCalculator<double>::GetGeometryScale(geometry);
        scale = std::max(scale, scales[i]);
        splitPoints[i].reserve(4);
        splitPoints[i].push_back({0.0, geometry.GetStartPoint()});
        splitPoints[i].push_back({1.0, geometry.GetEndPoint()});
        boxes.push_back(geometry.GetBoundingBox());
        outlines.push_back(MakeOutline(geometry));
    }
    const double tolerance = 2 * 1e-12 * scale;
    // The records come vertex by vertex (by the vertices' y); laid out in Morton order the
    // tree's boxes stay small. Leaves keep the record indices, so every pair is still
    // intersected once, from its lower index, and the split points do not depend on the layout
    // once sorted.
    // The pairs come from one joint descent of the tree with itself (hbNearLeafPairs), handed
    // to each record's intersector as its own traversal would hand them.
    std::vector<boost::shared_ptr<hbSplitGeometries::Leaf>> leaves(records.size());
    std::vector<boost::shared_ptr<hbSplitGeometries::Leaf>> laidOut;
    laidOut.reserve(records.size());
    const std::vector<std::size_t> order = MortonOrder(boxes);
    for (const std::size_t i : order) {
        leaves[i] = boost::make_shared<hbSplitGeometries::Leaf>(records[i].geometry, i);
        laidOut.push_back(leaves[i]);
    }
    hbSplitGeometries::Tree tree(laidOut);
    tree.Build();
    const hbNearLeafPairs near(tree.GetNodeBoxes(), order, tolerance);
    std::vector<bool> otherSide;
    if (skipOtherSidePairs) {
        otherSide.reserve(records.size());
        for (const hb2dOffsetGeometry& record : records) {
            otherSide.push_back(record.side == hbOffsetSide::other);
        }
    }
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        hbSplitGeometries::GeometriesIntersector<double, boost::shared_ptr> intersector(leaves[i].get(), &splitPoints,
                                                                                        tolerance, &scales);
        ScreenedIntersector screened(intersector, outlines, i, skipOtherSidePairs ? &otherSide : nullptr);
        near.HandCandidates(i, tree.GetNodeBoxes(), tree.GetLeaves(), screened);
    }
    return splitPoints;
}

hb2dContour<double> hb2dContourOffsetter::BuildOffsetPieces(
    const std::vector<hb2dOffsetGeometry>& records, const std::vector<std::vector<hbGeometrySplitPoint>>& splitPoints,
    const Graph& graph, double d, double tolerance) {
    return MakeOffsetPieces(records, splitPoints, graph, d, tolerance, nullptr);
}

hb2dContour<double> hb2dContourOffsetter::BuildOffsetPieces(
    const std::vector<hb2dOffsetGeometry>& records, const std::vector<std::vector<hbGeometrySplitPoint>>& splitPoints,
    const Graph& graph, double d, double tolerance, std::vector<bool>& settled) {
    return MakeOffsetPieces(records, splitPoints, graph, d, tolerance, &settled);
}

hb2dContour<double> hb2dContourOffsetter::MakeOffsetPieces(
    const std::vector<hb2dOffsetGeometry>& records, const std::vector<std::vector<hbGeometrySplitPoint>>& splitPoints,
    const Graph& graph, double d, double tolerance, std::vector<bool>* settled) {
    const double distance = std::abs(d);
    hb2dContour<double> candidates;
    hb2dContour<double> shortPieces;
    std::vector<hbGeometrySplitPoint> sorting;
    std::vector<hbGeometrySplitPoint> points;
    if (settled != nullptr) {
        settled->clear();
    }
    for (std::size_t i = 0; i < records.size() && i < splitPoints.size(); ++i) {
        const hb2dOffsetGeometry& record = records[i];
        if (settled != nullptr && record.side == hbOffsetSide::other) {
            // Every piece that passed the distance check would lie on the side the filter
            // drops (see the header), and so would every chain of short pieces it joined.
            continue;
        }
        SortedDistinct(splitPoints[i], sorting, points);
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            const hbGeometrySplitPoint& from = points[k];
            const hbGeometrySplitPoint& to = points[k + 1];
            if (from.parameter == to.parameter) {
                throw misc::hbException(0, L"Unexpected too close points on same geometry.");
            }
            const Point u = hbGeometryEvaluator::GetPointFromParameter(*record.geometry,
                                                                       (from.parameter + to.parameter) / 2);
            if (graph.IsTooCloseToInput(record, u, distance)) {
                continue;
            }
            const Member piece = CreateLineOrArcThroughThreePoints(from.point, u, to.point);
            if (!piece.get()) {
                continue;
            }
            if (piece->GetLength() > tolerance) {
                candidates.AddGeometry(piece);
                if (settled != nullptr) {
                    settled->push_back(record.side == hbOffsetSide::kept);
                }
            } else {
                shortPieces.AddGeometry(piece);
            }
        }
    }
    if (shortPieces.IsEmpty()) {
        return candidates;
    }
    // Runs of short pieces (where many offsets cross in a small place) become lines at least
    // 2 tol long, or nothing when the run is shorter than that.
    for (const hb2dContour<double>& chain : ConnectGeometries(shortPieces, tolerance)) {
        const hb2dContour<double> polygon = PolygonizeByLength(chain, 2 * tolerance);
        if (polygon.GetLength() >= 2 * tolerance - 1e-12) {
            for (const Member& member : polygon) {
                candidates.AddGeometry(member);
                if (settled != nullptr) {
                    settled->push_back(false);
                }
            }
        }
    }
    return candidates;
}

hb2dContour<double> hb2dContourOffsetter::PolygonizeByLength(const hb2dContour<double>& contour, double length) {
    if (contour.IsEmpty()) {
        ThrowPolygonizeError(L"Contour must not be empty.");
    }
    if (!contour.IsContinuous(0.0)) {
        ThrowPolygonizeError(L"Contour must be continuous.");
    }
    if (!contour.IsLongerThan(length, 1e-12)) {
        return ToContour(contour);
    }
    const Point end = contour.GetEndPoint();
    std::vector<Point> points{contour.GetStartPoint()};
    for (const Member& member : contour) {
        if (member->GetLength() >= length - 1e-12) {
            ThrowPolygonizeError(L"Geometry must be shorter than threshold");
        }
        if (Distance(points.back(), member->GetEndPoint()) > length + 1e-12) {
            points.push_back(member->GetEndPoint());
        }
    }
    while (!points.empty()) {
        if (points.back() == end) {
            break;
        }
        if (Distance(points.back(), end) > length + 1e-12) {
            points.push_back(end);
            break;
        }
        points.pop_back();
    }
    hb2dContour<double> result;
    if (points.size() >= 2) {
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            result.AddGeometry(Member(new hb2dLine<double>(points[k], points[k + 1])));
        }
    }
    return result;
}

} // namespace cadcam
