#pragma once
// calvex::TriangulatePolygon: the triangles of a polygon with holes in the plane, made from its
// own corners only (no point is added, none is left out), the smallest angles made as large
// as the corners allow.
//
// Ear clipping with the holes joined to the outer loop by bridges (each hole's leftmost corner
// to a corner of the outer loop it sees), then the diagonals flipped until no triangle's
// circumcircle holds the fourth corner of its neighbour across a diagonal (the constrained
// Delaunay triangulation, which maximises the smallest angle): a flat face of a stock comes
// out as a few well-shaped triangles, not as a fan of slivers.
//
// Corners that lie on a straight stretch of a loop stay corners of the triangles (another
// surface may end there). A polygon n corners and h holes gives n + 2 h - 2 triangles.
#include <cstdint>
#include <vector>

namespace calvex {

struct hbkPoint2 {
    double x = 0, y = 0;
};

// loops[0] is the outer loop, counter-clockwise; the others are holes inside it, clockwise;
// each a list of point numbers (at least three, none repeated), the loops neither crossing
// themselves nor each other (not checked: the surface's loops are borders of triangulated
// regions). Appends three point numbers
// per triangle, counter-clockwise, to triangles. False when the loops are not a simple polygon
// with holes that it could triangulate (triangles then holds what it held before).
bool TriangulatePolygon(const std::vector<hbkPoint2>& points, const std::vector<std::vector<uint32_t>>& loops,
                        std::vector<uint32_t>& triangles);

} // namespace calvex
