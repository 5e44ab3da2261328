/*
 * Cuts lines and arcs where they meet, so that the pieces touch one another only at shared split
 * points. CollectSplitPoints fills one point set with the ends, the axis extremes and the pairwise
 * meeting points of the input and finalizes it. SplitEachGeometry then walks the input again and
 * has SplitGeometryWithPoints rebuild each geometry between the set points found on it. The set
 * must be complete before the first cut, because pieces take their ends from its points and not
 * from the geometry. Since axis extremes are split points too, an arc piece is expected to stay
 * inside the box of its two ends, and is refitted when it does not.
 */
#include "geometry/splitting/hbSplitGeometries.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <boost/make_shared.hpp>

#include "foundation/hbException.h"
#include "foundation/hbThrow.h"
#include "geometry/construction/hbArcThroughThreePoints.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/hbMathKernels.h"
#include "geometry/intersection/hbGetIntersections.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/planar/hbNearLeafPairs.h"
#include "geometry/planar/hbScaleCalculator.h"

namespace cadcam::hbSplitGeometries {

namespace {

using Point = hbTPoint2d<double>;

[[noreturn]] void ThrowSplitError(const wchar_t* operation, const wchar_t* text) {
    throw misc::hbException(0, std::wstring(L"cadcam::hbSplitGeometries::") + operation + L": " + text);
}

double Scale(const hb2dGeometry<double>& geometry) { return hbScaleCalculator<double>::GetGeometryScale(geometry); }

// Used to make tolerances grow with the distance from the origin, where doubles are coarser.
double LargestAbs(const Point& p) { return std::max(std::abs(p.x), std::abs(p.y)); }

const hb2dGeometry<double>& Held(const SharedGeometry& geometry) {
    if (!geometry) {
        misc::ThrowNullPointerAccess();
    }
    return *geometry;
}

// Whether every visited geometry is a line.
class SegmentsCheckerVisitor : public hb2dGeometryConstVisitorParam<double> {
public:
    // The handler given to the base clears the flag, and the empty overload for lines keeps them
    // away from it. The flag is not set again, so one visitor accepted by two geometries answers
    // for both together.
    SegmentsCheckerVisitor() : hb2dGeometryConstVisitorParam<double>([this](const hb2dGeometry<double>&) { flag = false; }) {}

    using hb2dGeometryConstVisitorParam<double>::Visit;
    void Visit(const hb2dLine<double>&) override {}

