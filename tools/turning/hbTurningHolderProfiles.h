#pragma once
// Outlines of turning holders: closed polylines of straight edges in the frame of the insert
// outlines (hbTurningInsertContours.h, hbGrooveInsertContour.h), the holder body extending from
// about y = 0 towards negative y. Lengths are in the holder's units; the holder parameters A to
// I are lengths or angles (degrees, converted with pi/180 where a sine, cosine or tangent of the
// fast kernels is taken) according to the insert group and the holder type
// (hbTurningHolderDefaults.h). The holder outline is never turned: the insert is turned into
// the holder.
//
// Every outline starts at (0, 0), appends its points with AppendDistinctPoint (a point within
// 1e-12 of the last one is left out) and ends by appending (0, 0) again, which closes it. The
// point lists of each holder type are those of the profile tables of the holder catalogue:
//  - ParallelogramHolderProfile (holder, p, q, N): holder types 0 to 6 and 8 to 10 of the
//    diamond, parallelogram and square inserts; p and q are the distances between the centres
//    of neighbouring corner arcs along the insert's two edges, N the insert angle.
//  - RoundHolderProfile (holder, a, b): holder types 0, 1 and 8 of the round and polygonal
//    inserts, then moved by (-D/2, 0) (types 0 and 1, symmetric about the y axis) or
//    (H - a, b - G) (type 8); a and b matter only for type 8.
//  - Convert (holder, triangle insert): holder types 0 to 3 and 8.
//  - Convert (holder, groove insert): holder types 0 to 2, then moved by
//    GetGrooveHolderTranslatePoint.
//  - AppendHolderNoseSide (polyline, w, B, p, N): with g = w + N in radians, when
//    pi/2 - 1e-12 > g one point (tan(pi/2 - g) B, -B); otherwise, with e = pi/2 - g, the two
//    points (p sin e, -p cos e) and (p sin e, -B).
//  - GetGrooveHolderTranslatePoint (holder, groove insert): the insert's translation vector
//    (hbTypedExtrudedToolConverterHelper::GetTranslatePoint) plus ((Dg - D)/2, Cg) for groove
//    types 1, 3 and 4, else (0, Ag - Cg) (g: the groove's numbers, D the holder's); turned by
//    +90 degrees for holder type 2.
// A holder type a builder does not list raises misc::hbException code 0
// "TypedExtrudedToolHolderSolidDefinitionConverter::<builder>: Unexpected <kind> insert solid
// definition type." (kind triangle, groove, parallelogram or round).
#include "geometry/planar/hb2dPolyLine.h"
#include "tools/solids/hbTurningHolderDefaults.h"
#include "tools/turning/hbGrooveInsertContour.h"

namespace cadcam {

// The numbers of a triangle insert that its holder outline needs.
struct hbTriangleInsertSize {
    double cornerRadius = 0;
    double inscribedDiameter = 0;
};

struct TypedExtrudedToolHolderSolidDefinitionConverter {
    static hb2dPolyLine<double> Convert(const hbTurningHolderParameters& holder, const hbTriangleInsertSize& insert);
    static hb2dPolyLine<double> Convert(const hbTurningHolderParameters& holder,
                                        const hbGrooveInsertParameters& groove);
    static hb2dPolyLine<double> ParallelogramHolderProfile(const hbTurningHolderParameters& holder, double p,
                                                           double q, double insertAngle);
    static hb2dPolyLine<double> RoundHolderProfile(const hbTurningHolderParameters& holder, double a, double b);
    static void AppendHolderNoseSide(hb2dPolyLine<double>& polyline, double w, double B, double p,
                                     double insertAngle);
    static hbTPoint2d<double> GetGrooveHolderTranslatePoint(const hbTurningHolderParameters& holder,
                                                            const hbGrooveInsertParameters& groove);
};

} // namespace cadcam
