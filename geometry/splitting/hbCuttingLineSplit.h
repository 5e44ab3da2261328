#pragma once
// intersect::: cutting single lines and arcs by a directed cutting line K (Ks to Ke) into the
// pieces left and right of it.
//
// Sides: sigma(P) = (P.x - Ks.x) d.y - (P.y - Ks.y) d.x with d = Ke - Ks. sigma(P) > 0 is
// right of K (looking from Ks to Ke); sigma(P) <= 0, left of K or on its line, counts as left.
//
// K is a segment: only crossings within it (its parameter widened by 1e-12) cut. A crossing
// within 1e-6 of an end of the geometry does not cut it; a geometry that is not cut goes whole
// to the side of its middle (an arc touched by K without being crossed: to the side of its
// centre). Pieces are new lines and arcs running in the direction of the geometry they come
// from, appended at the ends of the caller's lists; the geometry itself is never shared into
// them. Angles are degrees in the arcs' interfaces, radians in the angle helpers.
//
// A full circle (an arc whose end meets its start) crossed twice is cut into the pieces
// between its crossings and its start, each put on the side of its middle.
#include <list>
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPoint.h"

namespace intersect {

using Point = cadcam::hbTPoint2d<double>;
using GeometryPointer = misc::hbAutoPointer<cadcam::hb2dGeometry<double>>;
// The pieces of one side.
using GeometryList = std::list<GeometryPointer>;

// Where an arc meets the cutting segment: kind 0 nothing, 1 at least one point (1 or 2 points,
// in the order found).
struct ArcCuttingLineIntersection {
    int kind = 0;
    std::vector<Point> points;
};

// False only when L lies on K's carrier line (nothing appended); otherwise the pieces of L.
// A crossing reported without exactly one point raises misc::hbException code 0 "Invalid
// Intersection results size".
bool SplitLineByCuttingLine(const cadcam::hb2dLine<double>& L, const cadcam::hb2dLine<double>& K, GeometryList& left,
                            GeometryList& right);
// Always true: the pieces of A.
bool SplitArcByCuttingLine(const cadcam::hb2dArc<double>& A, const cadcam::hb2dLine<double>& K, GeometryList& left,
                           GeometryList& right);

// The points of A on the segment K: K's parameter in [-1e-12, 1 + 1e-12] and the point within
// A's angle range. A K of squared length at most 1e-12 is a point: on A when its distance to
// the centre is within 1e-12 of the radius. The roots of the circle-line equation are polished
// by Newton steps.
ArcCuttingLineIntersection IntersectArcCuttingLine(const cadcam::hb2dArc<double>& A, const cadcam::hb2dLine<double>& K);

// A cut at X, which lies on A: into the pieces S to X and X to E when the ends lie on
// different sides; else whole (see the top of the file).
bool SplitArcAtOnePoint(const cadcam::hb2dArc<double>& A, const Point& X, const cadcam::hb2dLine<double>& K,
                        GeometryList& left, GeometryList& right);
// A cut at two points of A: three pieces, the first and the last on the start's side.
bool SplitArcAtTwoPoints(const cadcam::hb2dArc<double>& A, const Point& X1, const Point& X2,
                         const cadcam::hb2dLine<double>& K, GeometryList& left, GeometryList& right);
// The arc from A's start to P and the arc from P to A's end (P on A), both in A's direction.
void DivideArc(const cadcam::hb2dArc<double>& A, const Point& P, GeometryPointer& first, GeometryPointer& second);

// A copy of the whole geometry to the side of the sample point M.
void CopyLineToSide(const cadcam::hb2dLine<double>& L, const cadcam::hb2dLine<double>& K,
                    const cadcam::hb2dPoint<double>& M, GeometryList& left, GeometryList& right);
void CopyArcToSide(const cadcam::hb2dArc<double>& A, const cadcam::hb2dLine<double>& K,
                   const cadcam::hb2dPoint<double>& M, GeometryList& left, GeometryList& right);

// The angle (radians, [0, pi]) between two vectors; 0 or pi when the cosine lies within 1e-12
// of 1 or -1.
double GetUnsignedAngle(const Point& u, const Point& v);
// The angle (radians, (0, 2 pi]) from radius vector X to radius vector Z, measured on the side
// that holds Y: pi when X and Z are opposite, 2 pi when they are equal. Y within 1e-12 of X or
// Z raises misc::hbException code 0 "Inner point is equal with start point or end point.".
double GetArcAngleThrough(const Point& X, const Point& Y, const Point& Z);

} // namespace intersect
