#pragma once
// calvex::MillTurnMeshRegions: what a tool body given as a closed triangle mesh (a sawing
// blade, a speed-shape or optic-diamond tool, a generic tool that does not revolve) reaches
// while the stock turns fully about the rotary axis, as regions of the half-plane of that axis
// (a along the axis, rho the distance from it), like MillTurnRegions for the revolved tools.
//
// The body P moving straight by d sweeps P together with the convex prisms T + [0, d] of its
// triangles T (hbkMeshSweep.h). A circle about the axis meets that solid when it meets a prism,
// or when it lies inside P without meeting P's surface. Each prism, the convex hull of six
// corners, gives one region: its slice by the plane at a is the convex hull of the points where
// the hull's corner-to-corner segments cross the plane, so the radii it meets run from the
// distance of the axis to that polygon (0 when the axis pierces it) to its farthest corner. A
// circle inside P that meets no triangle surrounds the axis inside P's slice; where the axis
// itself lies inside P (the winding number of the mesh about the axis point, between the axial
// positions where the axis crosses a triangle), the region runs from the axis out to the
// nearest triangle in the plane. Stations are placed as for MillTurnRegions, so each region
// lies within half the tolerance of the exact one.
//
// Not covered: a body whose slice is a ring round the axis with the axis outside the body (a
// circle inside the ring meets no triangle); no tool the mesh creators build has that shape.
#include <array>
#include <vector>

#include "engine/hbkVec3.h"

namespace calvex {

// triangles: the closed body at the move's start (world frame, mm, facing out); move: d. The
// rotary axis 0 x, 1 y, 2 z runs through the origin. Regions counter-clockwise, without
// repeating the first point; triangles whose prism has no area in the half-plane give none.
// tolerance > 0 (mm). Throws an engine refusal (hbkEngineError.h) for a bad axis or
// tolerance, or values that are not finite.
std::vector<std::vector<hbkVec2>> MillTurnMeshRegions(const std::vector<std::array<hbkVec3, 3>>& triangles,
                                                      const hbkVec3& move, int axis, double tolerance);

} // namespace calvex
