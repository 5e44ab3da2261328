#pragma once
// The geometry the tool-path display draws for one move M from the previous move P, built with
// the polygonizers of overlays/ so that drawing and cutting agree. Positions in model units
// (millimetres), spindle angles in move records in radians (hbNCSpindleNotGiven: none).
//
// - ArcPlaneNormal(M): M's arc normal normalised, or M's tool orientation normalised when the
//   arc normal is exactly (0, 0, 0); negated for the clockwise types 1 and 3. A zero
//   orientation raises hbcadcamException 2189.
// - PolygonizeArcMove(P, M, normal): the polyline of a curved move M from P's position to M's
//   position, clearing it first; its errors pass through.
//   Circular moves (types 1, 2): hbkArcCutPolygonalization::Polygonize about M's arc centre,
//   steps of at most 3 degrees.
//   Arc sweeps (types 3, 4): the path the document cuts, hbkArcSweepCutInterpolator from P's
//   position with M's sweep angle (degrees), arc centre, height change and radius change about
//   the axis `normal` (radius from the distance to the centre, as the document builds it),
//   sampled at ceil(|sweep| / 3) equal steps (at least one) and ending at M's position; points
//   within 1e-6 of the last one kept are left out. So a full turn (360 degrees, where start
//   and end lie in one direction from the axis) draws its turn, a helix its rise and a spiral
//   its change of radius. A start on the axis raises misc::hbException "Arc sweep cut center
//   and start point must be different."; a sweep that is not a finite number, or of more than
//   2^24 steps, raises misc::hbException naming PolygonizeArcMove.
// - MovePoseOrientation(move): FromDirectionAndAngle(unit orientation, roll degrees); 2189 for
//   a zero orientation.
// - PolygonizeThreadMove(P, M): PolygonizeMove with limits (5, 90) from P's pose and spindle
//   angle to M's.
// - PolygonizeThreadStep(a, b, axis): the poses of PolygonizeRotaryMove between two
//   consecutive path points (their stock-frame poses, the turning rotary axis 0 X, 1 Y, 2 Z,
//   the spindle angles in degrees, steps of 3 degrees); the output is cleared first.
#include <cstdint>
#include <vector>

#include "engine/api/hbkMovePose.h"
#include "geometry/spatial/hb3dPolyLine.h"
#include "nc/hbNCMoveRecord.h"
#include "overlays/hbkSpindlePathPoint.h"

namespace CalvexUtil {

inline bool HasSpindleAngle(const hbNCMoveRecord& move) { return move.spindle != hbNCSpindleNotGiven; }
// Types 1 to 4: circular moves and arc sweeps.
bool IsCircularType(hbNCMoveRecordType type);

hbkVector3 ArcPlaneNormal(const hbNCMoveRecord& move);
void PolygonizeArcMove(const hbNCMoveRecord& previous, const hbNCMoveRecord& move, const hbkVector3& normal,
                       cadcam::hb3dPolyLine<float>& polyline);

hbkQuaternion MovePoseOrientation(const hbNCMoveRecord& move);
void PolygonizeThreadMove(const hbNCMoveRecord& previous, const hbNCMoveRecord& move,
                          std::vector<hbkSpindlePathPoint>& points);
void PolygonizeThreadStep(const hbkSpindlePathPoint& a, const hbkSpindlePathPoint& b, int32_t turningRotaryAxis,
                          std::vector<hbkMovePose>& poses);

} // namespace CalvexUtil