    bool AllLines() const { return flag; }

private:
    bool flag = true;
};

hb2dBoundingBox<double> BoxOf(const Point& a, const Point& b) {
    hb2dBoundingBox<double> box;
    box.SetFromPoints(a, b);
    return box;
}

// A split record: the parameter on the geometry and the candidate point's index.
struct SplitRecord {
    // Records are compared by index rather than by coordinates; a closed geometry has its start
    // candidate recorded twice, at t = 0 and t = 1.
    double t;
    std::size_t index;
};

} // namespace

// --- Extremum points ---------------------------------------------------------------------

void ExtremumPointsVisitor<double>::Visit(const hb2dArc<double>& arc) {
    // Cleared on each visit, so one visitor can serve many geometries in turn; read GetPoints
    // before the next Accept.
    points.clear();
    points.push_back(arc.GetStartPoint());
    points.push_back(arc.GetEndPoint());
    const double a = arc.GetStartAngle();
    const double b = a + arc.GetSweepAngle();
    // The sweep may be negative, so the angles are ordered first: start 10 with sweep -30 covers
    // -20 to 10 and holds the extreme at 0.
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    const Point& centre = arc.GetCentre();
    const double r = arc.GetRadius();
    // Tests the multiples of 90 degrees from -720 to 720. An arc from 45 to 135 gains only its top
    // point at 90. The bounds are inclusive, so an arc starting at 90 yields that point twice,
    // once from its start and once computed from centre and radius; merging the two is left to the
    // point set.
    for (int k = -8; k <= 8; ++k) {
        const double angle = 90.0 * k;
        if (lo <= angle && angle <= hi) {
            points.emplace_back(centre.x + r * CosDeg(angle), centre.y + r * SinDeg(angle));
        }
    }
}

void ExtremumPointsVisitor<double>::Visit(const hb2dLine<double>& line) {
    // A line is monotone in x and y, so its ends are its extremes.
    points.clear();
    points.push_back(line.GetStart());
    points.push_back(line.GetEnd());
}

void ExtremumPointsVisitor<double>::Visit(const hb2dPoint<double>& point) {
    points.clear();
    points.push_back(point.GetPoint());
}

// --- Intersections -----------------------------------------------------------------------

GeometriesIntersector<double, boost::shared_ptr>::GeometriesIntersector(const Leaf* ownLeaf, RecordLists* lists,
                                                                         double margin)
    : own(ownLeaf), records(lists), box(ownLeaf->GetBoundingBox()) {
    box.Inflate(margin, margin);
}

// The scales are borrowed, not copied: they must outlive the intersector and have an entry for
// each leaf index it meets. With them Process reads the scales instead of computing them anew for
// each pair.
GeometriesIntersector<double, boost::shared_ptr>::GeometriesIntersector(const Leaf* ownLeaf, RecordLists* lists,
                                                                         double margin,
                                                                         const std::vector<double>* memberScales)
    : GeometriesIntersector(ownLeaf, lists, margin) {
    scales = memberScales;
}

void GeometriesIntersector<double, boost::shared_ptr>::Process(const Tree::LeafPointer& leaf) {
    if (!leaf) {
        misc::ThrowNullPointerAccess();
    }
    if (leaf->index <= own->index) {
        return;  // each unordered pair once, from its lower index
    }
    const hb2dGeometry<double>& other = Held(leaf->geometry);
    // Zero-length partners give no records here; CollectSplitPoints skips them as the own member,
    // and their ends reach the set through the extremum points.
    if (IsZeroLength(other, 1e-12)) {
        return;
    }
    const hb2dGeometry<double>& mine = Held(own->geometry);
    hbIntersectionList found = GetIntersections(mine, other);
    if (scales != nullptr) {
        AddOverlapMiddles(found, mine, other, (*scales)[own->index], (*scales)[leaf->index]);
    } else {
        AddOverlapMiddles(found, mine, other);
    }
    for (const auto& record : found) {
        (*records)[own->index].push_back({record.firstParameter, record.point});
        // Only the partner's slot is checked; the list for the own index must exist.
        if (leaf->index < records->size()) {
            (*records)[leaf->index].push_back({record.secondParameter, record.point});
        }
    }
}

void GeometriesIntersector<double, boost::shared_ptr>::AddOverlapMiddles(hbIntersectionList& found,
                                                                         const hb2dGeometry<double>& a,
                                                                         const hb2dGeometry<double>& b) const {
    AddOverlapMiddles(found, a, b, Scale(a), Scale(b));
}

void GeometriesIntersector<double, boost::shared_ptr>::AddOverlapMiddles(hbIntersectionList& found,
                                                                         const hb2dGeometry<double>& a,
                                                                         const hb2dGeometry<double>& b, double scaleA,
                                                                         double scaleB) const {
    // Gathers the ends of one geometry that lie strictly inside the other, which covers touching
    // and overlapping geometries. For two lines with at least two such ends these are replaced by
    // the middle of the overlap; otherwise the ends themselves are added to the found points.
    hbIntersectionList inner;
    // The box of each geometry is asked once for the two end points tested on it.
    const hb2dBoundingBox<double> boxA = a.GetBoundingBox();
    const hb2dBoundingBox<double> boxB = b.GetBoundingBox();
    const auto test = [&](const Point& p, double own, const hb2dGeometry<double>& other, bool endOfA) {
        // Relative tolerance of 1e-10: for p = (500, 20) and a scale of 300 on the other geometry
        // it is 500 * 1e-10 = 5e-8.
        const double tolerance = std::max(LargestAbs(p), endOfA ? scaleB : scaleA) * 1e-12 * 100;
        // A point outside the other's box grown by the tolerance lies farther from it.
        const hb2dBoundingBox<double>& box = endOfA ? boxB : boxA;
        if (p.x < box.min.x - tolerance || p.x > box.max.x + tolerance || p.y < box.min.y - tolerance ||
            p.y > box.max.y + tolerance) {
            return;
        }
        double t = 0;
        Point nearest;
        const double d2 = hbMinSquaredDistance::ToGeometryWithClosestPoint(p, other, t, nearest);
        // Strict bounds on t leave out ends that meet ends; those points are already in the set as
        // extremum points.
        if (std::sqrt(std::max(0.0, d2)) <= tolerance && 0 < t && t < 1) {
            // The parameter on a goes first whichever geometry the end belongs to; the averaging
            // below relies on it.
            inner.push_back(endOfA ? hbIsIntersect::IntersectionPoint<double>{own, t, p}
                                   : hbIsIntersect::IntersectionPoint<double>{t, own, p});
        }
    };
    test(a.GetStartPoint(), 0, b, true);
    test(a.GetEndPoint(), 1, b, true);
    test(b.GetStartPoint(), 0, a, false);
    test(b.GetEndPoint(), 1, a, false);
    if (inner.empty()) {
        return;
    }
    SegmentsCheckerVisitor lines;
    a.Accept(lines);
    b.Accept(lines);
    if (lines.AllLines() && inner.size() >= 2) {
        // Two overlapping lines: only the middle of the overlap.
        auto lo = inner.begin();
        auto hi = inner.begin();
        for (auto it = inner.begin(); it != inner.end(); ++it) {
            if (it->firstParameter < lo->firstParameter) {
                lo = it;
            }
            if (it->firstParameter > hi->firstParameter) {
                hi = it;
            }
        }
        // Example: a from x = 0 to 10 and b from 6 to 16. The end of a gives (1, 0.4), the start
        // of b gives (0.6, 0), so midA = 0.8 and midB = 0.2, both at x = 8. Averaging the paired
        // parameters also holds when the lines run in opposite directions.
        const double midA = (lo->firstParameter + hi->firstParameter) / 2;
        const double midB = (lo->secondParameter + hi->secondParameter) / 2;
        const Point m = hbGeometryEvaluator::GetPointFromParameter(a, midA);
        // The middle must lie on b within 1e-11 relative, ten times tighter than the ends. If it
        // does not, nothing is added, as the return below drops the inner ends either way.
        if (std::sqrt(std::max(0.0, hbMinSquaredDistance::ToGeometry(m, b))) <= std::max(LargestAbs(m), Scale(b)) * 1e-11) {
            found.push_back({midA, midB, m});
        }
        return;
    }
    found.insert(found.end(), inner.begin(), inner.end());
}

// --- Collecting and splitting ------------------------------------------------------------

void CollectSplitPoints(hbUniquePointsSet<double>& set, const SharedGeometries& input, double) {
    std::vector<boost::shared_ptr<Leaf>> leaves;
    leaves.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        // Rejects null members up front; the loops below dereference them unchecked.
        Held(input[i]);
        // The leaf index is the position in the input, and it also indexes the record lists and
        // the scales.
        leaves.push_back(boost::make_shared<Leaf>(input[i], i));
    }
    Tree tree(leaves);
    tree.Build();
    RecordLists lists(input.size());

