#pragma once
// WMAdapter::ExtrudeContours and WMAdapter::MakeCapMesh: the planar cap of a set of nested
// closed polylines as a double triangle mesh, placed in an axis plane. The extruded-part mesh
// builders call it once for the bottom and once for the top face and build the walls
// themselves.
//
// Placement of a 2D point (u, v) with the plane position h, by the plane selector:
//   0: (u, v, h)    1: (u, h, v)    2: (h, u, v)    any other: the origin (so no triangle).
// Orientation: whatever the orientation of the input polylines, with the flag clear every
// triangle's corners run so that its normal points to +z (selector 0), -y (selector 1) or +x
// (selector 2); the flag set reverses the corner order and the normal. The stored normal is the
// unnormalised cross product (P2 - P1) x (P0 - P1) of the stored corners (twice the area).
//
// The mesh is built through a mesh builder of tolerance 1e-12, which drops degenerate triangles
// (the closing triangle of every outer polygon among them) and welds the points; the mesh's
// units are the given ones, passed through unchanged.
//
// Errors: those of TriangulateOuterAndInners (hbWMException 7053 with its reason; 2192 for a
// polyline that is not closed). ExtrudeContours writes out only when it succeeds.
#include "contour/hbWMAdapterTriangulation.h"
#include "foundation/hbAutoPointer.h"
#include "foundation/hbMeasures.h"
#include "mesh/hbTMesh.h"

namespace WMAdapter {

using hbCapMeshPointer = misc::hbAutoPointer<cadcam::hbTMesh<double>>;

// The cap of every region of the set: the polylines are grouped by nesting (a polygon at even
// depth with the polygons directly inside it as its holes; a polygon inside a hole is an island
// and starts a group of its own), each group is capped by MakeCapMesh and the caps are merged
// into one mesh, in group order. A group with a degenerate polyline contributes nothing.
void ExtrudeContours(hbCapMeshPointer& out, const std::vector<cadcam::hb2dPolyLine<double>>& polyLines,
                     const double& planePosition, const measures::hbUnitSystem& units, const bool& reversed,
                     int planeSelector);

// The cap of one region, the outer polygon first, then its holes; a new empty mesh when the
// region gives no triangle.
void MakeCapMesh(hbCapMeshPointer& out, hbPolyLineRange polyLines, const double& planePosition,
                 const measures::hbUnitSystem& units, const bool& reversed, int planeSelector);

} // namespace WMAdapter
