#pragma once
// The colour of a tool-path move in each of the eight colour modes of the path display, as a
// pure function of the move list; the view only hands the result to glColor4f.
//
// Colours are the engine's RGB and RGBA records (floats in [0, 1]); every colour has alpha 0.2 unless a ramp end says
// otherwise. Move i (1 .. n - 1) is drawn from move i - 1 (the previous move) to move i (the
// current move).
//
// ColorRamp(lo, v, A, hi, B, alpha): A with alpha 0.5 for v <= lo, B with alpha 0.5 for
// v >= hi, else (1 - t) A + t B with t = (v - lo) / (hi - lo) and the given alpha.
//
// GetToolPathMoveColor by mode:
//  0 (and any mode outside 1..7): the tool colour of the current move's tool index taken
//    modulo the table size (a negative index, a move before the first tool, counts from the
//    end: -1 is the last entry);
//  1 move type: blue; red when the current move does not cut (rapid and positioning moves);
//    green for the circular and arc-sweep types 1 to 4 (the last rule that applies wins);
//  2 axes: green; orange when the previous unit orientation is not exactly (0, 0, 1); red when
//    the previous and current unit orientations differ;
//  3 order: ramp from (0.2, 1, 0.2) at 0 to (0.2, 0.2, 1) at n, value i;
//  4 length: ramp from red at minMoveLength to cyan at maxMoveLength, value = the distance
//    between the previous and current positions;
//  5 orientation change: ramp from (0.2, 1, 0.2) at 0 to (1, 0.2, 0) at maxOrientationChange,
//    value = GetOrientationChange of the previous and current orientations;
//  6 z height: ramp from white at minZ to black at maxZ, value = the current z;
//  7 plunge and downmilling: grey (0.5, 0.5, 0.5); green when the current z is above the
//    previous z; orange (1, 0.5, 0) when it is below.
//
// Errors: an index outside 1 .. n - 1 and an empty tool colour table in mode 0 raise
// misc::hbException, code 0, saying which; a zero orientation vector in modes 2 and 5 raises
// hbcadcamException 2189.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/api/hbkColors.h"
#include "geometry/hbkVectorFunctions.h"
#include "nc/hbNCMoveRecord.h"

namespace CalvexUtil {

// The ramp ranges of modes 4, 5 and 6, computed by the document once per move list: lengths of
// the steps between consecutive move positions, z of the move positions, and the largest angle
// between consecutive unit orientations in radians.
struct hbToolPathMoveStatistics {
    float minMoveLength = 0;
    float maxMoveLength = 0;
    float minZ = 0;
    float maxZ = 0;
    float maxOrientationChange = 0;
};

// The angle in radians between two orientation vectors: 0 when their unit vectors are equal,
// else the clamped arc cosine (tolerance 1e-10) of the unit vectors' dot product. A zero vector
// raises hbcadcamException 2189. The document's largest orientation change is meant to be taken
// with the same measure.
float GetOrientationChange(const hbkVector3& previous, const hbkVector3& current);

hbkColorRGBA ColorRamp(float lo, float value, const hbkColorRGB& lowColor, float hi, const hbkColorRGB& highColor,
                      float alpha);

hbkColorRGBA GetToolPathMoveColor(int32_t mode, const std::deque<hbNCMoveRecord>& moves, uint32_t index,
                                 const std::vector<hbkColorRGB>& toolColors,
                                 const hbToolPathMoveStatistics& statistics);

} // namespace CalvexUtil