    ExtremumPointsVisitor<double> extremes;
    for (const SharedGeometry& member : input) {
        member->Accept(extremes);
        for (const Point& p : extremes.GetPoints()) {
            set.Insert(p);
        }
    }
    // The pairs come from one joint descent of the tree with itself (hbNearLeafPairs), handed
    // to each member's intersector as its own traversal would hand them.
    std::vector<std::size_t> identity(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        identity[i] = i;
    }
    const hbNearLeafPairs near(tree.GetNodeBoxes(), identity, 0.0);
    std::vector<double> scales(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        scales[i] = Scale(*input[i]);
    }
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (!IsZeroLength(*input[i], 1e-12)) {
            // The intersector keeps a raw pointer to its leaf, so the leaves vector must stay
            // alive through this loop.
            GeometriesIntersector<double, boost::shared_ptr> intersector(leaves[i].get(), &lists, 0.0, &scales);
            near.HandCandidates(i, tree.GetNodeBoxes(), tree.GetLeaves(), intersector);
        }
    }
    // Only the points are used, not the parameters. A meeting point arrives from the lists of both
    // partners with the same coordinates.
    for (const auto& list : lists) {
        for (const ParameterPoint& record : list) {
            set.Insert(record.point);
        }
    }
    // Must follow the last Insert and precede the lookups made while splitting.
    set.Finalize();
}

