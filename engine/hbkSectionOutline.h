#pragma once
// calvex section outlines: where a plane cuts the stock's surface (hbkStockSurface.h), as
// closed loops nested by containment, and the triangles that close the cut.
//
// The plane is normal . x = shift (normal of unit length); the stock is kept on the side
// normal . x <= shift. Every surface triangle that crosses the plane gives a segment between
// the points where two of its edges cross it; a vertex exactly on the plane counts as lying on
// its far side (normal . x >= shift), so a face lying in the plane is not cut and every edge is
// crossed or not alike in both its triangles. An edge's crossing point is computed from its two
// corners in one order, the same for both triangles, and the segments join into closed loops
// (the surface is closed and 2-manifold; a chain that does not close is left out and counted).
// Loops are nested by containment in the plane: depth 0 are outer outlines of the material,
// depth 1 the holes in them, depth 2 islands in the holes, and so on; outer loops run
// counter-clockwise seen from +normal, holes clockwise. Each loop's first point is repeated at
// its end.
//
// The outlines lie on the drawn surface: within its bound of the true surface (a quarter of the
// pitch on curved faces, exact on plane faces parallel to a grid's rays).
// Cost: one pass over the surface's triangles plus the nesting, O(loops^2 + points x loops).
#include <cstddef>
#include <vector>

#include "engine/hbkStockSurface.h"
#include "engine/hbkVec3.h"

namespace calvex {

struct hbkSectionLoop {
    std::vector<hbkVec3> points;  // closed: the first point again at the end
    int depth = 0;
    int parent = -1;              // the loop it lies in directly; -1 at depth 0
    std::vector<int> children;
    double area = 0;              // in the plane, positive
};

struct hbkSectionOutlines {
    std::vector<hbkSectionLoop> loops;
    std::vector<int> roots;       // the loops of depth 0, in the order found
    std::size_t openChains = 0;   // chains left out because they did not close
};

hbkSectionOutlines SectionOutlines(const hbkStockSurface& surface, const hbkVec3& normal, double shift);

// The triangles that close the cut (each depth-0 or depth-2 ... loop with its holes), three
// corners each, counter-clockwise seen from +normal, appended to corners; false when a region
// could not be triangulated (the others are appended).
bool SectionCap(const hbkSectionOutlines& outlines, const hbkVec3& normal, std::vector<hbkVec3>& corners);

} // namespace calvex
