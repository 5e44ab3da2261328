/*
 * Moves a tool's half profile by a signed offset and hands back a single contour. A contour input
 * is first turned into a polyline, which is mirrored about the axis where needed, offset as a
 * closed outline, cut back to the positive side, cleaned and joined. Between these steps the
 * pieces travel as members of one flat contour, so separate loops can be told apart later only by
 * whether their end points meet. The caller's contour is assigned last, once the steps that can
 * throw are done.
 */
#include <cmath>

#include "approximation/hbProfileOffsetting.h"
#include "contour/hb2dArcsEliminatorVisitor.h"
#include "contour/hb2dGeometryConnectorServices.h"
#include "contour/hb2dPolygonOffseter.h"
#include "contour/hbOffsetContours.h"
#include "contour/hbParallelSegmentsEliminator.h"
#include "contour/hbPolyLineSimplification.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbPolyLineToContour.h"
#include "geometry/splitting/hb2dContourSplit.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;

constexpr double zeroOffset = 1e-12;
constexpr double joiningDistance = 1e-5;

// Needs at least one point, which OffsetPolyLineProfile checks beforehand. The limit applies to
// the squared distance, so ends up to about 1e-6 apart count as closed, a far wider gap than the
// 1e-12 within which MirrorProfile closes a profile exactly.
bool IsClosedProfile(const hb2dPolyLine<double>& profile) {
    const auto& points = profile.GetPoints();
    return SquaredDistance(points.front(), points.back()) <= hbProfileSquaredClosingTolerance;
}

bool RunsAlongAxis(const hb2dPolyLine<double>& profile) {
    const auto& points = profile.GetPoints();
    // Two neighbouring points must both be near the axis; a profile that merely touches it at one
    // point does not count, nor does a profile of a single point.
    for (std::size_t i = 1; i < points.size(); ++i)
        if (std::abs(points[i - 1].x) <= hbProfileAxisTolerance && std::abs(points[i].x) <= hbProfileAxisTolerance)
            return true;
    return false;
}

// The pieces of the offset outline on the positive side of the axis; an empty contour when the
// outline has no height.
hb2dContour<double> PositiveSide(const hb2dContour<double>& offset) {
    hb2dContour<double> negative;
    hb2dContour<double> positive;
    if (offset.IsEmpty())
        return positive;
    const hb2dBoundingBox<double>& box = offset.GetBoundingBox();
    // The cutting line must reach past the outline at both ends. For a box from y = 0 to y = 10
    // the middle is 5 and the length 10, so the line runs from -5 to 15.
    const double middle = (box.min.y + box.max.y) * 0.5;
    const double length = (box.max.y - box.min.y) + 1e-12;
    if (std::abs(length) <= zeroOffset)
        return positive;
    const hb2dLine<double> axis(Point(0, middle - length), Point(0, middle + length));
    intersect::hb2dContourSplit<double, hb2dContour<double>> split(
        negative, positive, axis, intersect::hb2dContourSplit<double, hb2dContour<double>>::ToSecond);
    offset.Accept(split);
    return positive;
}

// Merges parallel consecutive segments within each run of members that join exactly; the
// runs stay in order. Pieces that do not join (islands of the offset) are left for the
// connection to refuse, instead of failing the merge of a contour that is not continuous.
void EliminateParallelSegments(hb2dContour<double>& pieces) {
    hb2dContour<double> result;
    hb2dContour<double> run;
    // Relies on the move leaving run empty, so that the next run starts afresh. The call after the
    // loop delivers the last run.
    const auto flush = [&] {
        hbParallelSegmentsEliminator::Eliminate(run, hbProfileAxisTolerance, false);
        result.MoveMembersToEnd(run);
    };
    for (const auto& member : pieces) {
        if (!run.IsEmpty() && run.GetEndPoint() != member->GetStartPoint())
            flush();
        run.AddGeometry(member);
    }
    flush();
    pieces = result;
}

} // namespace

hb2dContour<double>& OffsetProfileContour(hb2dContour<double>& out, const hb2dContour<double>& profile,
                                          double tolerance, double offset, bool eliminateArcs) {
    if (profile.IsEmpty() || std::abs(offset) <= zeroOffset) {
        out = profile;
        return out;
    }
    hb2dPolyLine<double> polyLine;
    hb2dGeometryPolygonizer<double> polygonizer(polyLine, tolerance);
    profile.Accept(polygonizer);
    return OffsetPolyLineProfile(out, polyLine, tolerance, offset, eliminateArcs);
}

hb2dContour<double>& OffsetPolyLineProfile(hb2dContour<double>& out, const hb2dPolyLine<double>& profile,
                                           double tolerance, double offset, bool eliminateArcs) {
    if (profile.GetPoints().empty() || std::abs(offset) <= zeroOffset) {
        out = PolyLineToContour(profile);
        return out;
    }
    // Mirroring puts the axis inside the outline, so the offset does not shift an edge lying on
    // it, and the later cut at x = 0 gives ends on the axis again.
    const bool mirrored = !IsClosedProfile(profile) || RunsAlongAxis(profile);
    const hb2dPolyLine<double> outline = mirrored ? MirrorProfile(profile) : hb2dPolyLine<double>(profile.GetPoints());
    // The sign flips because a positive offset pulls inward while a negative distance shrinks the
    // outline: 0.5 is passed as -0.5.
    hb2dContour<double> result = OffsetClosedPolyLine(outline, -offset);

    if (result.IsEmpty() && mirrored) {
        hb2dPolyLine<double> measured(profile.GetPoints());
        const hb2dBoundingBox<double>& box = measured.GetBoundingBox();
        // With a largest radius of 3, an offset of 4 swallows the outline; with radius 10 and
        // height 6 it does too, as 8 exceeds 6.
        const bool swallowed = offset > box.max.x || 2 * offset > box.max.y - box.min.y;
        if (swallowed && IsAwayFromAxis(profile))
            result = *OffsetWithPolygonOffsetter(profile, -offset);
    }

    hb2dContour<double> kept = PositiveSide(result);
    // Runs before the merge, so that the lines replacing arcs can still be merged with parallel
    // neighbours.
    if (eliminateArcs)
        kept = EliminateArcs(ArcsEliminationTolerance(2 * std::abs(offset)), kept, true);
    EliminateParallelSegments(kept);
    const misc::hbAutoPointer<hb2dGeometry<double>> joined = ConnectToSingleContour(kept, tolerance, joiningDistance);
    out = PolyLineToContour(dynamic_cast<const hb2dPolyLine<double>&>(*joined));
    return out;
}

hb2dContour<double> OffsetClosedPolyLine(const hb2dPolyLine<double>& outline, double distance) {
    // Works on a copy, since closing and simplifying change the points in place.
    std::vector<hb2dPolyLine<double>> set(1, hb2dPolyLine<double>(outline.GetPoints()));
    set.front().Close();
    SimplifyPolyLineInPlace(set.front(), hbProfileAxisTolerance, false);
    hb2dContour<double> result;
    for (hb2dContour<double>& loop : OffsetContourSet(set, distance))
        result.MoveMembersToEnd(loop);
    return result;
}

misc::hbAutoPointer<hb2dContour<double>> OffsetWithPolygonOffsetter(const hb2dPolyLine<double>& profile,
                                                                     double distance) {
    const hb2dPolygonOffseter<double, hbOffsetGenerator<double>> offsetter(true, distance > zeroOffset);
    return offsetter.OffsetGeometryWithCutters(profile, std::abs(distance));
}

} // namespace cadcam
