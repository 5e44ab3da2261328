#pragma once
// The holder outline of each turning insert kind: the holder profile of
// hbTurningHolderProfiles.h for the insert's numbers, as a contour of lines (PolyLineToContour).
// Lengths in the tool's units, angles in degrees; r corner radius, IC inscribed circle diameter,
// N nose angle, W width, L length, D diameter:
//  - diamond: ParallelogramHolderProfile(h, h, N), h = (IC/2 - r) / (cos(N/2) sin(N/2)), the
//    distance between the centres of neighbouring corner arcs;
//  - parallelogram: ParallelogramHolderProfile(L - k, W / sin N - k, N),
//    k = r / tan(N/2) + r / tan((180 - N)/2);
//  - square: ParallelogramHolderProfile(IC - 2r, IC - 2r, 90);
//  - triangle: Convert(triangle insert); groove: Convert(groove insert);
//  - round: RoundHolderProfile(D/2, D/2);
//  - pentagon: RoundHolderProfile(r + cos 18 (IC/2 - r) / cos 36, c5); hexagon:
//    RoundHolderProfile(IC/2, c6); octagon: RoundHolderProfile(c8, c8), where
//    cn = (IC/2) / cos(180/n) - (r / sin((n - 2) 90/n) - r) is the distance from the polygon's
//    centre to the outermost point of a rounded corner;
//  - contour inserts: a copy of the holder's own contour; one without members raises
//    misc::hbException code 0 "cadcam::`anonymous-namespace'::TypedExtrudedToolHolderConverter::
//    Visit: Solid can't be empty!".
// The profile builders' errors pass through.
#include "geometry/planar/hb2dContour.h"
#include "tools/solids/hbContourTurningSolidDefinition.h"
#include "tools/solids/hbTurningHolderDefaults.h"
#include "tools/turning/hbGrooveInsertContour.h"

namespace cadcam {

hb2dContour<double> BuildDiamondHolderContour(const hbTurningHolderParameters& holder, double cornerRadius,
                                              double inscribedDiameter, double noseAngle);
hb2dContour<double> BuildParallelogramHolderContour(const hbTurningHolderParameters& holder, double cornerRadius,
                                                    double noseAngle, double width, double length);
hb2dContour<double> BuildSquareHolderContour(const hbTurningHolderParameters& holder, double inscribedDiameter,
                                             double cornerRadius);
hb2dContour<double> BuildTriangleHolderContour(const hbTurningHolderParameters& holder, double cornerRadius,
                                               double inscribedDiameter);
hb2dContour<double> BuildRoundHolderContour(const hbTurningHolderParameters& holder, double diameter);
hb2dContour<double> BuildPentagonalHolderContour(const hbTurningHolderParameters& holder, double cornerRadius,
                                                 double inscribedDiameter);
hb2dContour<double> BuildHexagonalHolderContour(const hbTurningHolderParameters& holder, double cornerRadius,
                                                double inscribedDiameter);
hb2dContour<double> BuildOctagonalHolderContour(const hbTurningHolderParameters& holder, double cornerRadius,
                                                double inscribedDiameter);
hb2dContour<double> BuildGrooveHolderContour(const hbTurningHolderParameters& holder,
                                             const hbGrooveInsertParameters& groove);
hb2dContour<double> BuildContourHolderContour(const hbContourTurningSolidDefinition<double>& holder);

} // namespace cadcam
