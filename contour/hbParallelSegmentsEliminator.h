#pragma once
// cadcam::hbParallelSegmentsEliminator: rewrites a contour of lines and arcs with as few
// members as a tolerance t (absolute, model units; callers pass about 1e-6) allows.
//
// The contour must be continuous exactly (each member starts bit for bit where the previous
// one ends). Walking its members in order, every run of lines and flat arcs becomes the lines
// of one simplified polyline (hbPolyLineSimplification.h), and every run of other arcs goes
// through the arc merger (hb2dArcMerger.h). An arc is flat when its length is at most t or
// its middle point lies within t of its chord; a flat arc whose ends coincide (a tiny full
// circle) stays an arc. Members keep their order and the contour keeps its start and end
// point, except that without keepStart a closed contour of lines whose start lies inside a
// straight run starts, afterwards, at the end of that run.
//
// Errors are misc::hbException code 0 whose text starts with the qualified operation name; the
// errors of the arc merger and of the polyline operations pass through. The contour is changed
// only in the last step, so an error leaves it as it was.
#include <vector>

#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

class hbParallelSegmentsEliminator {
public:
    using GeometryPointer = misc::hbAutoPointer<hb2dGeometry<double>>;

    // Rewrites the contour. An empty contour is left alone. A contour that is not continuous
    // exactly raises "...::Eliminate: Can't eliminate non continuous contour."; a member that is
    // neither a line nor an arc raises "...::Eliminate: Member <index> is neither a line nor an
    // arc." (index counted from 0). When nothing is left (all members collapse below 1e-12), a
    // contour of total length at most 1e-12 or a closed contour stays as it is, and any other
    // contour becomes one line from its start to its end point.
    static void Eliminate(hb2dContour<double>& contour, double tolerance, bool keepStart);

    // Moves the last point of the polyline onto the point, which must lie within 1e-12 of it
    // (else "...::CorrectPolylineLastPoint: Can't move polyline end point that far."). An empty
    // polyline is left alone.
    static void CorrectPolylineLastPoint(hb2dPolyLine<double>& polyLine, const hbTPoint2d<double>& point);

    static bool IsArcFlat(const hb2dArc<double>& arc, double tolerance);

    // Merges the pending arcs, appends them in order to the result and empties the vector.
    static void FlushArcs(hb2dContour<double>& result, std::vector<GeometryPointer>& arcs, double tolerance);

    // Simplifies the polyline in place, appends one new line per segment to the result and
    // empties the polyline.
    static void FlushPolyLine(hb2dContour<double>& result, hb2dPolyLine<double>& polyLine, double tolerance,
                              bool keepStart);
};

} // namespace cadcam
