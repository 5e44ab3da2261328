#pragma once
// The contour offsetter's fast path: one simple closed contour of lines offset by its raw
// offset, noded once and kept by winding (hbPolygonOffsetByWinding.h), instead of the offset
// graph, the distance check of every piece and the connection at the joint tolerance.
//
// Covered: the input holds exactly one contour that is not empty (empty contours beside it
// carry no material and are passed over), made of at least three lines and nothing else,
// closed, with no line shorter than 4 tol, that neither touches, crosses nor turns back on
// itself. For such a contour the even-odd material is its inside, so the offset by d is its
// raw offset by |d| on the outside (d > 0) or the inside (d < 0), which the polygon fast path
// classifies. Everything else goes to the exact offsetter: arcs in the input, several
// contours, open contours (refused by the exact offsetter's check before), and every case the
// winding leaves undecided.
//
// Result: what the exact offsetter gives, loop by loop: closed contours running with the
// material on their left (outer loops counterclockwise, holes clockwise), each kept piece
// the line or arc through its two ends and its middle point (CreateLineOrArcThroughThreePoints,
// as the exact pieces are built), arcs split at their axis-extreme points. Loops come in the
// order of their first piece along the raw offset, each starting at that piece.
//
// Undecided (std::nullopt) also where the exact offsetter's tolerances would shape the answer:
// a kept link (a corner whose arc is too short to make), a kept piece not longer than 4 tol,
// a kept piece whose three points lie near the line-or-arc limit of the construction, a loop
// whose area is within four times the exact offsetter's "encloses nothing" limit, or pieces
// that do not close into loops.
//
// graphTolerance and jointTolerance are the exact offsetter's tol and tol15 of this call.
// Cost: O((n + k) log n) for n lines and k self-crossings of the raw offset.
#include <optional>
#include <vector>

#include "geometry/planar/hb2dContour.h"

namespace cadcam {

std::optional<std::vector<hb2dContour<double>>> OffsetSimpleContourByWinding(
    const std::vector<hb2dContour<double>>& contours, double d, double graphTolerance, double jointTolerance);

} // namespace cadcam
