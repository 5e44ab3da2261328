#pragma once
// Half profiles revolved into closed double meshes: the shared steps of the tool-part mesh
// creator (holders, arbors and wire parts given as revolved or wire solids).
//
// A half profile has x = radius (x >= 0) and y = height along the axis. It is revolved about
// the axis of the selector (2 = Z: a profile point (x, y) lies at (x, 0, y) before it turns;
// the selector is handed on to hbRevolveProfileSrv and hbMeshFactory unchanged) into copies at
// a step count chosen from the largest radius and the chord tolerance (10 to 360), which
// hbMeshFactory joins into one welded surface. A profile that is closed (first point exactly
// equal to the last) gets no caps; an open one gets both end fans, which degenerate where an
// end lies on the axis, so an open profile whose ends lie on the axis gives a closed body.
// Copies that lose a point (two rotated points coinciding) are left out.
//
// Errors pass through: the revolve service's "Profile could not be revolved. ( maxRadius = 0)"
// and "Profile could not be revolved.(tolerance = 0)", the factory's checks, the mesh's unit
// check (2141). out is written only on success.
#include "foundation/hbAutoPointer.h"
#include "foundation/hbMeasures.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "geometry/spatial/hb3dPolyLine.h"
#include "mesh/hbContainerMesh.h"

namespace cadcam {

using hbRevolvedMeshPointer = misc::hbAutoPointer<hbContainerMesh<double>>;

// The contour polygonized at the chord tolerance, then RevolvePolyLineToMesh.
hbRevolvedMeshPointer& RevolveContourToMesh(hbRevolvedMeshPointer& out, measures::hbUnitSystem units,
                                            const hb2dContour<double>& contour, double tolerance, const int& axis);

// The polyline as 3D points (x, y, 0) without a point within squared distance 1e-24 of the one
// before, then RevolveProfileToMesh.
hbRevolvedMeshPointer& RevolvePolyLineToMesh(hbRevolvedMeshPointer& out, measures::hbUnitSystem units,
                                             const hb2dPolyLine<double>& polyLine, double tolerance,
                                             const int& axis);

// The 3D profile (height in y) revolved into a mesh of tolerance 1e-12. An empty profile
// pointer raises "Accessing HB_NULL pointer"; fewer than two points give a new empty mesh.
hbRevolvedMeshPointer& RevolveProfileToMesh(hbRevolvedMeshPointer& out, measures::hbUnitSystem units,
                                            const misc::hbAutoPointer<hb3dPolyLine<double>>& profile,
                                            double tolerance, const int& axis);

} // namespace cadcam
