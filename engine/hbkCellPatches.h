#pragma once
// calvex::CellPatches: how the surface inside one cell of the extraction lattice falls apart
// into separate patches, from the states of the cell's eight corners alone.
//
// Conventions:
//  - Corner (dx, dy, dz), each 0 or 1, is bit dx + 2 dy + 4 dz of the corner states (set:
//    inside the material).
//  - Edge a * 4 + du * 2 + dv (a the axis it runs along, u = (a + 1) % 3, v = (a + 2) % 3)
//    runs from the corner with coordinate du along u, dv along v and 0 along a, to the corner
//    one step along a.
//  - The surface crosses an edge whose ends differ. On each face of the cell the crossed edges
//    (two or four) are joined in pairs by the surface's trace on that face; where four are
//    crossed (the two inside corners lie diagonally), each inside corner is cut off by its own
//    trace, so the two cells that share the face always see the same traces. The patches are
//    the crossed edges joined through the faces, numbered 0, 1, ... in the order of their
//    lowest edge; at most four.
#include <cstdint>

namespace calvex {

struct hbkCellPatches {
    int8_t patch[12]; // the patch of each edge, -1 where the surface does not cross it
    int8_t count;
    uint16_t edges[4]; // the edges of each patch: bit n for edge n (0 for patches >= count)
};

// The patches of the cell with these corner states (0 .. 255).
const hbkCellPatches& CellPatches(unsigned corners);

} // namespace calvex