SharedGeometries SplitGeometryWithPoints(const SharedGeometry& geometry, const hbUniquePointsSet<double>& set,
                                         double tolerance) {
    const hb2dGeometry<double>& g = Held(geometry);
    const Point start = g.GetStartPoint();
    const Point end = g.GetEndPoint();
    hb2dBoundingBox<double> box = g.GetBoundingBox();
    box.Inflate(tolerance, tolerance);
    // The root of 2 allows for a set point that is off by the tolerance in both x and y. With
    // scale 1000 and tolerance 0.001 the limit is about 0.001414, the rounding term adding only
    // some 2e-13.
    const double onGeometry = Scale(g) * std::ldexp(1.0, -52) + std::sqrt(2.0) * tolerance;
    const std::vector<Point> candidates = set.GetPointsInBox(box);
    const Point startRepresentative = set.Find(start);
    const Point endRepresentative = set.Find(end);

    std::vector<SplitRecord> splits;
    splits.reserve(candidates.size() + 1);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Point& c = candidates[i];
        // Both ends share one set point, as on a full circle. The nearest-point search would give
        // it a single parameter and lose the piece that closes the circle, so it is entered at 0
        // and at 1.
        if (startRepresentative == c && endRepresentative == c) {
            splits.push_back({0.0, i});
            splits.push_back({1.0, i});
            continue;
        }
        double t = 0;
        Point nearest;
        const double d2 = hbMinSquaredDistance::ToGeometryWithClosestPoint(c, g, t, nearest);
        if (std::sqrt(std::max(0.0, d2)) <= onGeometry && 0 <= t && t <= 1) {
            splits.push_back({t, i});
        }
    }
    // Equal parameters are ordered by index, so the result does not depend on how the sort treats
    // ties.
    std::sort(splits.begin(), splits.end(), [](const SplitRecord& a, const SplitRecord& b) {
        return a.t < b.t || (a.t == b.t && a.index < b.index);
    });
    std::vector<SplitRecord> kept;
    kept.reserve(splits.size());
    for (const SplitRecord& split : splits) {
        // Only neighbours with the same index collapse. A circle split at its quarters keeps its
        // start at both 0 and 1, while a tiny closed geometry with no other candidate shrinks to
        // one record and yields no pieces.
        if (kept.empty() || kept.back().index != split.index) {
            kept.push_back(split);
        }
    }

    SharedGeometries pieces;
    pieces.reserve(kept.size());
    for (std::size_t k = 1; k < kept.size(); ++k) {
        const Point& pa = candidates[kept[k - 1].index];
        const Point& pb = candidates[kept[k].index];
        // The middle parameter selects the right arc between the two points: records at 0.25 and
        // 0.5 use the point at 0.375. It comes from the geometry, while pa and pb come from the
        // set and may lie slightly off it.
        const Point middle = hbGeometryEvaluator::GetPointFromParameter(g, (kept[k - 1].t + kept[k].t) / 2);
        const misc::hbAutoPointer<hb2dGeometry<double>> made = CreateLineOrArcThroughThreePoints(pa, middle, pb);
        if (!made) {
            ThrowSplitError(L"SplitGeometryWithPoints", L"Failed to calculate subgeometry.");
        }
        SharedGeometry piece = hbGeometryCopy::CopyToSharedPtr(*made);
        // An exact comparison: even a rounding-sized bulge beyond the box of the ends sends the
        // piece to the refit.
        if (!(piece->GetBoundingBox() == BoxOf(pa, pb))) {
            piece = FitArcInBoundingBoxOfEndpoints(piece);
        }
        // Tested after the refit, which may have returned a flat arc; lines answer false and stay
        // as they are.
        if (IsAlmostStraight(*piece)) {
            piece.reset(new hb2dLine<double>(pa, pb));
        }
        pieces.push_back(piece);
    }
    return pieces;
}

// Moves the centre of an arc that bulges past the box of its ends, keeping both ends and the
// direction. Lines are returned unchanged, as the same pointer. Throws when the result still
// leaves the box.
SharedGeometry FitArcInBoundingBoxOfEndpoints(const SharedGeometry& geometry) {
    hb2dArcOrLineConstVisitor<double> kind;
    Held(geometry).Accept(kind);
    const hb2dArc<double>* arc = kind.GetArc();
    if (arc == nullptr) {
        return geometry;
    }
    const Point& c = arc->GetCentre();
    const Point s = arc->GetStartPoint();
    const Point e = arc->GetEndPoint();
    const Point dS = c - s;
    const Point dE = c - e;
    const double ox = std::abs(dE.x) > std::abs(dS.x) ? dS.x : dE.x;
    const double oy = std::abs(dE.y) > std::abs(dS.y) ? dS.y : dE.y;
    double nx = c.x;
    double ny = c.y;
    bool makeLine = false;
    // Opposite signs mean the centre's x lies between the ends, so the circle's top or bottom may
    // fall inside the arc. The centre moves to the x of the nearer end, and ny follows from equal
    // distance to both ends. Example: s = (0, 4), e = (3, 3), centre (0.1, -0.7) gives nx = 0 and
    // ny = (-9 + 7) / 2 = -1, at distance 5 from both.
    if (dE.x * dS.x < 0) {
        // With ends at equal height the formula for ny would divide by zero, so a line replaces
        // the arc.
        if (e.y == s.y) {
            makeLine = true;
        } else {
            nx = c.x - ox;
            ny = ((2 * nx - e.x - s.x) * (s.x - e.x) / (e.y - s.y) + (e.y + s.y)) / 2;
        }
    }
    // The same step with x and y exchanged, for a centre whose y lies between those of the ends.
    if (dE.y * dS.y < 0) {
        if (e.x == s.x) {
            makeLine = true;
        } else {
            ny = ny - oy;
            nx = ((2 * ny - e.y - s.y) * (s.y - e.y) / (e.x - s.x) + (e.x + s.x)) / 2;
        }
    }
    SharedGeometry fitted;
    if (makeLine) {
        fitted.reset(new hb2dLine<double>(s, e));
    } else {
        fitted.reset(new hb2dArc<double>(Point(nx, ny), s, e, arc->GetSweepAngle() < 0));
    }
    if (!(fitted->GetBoundingBox() == BoxOf(s, e))) {
        ThrowSplitError(L"FitArcInBoundingBoxOfEndpoints", L"FitArcInBoundingBoxOfEndpoints failed.");
    }
    return fitted;
}

