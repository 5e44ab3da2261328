#pragma once
// Closed insert outlines of lathe tools given directly by a process definition, and the
// rotate-and-translate step that places them.
//
// Contours are closed contours of arcs (centre, radius, start angle and counter-clockwise
// sweep in degrees) and lines, in the insert plane, in the caller's units; they run
// counter-clockwise. Angles are degrees; their sine, cosine and tangent are taken of the value
// times pi/180.
#include "foundation/hbMeasures.h"
#include "geometry/planar/hb2dClosedContour.h"

namespace cadcam {

// One full circle of diameter d about (d/2, d/2): it touches both axes. hbcadcamException
// 2217 "Invalid hbGenericExtrudedTool circular tool diameter" for d <= 1e-12.
hb2dClosedContour<double> CreateCylinderLatheInsertContour(double diameter);

// A rhombus with the angle noseAngle at its nose P0 = (0, 0) and at P2 = (0, 2b), whose
// inscribed circle has the diameter d (b = d/2 / sin(noseAngle/2)), its corners rounded by
// arcs of radius noseRadius about the corners (the rhombus grown by noseRadius; four lines
// when noseRadius <= 1e-12). It is then turned by -(90 - noseAngle/2 - mountAngle) degrees
// about the origin, which lays the edge P0-P1 along +x when mountAngle is 0, and moved by
// (dx, dy). Errors of CheckDiamondInsertParameters.
hb2dClosedContour<double> CreateDiamondLatheInsertContour(double noseRadius, double inscribedCircleDiameter,
                                                          const measures::hbAngleDegree<double>& noseAngle,
                                                          const measures::hbAngleDegree<double>& mountAngle, double dx,
                                                          double dy);

// A drill of width 2r: its tip at (r, 0), the full width reached at height e = r / tan(tipAngle/2),
// up to the length L. Errors of CheckDrillInsertParameters.
hb2dClosedContour<double> CreateDrillLatheInsertContour(double radius, double length,
                                                        const measures::hbAngleDegree<double>& tipAngle);

// The contour, in place, rotated about the origin by angle degrees and then moved by (dx, dy).
void RotateAndTranslateContour(hb2dClosedContour<double>& contour, const measures::hbAngleDegree<double>& angle,
                               double dx, double dy);

// hbcadcamException, the first failing test wins: 2219 "Invalid hbGenericExtrudedTool diamond
// tool nose radius" for noseRadius < -1e-12 (0 is allowed), 2220 "... diamond tool diameter"
// for d <= 1e-12, 2221 "... diamond tool nose angle" unless 1e-12 < noseAngle <
// 179.999999999999. Returns the nose angle.
double CheckDiamondInsertParameters(double noseRadius, double inscribedCircleDiameter,
                                    const measures::hbAngleDegree<double>& noseAngle);
// 2222 "... drill tool radius" for r <= 1e-12, 2223 "... drill tool length" for L <= 1e-12,
// 2224 "... drill tool angle" unless 1e-12 < tipAngle < 179.999999999999, 2225 "... drill tool
// parameter combination of angle, radius and length" when L <= r / tan(tipAngle/2) + 1e-12
// (the tip would not fit in the length). Returns tan(tipAngle/2).
double CheckDrillInsertParameters(double radius, double length, const measures::hbAngleDegree<double>& tipAngle);

} // namespace cadcam
