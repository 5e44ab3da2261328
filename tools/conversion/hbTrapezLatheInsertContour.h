#pragma once
// The closed outline of a trapezoid lathe insert given directly by a process definition.
//
// Before placing, the bottom edge runs along +x from the origin with horizontal length L, the
// top edge lies at height H, the left side leans by sideAngle1 and the right side by
// sideAngle2 against the bottom edge (degrees, measured inside the trapezoid; 90 and 90 give
// a rectangle). A corner radius r > 1e-12 rounds all four corners: the arcs (counter-clockwise)
// are centred on the corners of the inner trapezoid of length L - 2r and height H - 2r whose
// bottom-left corner is the origin, so the outline reaches r beyond it on every side. The
// contour runs counter-clockwise: arc at the bottom left, bottom line, arc at the bottom
// right, right line, arc at the top right, top line, arc at the top left, left line (eight
// members); four lines bottom, right, top, left without a corner radius. It is then turned
// about the origin by mountAngle degrees and moved by (offsetX, offsetY). Lengths are in the
// caller's units.
//
// Errors, misc::hbException code 0, the first failing check wins: a side angle whose sine is
// not above 1e-12 (not strictly between 0 and 180), a height or length not above 1e-12, a
// length or height shorter than 2r - 1e-12, a negative corner radius (below -1e-12), and a
// top edge that would run backwards (the top-left corner more than 1e-12 right of the
// top-right one).
#include "foundation/hbMeasures.h"
#include "geometry/planar/hb2dClosedContour.h"

namespace cadcam {

hb2dClosedContour<double> CreateTrapezLatheInsertContour(double horizontalLength, double verticalHeight,
                                                         const measures::hbAngleDegree<double>& sideAngle1,
                                                         const measures::hbAngleDegree<double>& sideAngle2,
                                                         double cornerRadius,
                                                         const measures::hbAngleDegree<double>& mountAngle,
                                                         double offsetX, double offsetY);

} // namespace cadcam