bool IsAlmostStraight(const hb2dGeometry<double>& geometry) {
    hb2dArcOrLineConstVisitor<double> kind;
    geometry.Accept(kind);
    if (kind.GetLine() != nullptr) {
        return false;
    }
    const double chord = Distance(geometry.GetStartPoint(), geometry.GetEndPoint());
    const double length = geometry.GetLength();
    // Guards the division: a closed arc with length is not straight, while one without length
    // counts as straight.
    if (chord == 0) {
        return length == 0;
    }
    // For a small sweep w in radians, length / chord is about 1 + w * w / 24, so the limit is
    // reached near w = 0.00049, or 0.028 degrees.
    return std::abs(length / chord - 1) <= static_cast<double>(1e-8f);
}

SharedGeometries SplitEachGeometry(const SharedGeometries& input, const hbUniquePointsSet<double>& set,
                                   double tolerance) {
    SharedGeometries result;
    std::vector<hb2dLine<double>> seen;  // short line pieces kept so far
    for (const SharedGeometry& member : input) {
        const hb2dGeometry<double>& g = Held(member);
        // Both conditions are needed: a short geometry whose ends differ is still split.
        if (IsZeroLength(g, tolerance) && g.GetStartPoint() == g.GetEndPoint()) {
            continue;
        }
        // Works on a copy because Reverse below would otherwise change the caller's geometry.
        SharedGeometry copy = hbGeometryCopy::CopyToSharedPtr(g);
        const Point& s = copy->GetStartPoint();
        const Point& e = copy->GetEndPoint();
        // Splitting runs from left to right, or upwards when x is equal, so two lines over the
        // same ends in opposite directions are cut with the same arithmetic.
        const bool reversed = s.x > e.x || (s.x == e.x && s.y > e.y);
        if (reversed) {
            copy->Reverse();
        }
        for (SharedGeometry& piece : SplitGeometryWithPoints(copy, set, tolerance)) {
            // Restores each piece's direction but not the order of the pieces: a line from x = 5
            // to 1 cut at 3 yields 3 to 1 first, then 5 to 3.
            if (reversed) {
                piece->Reverse();
            }
            hb2dArcOrLineConstVisitor<double> kind;
            piece->Accept(kind);
            // Drops repeated short lines across the whole input, up to length 0.01 for a tolerance
            // of 0.001. Only equal start and end count as a repeat; the opposite direction, longer
            // lines and arcs are kept.
            if (kind.GetLine() != nullptr && piece->GetLength() <= 10 * tolerance) {
                const bool duplicate = std::any_of(seen.begin(), seen.end(), [&](const hb2dLine<double>& line) {
                    return line.GetStart() == piece->GetStartPoint() && line.GetEnd() == piece->GetEndPoint();
                });
                if (duplicate) {
                    continue;
                }
                seen.emplace_back(piece->GetStartPoint(), piece->GetEndPoint());
            }
            result.push_back(piece);
        }
    }
    return result;
}

SharedGeometries SplitAtMutualIntersections(const SharedGeometries& input, double tolerance,
                                            std::vector<hbTPoint2d<double>>& points) {
    const SharedGeometries members = input;
    hbUniquePointsSet<double> set(tolerance);
    // Finalizes the set, so it has to run before the points are read and the geometries are cut.
    CollectSplitPoints(set, members, tolerance);
    points = set.GetPoints();
    return SplitEachGeometry(input, set, tolerance);
}

} // namespace cadcam::hbSplitGeometries
