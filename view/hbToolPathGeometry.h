#pragma once
// The geometry the tool-path display draws for one move M from the previous move P, built with
// the polygonizers of overlays/ so that drawing and cutting agree. Positions in model units
// (millimetres), spindle angles in move records in radians (hbNCSpindleNotGiven: none).
//
// - ArcPlaneNormal(M): M's arc normal normalised, or M's tool orientation normalised when the
//   arc normal is exactly (0, 0, 0); negated for the clockwise types 1 and 3. A zero
//   orientation raises hbcadcamException 2189.
// - PolygonizeArcMove(P, M, normal): hbkArcCutPolygonalization::Polygonize from P's to M's
//   position about M's arc centre, steps of at most 3 degrees; its errors pass through.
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
