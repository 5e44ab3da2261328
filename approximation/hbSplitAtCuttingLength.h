#pragma once
// cadcam::SplitAtCuttingLength: divides a tool's half profile (x = radius, y = height from the
// tip) at the cutting length into its cutting part (below) and its non-cutting part (above).
//
// The profile is cut by the directed line from (0, L) to (2 (box max x - box min x), L): the
// pieces right of it (y < L) are appended to `cutting`, the pieces left of it (y > L) to
// `nonCutting`, each in profile order; nested contours are walked member by member. A line
// crossing y = L more than 1e-6 from both its ends is cut there, both pieces holding the
// crossing point; a member that does not cross (or touches within 1e-6 of an end) goes whole to
// the side of its middle; a segment lying on y = L goes whole to `cutting`. The outputs are not
// cleared first. So a cutting length above the profile leaves `nonCutting` empty, one below it
// leaves `cutting` empty.
//
// Errors (misc::hbException code 0): an empty profile "Uninitialized bounding box used"; a
// point member "Unable to split a point". A profile whose box is not finite, or a cutting
// length that is not, raises hbcadcamException 2243 "Tool part contour not valid" before
// anything is cut. The pieces appended before an error stay.
#include "geometry/planar/hb2dContour.h"

namespace cadcam {

void SplitAtCuttingLength(const hb2dGeometry<double>& profile, const double& cuttingLength,
                          hb2dContour<double>& cutting, hb2dContour<double>& nonCutting);

} // namespace cadcam
