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
// material on their left (outer loops counterclockwise, holes clockwise). Each kept piece is
// what the exact steps make of it: a line, or the arc about its corner (with the exact
// three-point construction's rule for lines, CreateLineOrArcThroughThreePoints), cut at its
// axis-extreme points (SplitArcAtExtremumPoints's rule), each part a line where the
// connection would rebuild it as one (longer than its chord by at most 1e-12). A corner arc
// not longer than tol is dropped and its two neighbouring lines meet at the middle of the gap,
// as the exact steps' chaining of short pieces and the connection do. Loops come in the order
// of their first piece along the raw offset, each starting at that piece.
//
// Undecided (std::nullopt) also where the exact offsetter's tolerances would shape the answer:
// a kept link (a corner whose arc is too short to make), a kept piece within the decisions'
// tolerance of tol or a kept line shorter than tol, pieces near the line-or-arc limits above
// or near the split tolerance, a loop whose area is within four times the exact offsetter's
// "encloses nothing" limit, or pieces that do not close into loops. The crossing search
// takes the crossing of the two moved segments of a corner that turns right as certain, also
// within the tolerance of their ends (FindRawOffsetCrossings, certainCorners): it exists for
// every such corner, and the nearly straight corners of a smooth outline put it there.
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
