#pragma once
// calvex::PlaceCellVertex: the surface vertex of one cell of the extraction lattice, from the
// points where the surface crosses the cell's edges and the surface normals there.
//
// Where the normals agree within kSmoothAngleDegrees the surface is taken as smooth and the
// vertex is the mean of the crossings (the mass point). Otherwise the vertex minimises the sum
// of squared distances to the crossings' tangent planes (a quadratic error function), solved
// about the mass point with a pseudo-inverse that ignores directions whose eigenvalue is below
// kSingularRatio of the largest: two distinct normal directions put the vertex on the edge
// where the planes meet, three on the corner. The result is clamped into the cell's box shrunk
// by inset on every side, so that neighbouring cells never share a vertex position.
// Lengths in mm.
#include "engine/hbkVec3.h"

namespace calvex {

inline constexpr double kSmoothAngleDegrees = 20.0;
inline constexpr double kSingularRatio = 0.05;

struct hbkCrossing {
    hbkVec3 point;
    hbkVec3 normal; // unit, pointing out of the material
};

// count >= 1 crossings; boxLo, boxHi: the cell's box; the normal sum's direction is returned
// in normal (zero when the normals cancel).
hbkVec3 PlaceCellVertex(const hbkCrossing* crossings, int count, const hbkVec3& boxLo, const hbkVec3& boxHi,
                        double inset, hbkVec3& normal);
// The same with the crossings given by address (the extraction keeps them in place).
hbkVec3 PlaceCellVertex(const hbkCrossing* const* crossings, int count, const hbkVec3& boxLo, const hbkVec3& boxHi,
                        double inset, hbkVec3& normal);

} // namespace calvex
