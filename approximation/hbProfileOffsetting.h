#pragma once
// Moving tool half profiles: x = radius (the tool axis is x = 0), y = height along the tool axis
// from the tip. A half profile usually starts and ends on the axis; it is mirrored about the
// axis into a closed outline before it is offset, so that the result again starts and ends on
// the axis.
//
// Tolerances: points are on the axis for the mirroring when |x| <= 9.999999974752427e-7 (the
// single-precision 1e-6 widened to double) or, for the lowest axis point and the collapse of
// points along the axis, when |x| <= 1e-12; points coincide when their squared distance is at
// most 1e-24. A profile is away from the axis when every point has |x| > 1e-5.
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

// The single-precision 1e-6 and 1e-12 widened to double, the on-axis distance of the mirroring
// and the squared closing distance of a profile.
inline constexpr double hbProfileAxisTolerance = 9.999999974752427e-7;
inline constexpr double hbProfileSquaredClosingTolerance = 9.999999949504854e-13;
// Farther than this from the axis everywhere: the profile is away from the axis.
inline constexpr double hbProfileAwayFromAxisDistance = 1e-5;

// A new closed outline: the profile followed by its mirror image (-x, y), walked back, so that
// the outline runs round both halves. A profile whose ends lie within squared distance 1e-24 is
// closed exactly first; a closed profile is turned to start at its lowest point on the axis
// (the last of equal heights) and loses the points that follow another along the axis near its
// end. Consecutive points on the axis and coinciding points are taken once. An empty profile
// gives an empty outline; a profile of one point off the axis raises 2216 "Can't close this
// polyline" when the outline is closed.
hb2dPolyLine<double> MirrorProfile(const hb2dPolyLine<double>& profile);

// True when no point of the profile lies within 1e-5 of the axis (|x| <= 1e-5); an empty
// profile is away from the axis.
bool IsAwayFromAxis(const hb2dPolyLine<double>& profile);

// out = a copy of contour moved by +distance along y (arcs stay arcs); returns out. Errors of
// the transformation (points, closed contours or free-form curves as members) leave out as it
// was.
hb2dContour<double>& MoveContourAlongAxis(hb2dContour<double>& out, const hb2dContour<double>& contour,
                                          const double& distance);

} // namespace cadcam
