#pragma once
// Small services on closed contours: orientation, closing, conversion from a polyline and
// shared copies of the members.
//
// Orientation: a contour runs counter-clockwise when the polygon made of it (arcs as chords of
// sagitta at most 0.01 in single precision, 0.009999999776482582) has a signed area of at
// least 0; that polygon must be closed (hbcadcamException 2192 otherwise). Reversing a contour
// reverses its members in place: contours that share those members see the change.
#include <boost/shared_ptr.hpp>
#include <vector>

#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

bool IsContourCounterClockwise(const hb2dContour<double>& contour);

// Reverses the contour when it does not run the requested way. A contour that is not closed
// raises misc::hbException code 0 "Can't orient open contour."; an empty one raises
// hbcadcamException 2190.
void OrientContour(hb2dContour<double>& contour, bool clockwise);

// Makes the contour end where it starts, exactly. Nothing when it does already. A gap of at
// most about 1e-6 (squared gap <= 1e-24 + 1e-12) is closed by moving both ends to its middle:
// the first member is rebuilt to start there, then the last one to end there (a line as a new
// line, an arc as the line or arc through the new ends and its old middle). A larger gap gets
// a new closing line as the last member. A rebuilt member that is neither line nor arc raises
// "Not implemented"; an empty member pointer "Accessing HB_NULL pointer"; an empty contour
// hbcadcamException 2229.
void CloseContour(hb2dContour<double>& contour);

// A contour of one new line per segment, in order; fewer than 2 points give an empty contour.
hb2dContour<double> ConvertPolyLineToContour(const hb2dPolyLine<double>& polyLine);

using hbSharedGeometries = std::vector<boost::shared_ptr<hb2dGeometry<double>>>;

// A deep copy of every member, in order. An empty member pointer raises "Accessing HB_NULL
// pointer".
hbSharedGeometries CollectContourMembers(const hb2dContour<double>& contour);

// The members of every contour of the range, contour after contour.
template <class ContourRange>
hbSharedGeometries CollectContourGeometries(const ContourRange& contours) {
    hbSharedGeometries geometries;
    for (const hb2dContour<double>& contour : contours) {
        const hbSharedGeometries members = CollectContourMembers(contour);
        geometries.insert(geometries.end(), members.begin(), members.end());
    }
    return geometries;
}

} // namespace cadcam
