#pragma once
// Polyline simplification: drops the points of a polyline that lie within a tolerance t
// (absolute, model units) of the chord between the points kept around them.
//
// The walk is greedy and forward only: from the first point, each kept point is the farthest
// one that the previous kept point reaches with every point in between within t of the chord
// (squared point-to-segment distance at most t^2). The result is a subsequence of the input
// that keeps both ends, and every input point lies within t of it. A point is appended only
// when its squared distance to the last point kept is above 1e-24.
//
// Closing run: without keepStart, a result of at least four points whose first point equals
// its last exactly is a closed polygon; when its closing point lies within t of the segment
// between its two neighbours, it lies inside a straight run and is dropped: the polygon then
// starts and ends at its old second point. With keepStart the closing point stays.
//
// Cost: O(k^2) point tests for a run of k points dropped between two kept points.
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

// Receives the progress of a simplification.
class hbPolyLineSimplificationProgress {
public:
    virtual ~hbPolyLineSimplificationProgress() = default;
    // The fraction of the work done so far, within the range the simplification was given.
    virtual void SetProgress(double fraction) = 0;
};

using hbPolyLineSimplificationProgressPointer = misc::hbAutoPointer<hbPolyLineSimplificationProgress>;

// Replaces the polyline's points by the simplified ones (progress range [0, 1]); the callback,
// when given, is released at the end.
void SimplifyPolyLineInPlace(hb2dPolyLine<double>& polyLine, double tolerance, bool keepStart,
                             hbPolyLineSimplificationProgressPointer progress = {});

// The simplified copy of the polyline. Fewer than three points: a copy. A walk that keeps only
// one point gives the input unchanged when it is closed (first point equal to the last), else
// its first and last point (once when they coincide). Before each chord test the callback, when
// given, receives from + (to - from) q / n, q the index of the chord's far point and n the
// number of points.
hb2dPolyLine<double> SimplifyPolyLine(const hb2dPolyLine<double>& polyLine, double tolerance, bool keepStart,
                                      const hbPolyLineSimplificationProgressPointer& progress, double from, double to);

// The index of the point that the walk keeps after the point at `anchor` (see above): the last
// point when the anchor is the last point or the one before it; otherwise the largest q such
// that every point from the anchor up to q lies within t of the chord anchor-q, trying
// q = anchor + 2, anchor + 3, ... in turn.
std::size_t FindFarthestPointWithinTolerance(const hb2dPolyLine<double>& polyLine, std::size_t anchor,
                                             double tolerance,
                                             const hbPolyLineSimplificationProgressPointer& progress, double from,
                                             double to);

// Whether every point from `first` up to (not including) `last` lies within t of the segment
// from points[first] to points[last]; true when first == last.
bool ArePointsWithinTolerance(const std::vector<hbTPoint2d<double>>& points, std::size_t first, std::size_t last,
                              double tolerance);

} // namespace cadcam
