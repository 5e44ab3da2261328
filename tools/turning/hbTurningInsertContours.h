#pragma once
// Outlines of the turning inserts given by their numbers: one closed contour of lines and arcs
// in the insert plane (x, y), lengths in the tool's units, angles in degrees unless stated.
//
// Each polygonal insert is drawn as a closed polyline, moved so that the centre of the corner
// arc of its cutting corner lies at the origin, turned counterclockwise about the origin into
// the holder's orientation, and then every corner is rounded with the corner radius r
// (SmoothPolylineCorners; |r| <= 1e-12 keeps sharp corners and gives lines only):
//  - diamond (r, inscribed circle diameter IC, nose angle N): with d = N / 2, h = (IC/2) / sin d,
//    e = (IC/2) / cos d the points (0, 0), (-e, -h), (0, -2h), (e, -h); moved by (0, r / sin d);
//    turned by GetRotatedAngle(holder, N). The nose angle is at (0, 0) and (0, -2h).
//  - parallelogram (r, N, width W, length L): with c = W tan(90 - N) the points (0, 0), (0, -L),
//    (W, -L - c), (W, -c); moved by (-r, r / tan(N/2)); turned by
//    GetParallelogramRotatedAngle(N, holder).
//  - square (IC, r): the regular polygon of inscribed radius IC/2 with vertex 0 on +y; moved by
//    -(cos 90, sin 90) (IC/2 - r) / cos 45; turned by GetRotatedAngle(holder, 90).
//  - triangle (r, IC): the regular triangle of inscribed radius IC/2 with vertex 0 at the angle
//    a = GetStartAngle(holder); moved by -(cos a, sin a) (IC/2 - r) / cos 60; not turned.
//  - pentagon, hexagon (vertex 0 on +y), octagon (vertex 0 at 45 degrees) (r, IC): centred on
//    the origin, not moved or turned.
//  - round (diameter D): one arc about the origin of radius D/2 from angle 0 through 360.
// Sines, cosines and tangents are the fast kernels (FastSin, FastCos, FastTan).
//
// The holder orientation depends on the holder type t of the holder's record (0 to 10) and its
// parameters D, F and G (angles, degrees); a holder type a query does not list raises
// misc::hbException code 0 whose message names the query (see each function). Nothing else is
// checked: the insert numbers are the tool's, validated where the tool is made.
#include <cstdint>

#include "geometry/planar/hb2dContour.h"
#include "tools/solids/hbTurningHolderDefaults.h"

namespace cadcam {

hb2dContour<double> BuildDiamondInsertContour(double cornerRadius, double inscribedDiameter, double noseAngle,
                                              const hbTurningHolderParameters& holder);
hb2dContour<double> BuildParallelogramInsertContour(double cornerRadius, double noseAngle, double width,
                                                    double length, const hbTurningHolderParameters& holder);
hb2dContour<double> BuildSquareInsertContour(double inscribedDiameter, double cornerRadius,
                                             const hbTurningHolderParameters& holder);
hb2dContour<double> BuildTriangleInsertContour(double cornerRadius, double inscribedDiameter,
                                               const hbTurningHolderParameters& holder);
hb2dContour<double> BuildPentagonalInsertContour(double cornerRadius, double inscribedDiameter);
hb2dContour<double> BuildHexagonalInsertContour(double cornerRadius, double inscribedDiameter);
hb2dContour<double> BuildOctagonalInsertContour(double cornerRadius, double inscribedDiameter);
hb2dContour<double> BuildRoundInsertContour(double diameter);

// The turn (degrees) of a diamond or square insert of angle insertAngle (the nose angle, 90
// for the square) by holder type: 0, 2: 90 - x/2 - F; 1, 3, 9: 90 - x/2 - G; 4, 5, 6: 0;
// 8: 90 - x/2 - D; 10: 90; others raise "cadcam::`anonymous-namespace'::
// TypeExtrudedToolCuttingPartDefinitionGetter::GetRotatedAngle: Unexpected square insert holder
// type tool.".
double GetRotatedAngle(const hbTurningHolderParameters& holder, double insertAngle);
// The turn (degrees) of a parallelogram insert of nose angle N by holder type: 0, 2: 90 - N - F;
// 1, 3, 9: 90 - N - G; 4, 5, 6: -N/2; 8: 90 - N - D; 10: 90 - N/2; others raise "...::GetRotatedAngle:
// Unexpected parallelogam insert holder type tool." (the system's spelling).
double GetParallelogramRotatedAngle(double noseAngle, const hbTurningHolderParameters& holder);
// The angle (radians) of the cutting corner of a triangle insert by holder type: 0, 8: 150
// degrees; 1, 2: 90 degrees; 3: 150 degrees - F; others raise "...::GetStartAngle: Unexpected
// triangle insert holder type tool.".
double GetStartAngle(const hbTurningHolderParameters& holder);

} // namespace cadcam
