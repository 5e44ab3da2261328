#pragma once
// cadcam::BuildExtrudedPartMesh: the closed triangle mesh of an extruded solid definition
// (holders of turning tools, extruded tool parts), and its steps.
//
// Axis codes: a 2D outline point (x, y) at height h lies at (x, y, h) for code 0 (extrusion
// along z), (x, h, y) for code 1 (along y) and (h, x, y) for code 2 (along x). Code 1 is a
// reflection of the outline plane, codes 0 and 2 are not; the builder accounts for it.
//
// The solid: every closed outline of the definition's contour section, offset by the signed
// distance `offset` (negative shrinks) and polygonized at the chord tolerance, is swept from
// the bottom height base to the top height base + V.z, its top copy shifted by (V.x, V.y); V is
// the extrusion vector, base the section's start position. The offset moves both heights
// outwards as well (a negative offset brings them together by 2 |offset|); heights that the
// offset makes cross meet at base + V.z / 2, the middle of the part.
//
// Orientation: every triangle faces outwards for all three axis codes (corners counter-
// clockwise seen from outside; the walls' stored normals are the unnormalised outward cross
// products, the caps' those of WMAdapter::MakeCapMesh), for outlines drawn either way round and
// for V.z of either sign. An outline whose offset falls into several loops gives one walled
// prism per loop. The pieces (per loop: walls, bottom cap, top cap) are joined by MergeMeshes.
//
// Lengths are in the definition's units; the mesh is a new hbTMesh<double> in those units with
// tolerance 1e-12. A definition without outlines gives an empty mesh.
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "mesh/hbTMesh.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"

namespace cadcam {

using hbExtrudedMeshPointer = misc::hbAutoPointer<hbTMesh<double>>;

// Fills out with a new mesh of the definition and returns it. An axis code other than 0, 1 or
// 2 raises misc::hbException code 0 "cadcam::BuildExtrudedPartMesh: Axis code <code> is not 0,
// 1 or 2."; a top outline whose point count differs from the bottom one's (points that the
// shift by V makes coincide) raises "cadcam::BuildExtrudedPartMesh: Outline <index> loses
// points when it is shifted by the extrusion vector.". Errors of the steps pass through:
// offsetting, closing a polyline (2216, an outline that polygonizes to a single point), the
// signed area (2192), the caps (hbWMException 7053), the builder's infinity check (3514).
// out is written only on success.
hbExtrudedMeshPointer& BuildExtrudedPartMesh(hbExtrudedMeshPointer& out, const hbExtrudedSolidDefinition<double>& def,
                                             double offset, double tolerance, int axisCode);

// The loops of the closed contour offset by the signed distance: a copy of the contour,
// closed by CloseContour when its ends lie within squared distance 9.999999949504854e-13 (the
// single-precision 1e-12 widened), its parallel consecutive segments merged
// (hbParallelSegmentsEliminator, tolerance 9.999999974752427e-7, the single-precision 1e-6
// widened), then offset by OffsetContours (the material the contour encloses grows for a
// positive distance, shrinks for a negative one; one contour per resulting loop, none when the
// outline vanishes). A distance of magnitude at most 1e-12 gives the copy as one loop. The
// contour itself is not changed; the offsetter's errors pass through.
std::vector<hb2dContour<double>> OffsetClosedContourLoops(const hb2dContour<double>& contour, double distance);

// The members of every loop of OffsetClosedContourLoops, in order, as one new contour.
misc::hbAutoPointer<hb2dContour<double>> OffsetClosedContour(const hb2dContour<double>& contour, double distance);

// A new closed polyline: the points in order, without a point within squared distance 1e-24
// of the last one kept, then the first point again unless the last one kept lies within that
// distance of it. An empty polyline gives an empty one.
misc::hbAutoPointer<hb2dPolyLine<double>> RemoveDuplicatePoints(const hb2dPolyLine<double>& polyLine);

// A new polyline of the points moved by (shift.x, shift.y), without a point within squared
// distance 1e-24 of the last one kept; shift.z is not used.
misc::hbAutoPointer<hb2dPolyLine<double>> TranslatePolyLine(const hb2dPolyLine<double>& polyLine,
                                                           const hbTPoint3d<double>& shift);

} // namespace cadcam
