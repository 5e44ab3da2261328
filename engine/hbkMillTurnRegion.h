#pragma once
// calvex::MillTurnRegions: what a revolved milling tool reaches while the stock turns fully
// about the rotary axis (mill-turn), as regions of the half-plane of that axis.
//
// A point of the turning stock at axial position a and distance rho from the axis is removed
// when its circle about the axis meets the tool. A convex piece of the tool (hbkToolPiece)
// moving straight with its orientation kept sweeps a convex solid; the plane a = const cuts
// that solid in a convex slice, and the radii its circle meets are one interval [rhoMin(a),
// rhoMax(a)]: the least and greatest distance of the slice from the axis (0 when the axis
// pierces it). The region of the piece is the polygon of these two curves over the solid's
// axial extent; the turning removal revolves it (hbkTurningSweep.h).
//
// The piece's slice at a is a union of chords: its disc at height z (centre C + z u, u the tool
// axis) meets the plane in a chord square to the rotary axis, at offset delta(z) from the
// disc's centre, of half-length h = sqrt(R(z)^2 - delta^2). Along the chord rho^2 = |q|^2 -
// (q.w)^2 + (s + q.w)^2 (q from the axis point at a to the chord's middle, w the chord's
// direction, s in [-h, h]), so each chord's extremes are in closed form; the slice's are found
// over z, and the swept solid's over the displacement's share t in [0, 1] that brings the piece
// to a (each sampled, then refined by golden sections). A tool axis along the rotary axis
// slices a disc whole: [max(0, d - R(z)), d + R(z)] at d from the axis. Stations along a are
// placed where the two curves bend away from their chords by more than a quarter of the
// tolerance (bisected from eight equal steps), so the polygon lies within half the tolerance of
// the exact region.
//
// Grown pieces (GrownToolPiece) hold every point within a distance of the piece, for the
// collision checks of the parts that do not cut.
#include <vector>

#include "engine/hbkToolPiece.h"
#include "engine/hbkToolPose.h"
#include "engine/hbkVec3.h"

namespace calvex {

// One region (a, rho) per piece of pieces moving by move (mm) from the pose (the tool frame's
// origin at pose.position, its +z the tool axis), for the rotary axis 0 x, 1 y, 2 z through
// the origin; counter-clockwise, without repeating the first point. Pieces without volume give
// no region.
// tolerance > 0 (mm). Throws an engine refusal (hbkEngineError.h) for a bad axis or tolerance,
// or a pose that is not finite.
std::vector<std::vector<hbkVec2>> MillTurnRegions(const std::vector<hbkToolPiece>& pieces, const hbkToolPose& pose,
                                                  const hbkVec3& move, int axis, double tolerance);

// A convex piece of revolution that holds every point within distance (>= 0) of piece.
hbkToolPiece GrownToolPiece(const hbkToolPiece& piece, double distance);

} // namespace calvex
