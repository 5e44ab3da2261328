#include "contour/hb2dContourOffsetGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <typeinfo>

#include "foundation/hbException.h"
#include "geometry/construction/hb2dGeometryTangentCalc.h"
#include "geometry/construction/hb2dPointArithmetic.h"
#include "geometry/hbAngles2d.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbIsInside.h"

namespace cadcam {

namespace {

using Graph = hb2dContourOffsetGraph<double, boost::shared_ptr>;
using Point = Graph::Point;

// Two directions this close to 180 degrees apart whose junction points lie within the
// junction tolerance give no arc.
constexpr double straightAngleTolerance = 1e-12;

// A direction leaving a vertex: the angle of an edge's tangent (degrees, [0, 360)), whether a
// gap to be bridged closes there (flag: forward edges for d > 0, twins for d < 0) and the
// edge's slot in the vertex's list. Ordered by angle, then flag (clear first), then slot.
struct hbVertexDirection {
    double angle;
    bool flag;
    std::size_t slot;

    bool operator<(const hbVertexDirection& other) const {
        return std::tie(angle, flag, slot) < std::tie(other.angle, other.flag, other.slot);
    }
};

// Angles in degrees equal within the tolerance, across the 0/360 seam.
bool AnglesEqual(double a, double b, double tolerance) {
    const double difference = a - b;
    return std::abs(difference) <= tolerance || std::abs(difference + 360) <= tolerance ||
           std::abs(difference - 360) <= tolerance;
}

// 2189 for a zero tangent.
Point UnitTangent(const hb2dGeometry<double>& geometry, double t) {
    const Point direction = hb2dGeometryTangentCalc<double>::GetDirection(geometry, t);
    return Normalized(hb2dPoint<double>(direction)).GetPoint();
}

Point RightNormal(const Point& tangent) { return {tangent.y, -tangent.x}; }
Point LeftNormal(const Point& tangent) { return {-tangent.y, tangent.x}; }

// Turns the junction arc between the offsets of edges p and q so that it continues them: it is
// reversed when neither its end tangent points along -k q's start tangent nor its start
// tangent along k p's start tangent (k = -1 for d > 0, +1 otherwise).
void OrientJunctionArc(hb2dArc<double>& arc, const hb2dGeometry<double>& p, const hb2dGeometry<double>& q, double d) {
    const double k = d > 0 ? -1.0 : 1.0;
    const Point arcEnd = hb2dGeometryTangentCalc<double>::GetDirection(arc, 1);
    const Point arcStart = hb2dGeometryTangentCalc<double>::GetDirection(arc, 0);
    const Point qStart = hb2dGeometryTangentCalc<double>::GetDirection(q, 0);
    const Point pStart = hb2dGeometryTangentCalc<double>::GetDirection(p, 0);
    if (!(Dot(arcEnd, -k * qStart) > 0) && !(Dot(arcStart, k * pStart) > 0)) {
        arc.Reverse();
    }
}

// The junction arcs about the vertex p from its sorted directions (see the header).
void AppendVertexJunctionArcs(std::vector<hb2dOffsetGeometry>& records, int64_t vertex, const Point& p,
                              const std::vector<hbVertexDirection>& directions,
                              const std::vector<const hb2dGeometry<double>*>& slots, double d, double tolerance,
                              hbOffsetSide gapSide) {
    const double r = std::abs(d);
    const std::size_t n = directions.size();
    const auto edgeOf = [&](std::size_t k) -> const hb2dGeometry<double>& { return *slots[directions[k].slot]; };
    const auto equal = [&](std::size_t a, std::size_t b) {
        return AnglesEqual(directions[a].angle, directions[b].angle, tolerance);
    };

    bool allEqual = true;
    for (std::size_t k = 1; k < n; ++k) {
        allEqual = allEqual && equal(k, 0);
    }
    if (allEqual) {
        // Every edge leaves the same way: a half circle about the end.
        const hb2dGeometry<double>& first = edgeOf(0);
        const hb2dGeometry<double>& last = edgeOf(n - 1);
        const Point nF = RightNormal(UnitTangent(first, 0));
        const Point nZ = RightNormal(UnitTangent(last, 0));
        boost::shared_ptr<hb2dArc<double>> arc(new hb2dArc<double>(p, p - r * nF, p + r * nZ, false));
        OrientJunctionArc(*arc, first, last, d);
        records.push_back({arc, vertex, -1});
        return;
    }

    std::size_t i = 0;
    while (i < n) {
        if (directions[i].flag) {
            ++i;
            continue;
        }
        // The first direction after i that differs from it, then from there the first flagged.
        std::optional<std::size_t> different;
        for (std::size_t m = 1; m < n && !different; ++m) {
            if (!equal((i + m) % n, i)) {
                different = (i + m) % n;
            }
        }
        std::optional<std::size_t> flagged;
        for (std::size_t m = 0; different && m < n && !flagged; ++m) {
            if (directions[(*different + m) % n].flag) {
                flagged = (*different + m) % n;
            }
        }
        if (!flagged || !equal(*flagged, *different)) {
            ++i;
            continue;
        }
        const std::size_t e = *flagged;
        double h = directions[e].angle - directions[i].angle;
        if (h < 0) {
            h += 360;
        }
        if (h > 180) {
            const Point a1 = p + r * LeftNormal(UnitTangent(edgeOf(i), 0));
            const Point a2 = p + r * RightNormal(UnitTangent(edgeOf(e), 0));
            if (!(a1 == a2)) {
                boost::shared_ptr<hb2dArc<double>> arc(new hb2dArc<double>(p, a1, a2, false));
                OrientJunctionArc(*arc, edgeOf(i), edgeOf(e), d);
                const bool negligible = std::abs(h - 180) <= straightAngleTolerance && Distance(a1, a2) <= tolerance;
                if (!negligible) {
                    records.push_back({arc, vertex, -1, gapSide});
                    if (i >= e) {
                        return;
                    }
                    i = e;
                    continue;
                }
            }
        }
        ++i;
    }
}

} // namespace

void Graph::GetOffsetJunctionArcs(std::vector<hb2dOffsetGeometry>& records, double d, double junctionTolerance) const {
    double shortest = std::numeric_limits<double>::infinity();
    SharedGeometries forward;
    for (const auto& leaving : outEdges) {
        for (uint64_t k : leaving) {
            shortest = std::min(shortest, edges[k].geometry->GetLength());
            forward.push_back(edges[k].geometry);
        }
    }
    if (forward.empty()) {
        shortest = 0;
    }
    const double r = std::abs(d);
    std::optional<hbIsInside<double>::SharedTree> forwardTree;

    // Working buffers of the vertex loop, reused from vertex to vertex.
    std::vector<const hb2dGeometry<double>*> slots;
    std::vector<bool> flags;
    std::vector<hbVertexDirection> directions;
    for (std::size_t v = 0; v < points.size(); ++v) {
        const Point& p = points[v];
        const int64_t vertex = static_cast<int64_t>(v);
        if (outEdges[v].empty() && inEdges[v].empty()) {
            // An isolated vertex: a full circle when it lies on the side that grows.
            if (!forwardTree) {
                forwardTree.emplace(forward);
                forwardTree->Build();
            }
            uint64_t crossings = 0;
            uint64_t onBoundary = 0;
            hbIsInside<double>::CountRightRayIntersectionInTree(p, *forwardTree, tolerance, crossings, onBoundary);
            if (onBoundary > 0) {
                throw misc::hbException(0, std::wstring(L"cadcam::hb2dContourOffsetGraph<double,class "
                                                        L"boost::shared_ptr>::GetOffsetJunctionArcs: Single Point "
                                                        L"can't be on edge."));
            }
            const bool inside = crossings % 2 == 1;
            if ((!inside && d > 0) || (inside && d <= 0)) {
                const Point right(p.x + r, p.y);
                const Point left(p.x - r, p.y);
                records.push_back({SharedGeometry(new hb2dArc<double>(p, right, left, false)), vertex, -1});
                records.push_back({SharedGeometry(new hb2dArc<double>(p, left, right, false)), vertex, -1});
            }
            continue;
        }

        slots.clear();
        flags.clear();
        for (uint64_t k : outEdges[v]) {
            slots.push_back(edges[k].geometry.get());
            flags.push_back(d > 0);
        }
        for (uint64_t k : inEdges[v]) {
            slots.push_back(edges[k].geometry.get());
            flags.push_back(-d > 0);
        }
        const auto directionsAt = [&](bool alongEdges) {
            directions.clear();
            for (std::size_t s = 0; s < slots.size(); ++s) {
                const double t = alongEdges ? shortest / 3 / slots[s]->GetLength() : 0.0;
                const Point tangent = hb2dGeometryTangentCalc<double>::GetDirection(*slots[s], t);
                directions.push_back({GetDirectionAngle2d(tangent), flags[s], s});
            }
        };
        // Where only lines leave the vertex, each added once (material on its left), the gap
        // between a direction that opens it and the next one, which closes it, lies wholly on
        // the side the result keeps, and so does every point of the arc there that no other
        // input comes within |d| of: the segment from it to the vertex runs inside the gap and
        // crosses no line of the vertex. An arc leaving the vertex can bend into the gap (the
        // distance check asks only its other end), and an edge added both ways has material on
        // both sides or neither, so there the side stays unknown.
        bool onlyLinesAddedOnce = true;
        for (uint64_t k : outEdges[v]) {
            onlyLinesAddedOnce = onlyLinesAddedOnce && typeid(*edges[k].geometry) == typeid(hb2dLine<double>) &&
                                 !IsAddedBothWays(edges[k]);
        }
        for (uint64_t k : inEdges[v]) {
            // The arriving edge k is the reverse of the forward edge added just before it.
            onlyLinesAddedOnce = onlyLinesAddedOnce && k > 0 &&
                                 typeid(*edges[k].geometry) == typeid(hb2dLine<double>) &&
                                 !IsAddedBothWays(edges[k - 1]);
        }
        directionsAt(false);
        const bool allAlike = std::all_of(directions.begin(), directions.end(), [&](const hbVertexDirection& x) {
            return AnglesEqual(x.angle, directions.front().angle, junctionTolerance / shortest);
        });
        if (allAlike) {
            // The edges leave alike: tell them apart a third of the shortest edge away.
            directionsAt(true);
        }
        std::sort(directions.begin(), directions.end());
        AppendVertexJunctionArcs(records, vertex, p, directions, slots, d, junctionTolerance,
                                 onlyLinesAddedOnce ? hbOffsetSide::kept : hbOffsetSide::unknown);
    }
}

} // namespace cadcam
