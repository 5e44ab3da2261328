/*
 * Builds cutters around points and contour elements, and trims a contour down to the parts that
 * lie outside a tree of such cutters. Each element starts with its whole parameter range, which
 * every visited cutter can only narrow. The intervals left over are turned into pieces, and the
 * pieces that are long enough replace the contour's members, in element order.
 */
#include "contour/hb2dCutterUtils.h"

#include <algorithm>
#include <cmath>

#include "contour/hb2dCircleCutter.h"
#include "contour/hb2dCutterFactory.h"
#include "contour/hb2dSubGeometryCalculator.h"
#include "contour/hbCutterIntervals.h"
#include "foundation/hbException.h"
#include "foundation/hbThrow.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"

namespace intersect {

namespace {

using Point = cadcam::hbTPoint2d<double>;

// Absolute, since parameters run from 0 to 1; the length tolerance below is instead scaled by the
// contour's coordinates.
constexpr double parameterTolerance = 1e-12;
constexpr double relativeLengthTolerance = 1e-12;

} // namespace

// MakeProbe fills probe as a side effect, and its result, kept in probed, tells whether probe may
// be used.
hb2dCutterUtils<double>::TrimFunctor::TrimFunctor(const cadcam::hb2dGeometry<double>& trimmed)
    : geometry(&trimmed), remaining{0.0, 1.0}, box(trimmed.GetBoundingBox()), probed(MakeProbe(trimmed, probe)) {}

void hb2dCutterUtils<double>::TrimFunctor::Process(const CutterPointer& cutter) {
    if (probed && cutter->IsClearlyApart(probe)) {
        return;
    }
    // The visit rewrites the cutter's kept intervals, so they are read right after it, before the
    // cutter meets another geometry.
    geometry->Accept(*cutter);
    // Keeping [0, 1] leaves the remaining intervals (all within [0, 1]) as they are.
    const std::vector<double>& kept = cutter->GetKeptIntervals();
    // An empty list also fails this test, and intersecting with it leaves nothing of the geometry.
    // For example, remaining {0, 0.3, 0.7, 1} and kept {0.2, 1} give {0.2, 0.3, 0.7, 1}.
    if (kept.size() != 2 || kept[0] != 0.0 || kept[1] != 1.0) {
        IntersectIntervals(remaining, kept, 0.0);
    }
}

// Returns true only for a line or arc with a positive length and an initialized box. On false the
// probe is left untouched, and the functor visits each cutter it is handed.
bool hb2dCutterUtils<double>::MakeProbe(const cadcam::hb2dGeometry<double>& geometry, hbCutterProbe& probe) {
    const auto* line = dynamic_cast<const cadcam::hb2dLine<double>*>(&geometry);
    if (line == nullptr && dynamic_cast<const cadcam::hb2dArc<double>*>(&geometry) == nullptr) {
        return false;
    }
    // A geometry of length 0 is always visited, so that its visit raises what it raises.
    const cadcam::hb2dBoundingBox<double>& box = geometry.GetBoundingBox();
    // Written as a negated comparison so that a NaN length is refused as well.
    if (!(std::abs(geometry.GetLength()) > 0) || !box.IsInitialized()) {
        return false;
    }
    probe.box = box;
    probe.isLine = line != nullptr;
    if (probe.isLine) {
        probe.start = line->GetStart();
        probe.end = line->GetEnd();
    }
    // Scales the slack of IsClearlyApart; a box from (-5, 2) to (3, 4) gives 5.
    probe.magnitude = std::max({std::abs(box.min.x), std::abs(box.min.y), std::abs(box.max.x), std::abs(box.max.y)});
    return true;
}

hb2dCutterUtils<double>::Cutters hb2dCutterUtils<double>::CreateCircleCutters(const std::vector<Point>& points,
                                                                              double offset) {
    Cutters cutters;
    cutters.reserve(points.size());
    for (const Point& p : points) {
        cutters.emplace_back(new hb2dCircleCutter<double>(p, offset));
    }
    return cutters;
}

hb2dCutterUtils<double>::Cutters hb2dCutterUtils<double>::CreateVertexCutters(
    const std::vector<cadcam::hb2dContour<double>>& contours, double offset) {
    std::vector<Point> points;
    for (const cadcam::hb2dContour<double>& contour : contours) {
        for (const GeometryPointer& element : contour) {
            points.push_back(element->GetStartPoint());
        }
        // Element starts alone would miss the end of an open contour. On a closed one this repeats
        // the first vertex, and the extra disc cuts nothing new.
        points.push_back(contour.GetEndPoint());
    }
    return CreateCircleCutters(points, offset);
}

hb2dCutterUtils<double>::Cutters hb2dCutterUtils<double>::CreateGeometryCutters(
    const cadcam::hb2dContour<double>& contour, double offset) {
    Cutters cutters;
    cutters.reserve(contour.GetMemberCount());
    hb2dCutterFactory<double> factory;
    for (const GeometryPointer& element : contour) {
        // One factory serves all elements: each call resets only its own pointer, so cutters
        // already stored here stay alive.
        cutters.push_back(factory.CreateCutter(*element, offset));
    }
    return cutters;
}

hb2dCutterUtils<double>::Cutters hb2dCutterUtils<double>::CreateGeometryCutters(
    const std::vector<cadcam::hb2dContour<double>>& contours, double offset) {
    Cutters cutters;
    for (const cadcam::hb2dContour<double>& contour : contours) {
        Cutters own = CreateGeometryCutters(contour, offset);
        cutters.insert(cutters.end(), own.begin(), own.end());
    }
    return cutters;
}

// near must have been built from this same tree. An element cut away completely comes back as an
// empty contour.
cadcam::hb2dContour<double> hb2dCutterUtils<double>::TrimGeometryWithCutters(
    const cadcam::hb2dGeometry<double>& geometry, const CutterTree& tree, const hbNearCutters& near) {
    TrimFunctor functor(geometry);
    if (const hbCutterProbe* probe = functor.GetProbe()) {
        near.Hand(tree, *probe, functor);
    } else {
        // Without a probe every cutter whose box meets the geometry's is visited, so that the
        // visits raise what they raise.
        tree.Traverse(1, functor);
    }
    return MakeContourFromIntervals(geometry, functor.GetRemainingIntervals());
}

void hb2dCutterUtils<double>::TrimContourWithCutters(cadcam::hb2dContour<double>& contour, const CutterTree& tree) {
    const cadcam::hb2dBoundingBox<double> contourBox = contour.GetBoundingBox();
    // The added 1 keeps the threshold above zero for a contour at the origin. A box from (0, 0) to
    // (3, 4) gives (5 + 0 + 1) * 1e-12 = 6e-12.
    const double threshold =
        (cadcam::Length(contourBox.max) + cadcam::Length(contourBox.min) + 1) * relativeLengthTolerance;
    // Built once here and shared by all elements, as the tree does not change during the loop.
    const hbNearCutters near(tree);
    cadcam::hb2dContour<double> trimmed;
    for (const GeometryPointer& element : contour) {
        if (!element) {
            misc::ThrowNullPointerAccess();
        }
        const cadcam::hb2dContour<double> pieces = TrimGeometryWithCutters(*element, tree, near);
        for (const GeometryPointer& piece : pieces) {
            if (std::abs(piece->GetLength()) <= threshold) {
                continue;
            }
            if (!piece->IsContinuous(0.0)) {
                throw misc::hbException(
                    0, L"intersect::hb2dCutterUtils<double>::TrimContourWithCutters: contour is not continuous");
            }
            trimmed.AddGeometry(piece);
        }
    }
    // The members are replaced only after every element is trimmed, so an exception in the loop
    // leaves the contour as it was.
    contour.RemoveAllMembers();
    contour.MoveMembersToEnd(trimmed);
}

cadcam::hb2dContour<double> hb2dCutterUtils<double>::MakeContourFromIntervals(
    const cadcam::hb2dGeometry<double>& geometry, const std::vector<double>& intervals) {
    cadcam::hb2dContour<double> pieces;
    // The list is flat, two entries per interval: {0, 0.3, 0.7, 1} yields the pieces 0 to 0.3 and
    // 0.7 to 1.
    for (std::size_t i = 0; i + 1 < intervals.size(); i += 2) {
        const double a = intervals[i];
        const double b = intervals[i + 1];
        // Intervals that have shrunk to a single parameter would give pieces with coinciding ends.
        if (std::abs(a - b) <= parameterTolerance) {
            continue;
        }
        pieces.AddGeometry(GetSubGeometry(geometry, a, b));
    }
    return pieces;
}

// The end points are evaluated first because the calculator needs them when it visits the
// geometry; its result is available only after Accept.
hb2dCutterUtils<double>::GeometryPointer hb2dCutterUtils<double>::GetSubGeometry(
    const cadcam::hb2dGeometry<double>& geometry, double t0, double t1) {
    const Point P = cadcam::hbGeometryEvaluator::GetPointFromParameter(geometry, t0);
    const Point Q = cadcam::hbGeometryEvaluator::GetPointFromParameter(geometry, t1);
    hb2dSubGeometryCalculator<double> calculator(P, Q);
    geometry.Accept(calculator);
    return calculator.GetResult();
}

} // namespace intersect
