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
#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

// The single-precision 1e-6 and 1e-12 widened to double, the on-axis distance of the mirroring
// and the squared closing distance of a profile.
inline constexpr double hbProfileAxisTolerance = 9.999999974752427e-7;
inline constexpr double hbProfileSquaredClosingTolerance = 9.999999949504854e-13;
// Farther than this from the axis everywhere: the profile is away from the axis.
inline constexpr double hbProfileAwayFromAxisDistance = 1e-5;

// out = the profile moved by the signed offset (positive pulls the outline inward), as one
// contour of lines that starts and ends on the axis for a half profile; returns out.
// An empty profile or |offset| <= 1e-12 gives a copy of the profile, arcs included. Otherwise
// the profile is polygonized at the chord tolerance and OffsetPolyLineProfile does the rest.
// eliminateArcs replaces the arcs of the offset by tangent-line corners before the clean-up.
// Errors: 2179 "Could not connect passed contours" when the kept pieces do not form exactly one
// contour (an offset splitting the outline into islands), 2216 "Can't close this polyline" for
// an outline of fewer than 2 points, and those of the offsetters and the clean-up. On any
// error out is left as it was.
hb2dContour<double>& OffsetProfileContour(hb2dContour<double>& out, const hb2dContour<double>& profile,
                                          double tolerance, double offset, bool eliminateArcs);

// The same for a profile given as a polyline. A profile closed within squared distance
// 9.999999949504854e-13 that never runs along the axis (two consecutive points within
// 9.999999974752427e-7 of it) is offset as it is; any other is mirrored first (MirrorProfile).
// When the offset swallows the mirrored outline (the offset exceeds the profile's largest
// radius, or twice the offset its height) and the profile is away from the axis, the polygon
// offsetter moves the profile itself instead. Of the result only the pieces on the positive
// side of the axis are kept, merged where parallel and joined into one contour.
hb2dContour<double>& OffsetPolyLineProfile(hb2dContour<double>& out, const hb2dPolyLine<double>& profile,
                                           double tolerance, double offset, bool eliminateArcs);

// The closed outline, simplified within 9.999999974752427e-7, offset by the signed distance
// (a negative one shrinks it) with the contour offsetter; all loops of the result, in order, as
// the members of one new contour (none when the outline vanished).
hb2dContour<double> OffsetClosedPolyLine(const hb2dPolyLine<double>& outline, double distance);

// The profile offset with the polygon offsetter by |distance|, to the right of its direction of
// travel when distance > 1e-12 and to the left otherwise.
misc::hbAutoPointer<hb2dContour<double>> OffsetWithPolygonOffsetter(const hb2dPolyLine<double>& profile,
                                                                     double distance);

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
