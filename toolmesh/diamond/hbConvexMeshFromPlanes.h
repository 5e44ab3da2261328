#pragma once
// cadcam::BuildConvexMeshFromPlanes<T>: the triangle mesh of a convex polyhedron given as the
// intersection of half-spaces, without its faces in a split plane (T = float or double).
//
// Each plane (unit normal n, offset d) bounds the half-space n . p <= d: the normal points out
// of the body. The vertices are found by brute force: every triple of distinct planes that
// meets in one point (intersect::hbPlaneIntersector) gives a candidate, in the loop order
// i < j < l; a candidate is inside when n . p - d <= epsilon for every plane (1e-12 double,
// 1e-6 float), so points on a plane count as inside. A vertex where more than three planes
// meet appears once per triple; nothing removes these repeats. The convex hull of the inside
// points (WMAdapter::ConvexHull3 at epsilon 0) gives the faces, triangulated and wound
// counterclockwise seen from outside ((p1 - p0) x (p2 - p0) points out).
//
// Result: a new mesh in the given units whose point vector is the hull's triangle soup (three
// points per hull triangle, also those of the triangles left out) and whose triangles are the
// hull triangles with normal (0, 0, 0), less those whose three corners all lie within epsilon
// of the split plane (|n_s . p - d_s| <= epsilon); a split plane with normal and offset negated
// drops the same faces. Points are not shared between triangles: weld them with WeldMeshPoints.
// Half-spaces without common volume (or with a flat common part) give a mesh without points
// and triangles; that is no error.
//
// Cost: about k^3 / 6 three-plane intersections for k planes, each candidate tested against up
// to k planes, then the hull of the inside points.
// Errors: an inside candidate with a coordinate that is not a finite number makes the hull
// raise (WMAdapter::ConvexHull3).
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbMeasures.h"
#include "geometry/hbPlane.h"
#include "mesh/hbTMesh.h"

namespace cadcam {

template <hbCoordinate T>
misc::hbAutoPointer<hbTMesh<T>> BuildConvexMeshFromPlanes(const std::vector<hbPlane<T>>& planes,
                                                          const hbPlane<T>& splitPlane,
                                                          measures::hbUnitSystem units);

extern template misc::hbAutoPointer<hbTMesh<float>> BuildConvexMeshFromPlanes(const std::vector<hbPlane<float>>&,
                                                                               const hbPlane<float>&,
                                                                               measures::hbUnitSystem);
extern template misc::hbAutoPointer<hbTMesh<double>> BuildConvexMeshFromPlanes(const std::vector<hbPlane<double>>&,
                                                                                const hbPlane<double>&,
                                                                                measures::hbUnitSystem);

} // namespace cadcam
