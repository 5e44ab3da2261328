#pragma once
// The shape check of a revolved tool's half profile (x = radius, y = height along the axis).
//
// A half profile is revolved about the axis; what it bounds is the region between the profile
// and the axis, closed at the top by a horizontal line from the profile's end to the axis and
// along the axis down to the profile's start (and across to the start, when the start lies
// off the axis). The tool is sound only when that closed outline is one simple loop running
// counter-clockwise (up the outside, down the axis): a profile that folds back over itself (a
// drill cone taller than the tool, which then runs back down to the tool length) or crosses
// itself (a chamfer flank running below the tip) bounds no region, and one that runs the other
// way round bounds its region inside out; revolved, each gives a tool of negative or
// meaningless volume.
#include <optional>
#include <string>
#include <vector>

#include "geometry/planar/hb2dContour.h"

namespace cadcam {

// What is wrong with the profile (its members in order: lines, arcs, nested contours of them;
// points, members shorter than 1e-12 and lines along the axis (radius 0, no volume: a shank
// that the profile tolerance took to nothing) are left out), or nothing when the closed
// outline is sound.
//
// Wherever the outline meets itself away from a joint of neighbours (the intersection routines
// of the geometry library; neighbours may meet within 1e-6 times the profile's size (its
// largest absolute coordinate, at least 1) of their joint, where tangent members give common
// points scattered by the rounding; a member may end on the closing line along the axis, the
// tool narrowing to a point there), it parts into two lobes. A lobe running clockwise is a
// fold: the outline turned inside out there. A fold of more than 2 (allowedFold + 1e-4 size)^2
// in area is refused ("folds back over itself where it crosses itself at (1.76471, 10),
// turning an area of 4.32353 inside out"); smaller ones are far below any drawing or cutting
// tolerance, or the steps the profile formulas leave at the scale of the profile tolerance
// (the caller passes twice it). A line run out and back
// over itself encloses nothing and passes. Then the whole outline must run counter-clockwise,
// else "runs clockwise round the region it bounds (inside out)". Areas take arcs as chords
// within 1e-4 of the size. Raises the intersection routines' errors for kinds other than lines
// and arcs.
std::optional<std::wstring> FindProfileShapeFault(const hb2dContour<double>& profile, double allowedFold);

} // namespace cadcam
