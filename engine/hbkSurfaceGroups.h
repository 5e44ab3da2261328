#pragma once
// calvex::hbkSurfaceGroups: a stock's surface as triangle groups, one per block of the
// extraction lattice (hbkSurfaceBlock.h), with the versions at which they changed: what the
// drawing reads (hbkCalvexDrawnGroups.h). Two surfaces are such groups: the one extracted from
// the rays (hbkStockSurface.h) and the one revolved from a turned section while the stock is
// still a solid of revolution (hbkSectionSurface.h). Both name a group by its block number,
// bx + blocksX (by + blocksY bz), on the same lattice, so a drawing's tiles are the same.
#include <cstdint>
#include <vector>

#include "engine/hbkSurfaceBlock.h"

namespace calvex {

class hbkSurfaceGroups {
public:
    virtual ~hbkSurfaceGroups() = default;

    // Blocks of the lattice in all and along axis (0 x, 1 y, 2 z).
    virtual int GroupCount() const = 0;
    virtual int BlocksAlong(int axis) const = 0;
    // The group of block id (empty for a block that holds no surface).
    virtual const hbkSurfaceGroup& Group(int32_t id) const = 0;
    // The ids of the groups with triangles, ascending.
    virtual std::vector<int32_t> GroupsWithTriangles() const = 0;
    virtual std::size_t TriangleCount() const = 0;

    // Advances whenever a group changes.
    virtual uint64_t Version() const = 0;
    // The groups that changed, appeared (had no triangles at version, have some now) and
    // vanished (the reverse) since version, each list ascending.
    struct Changes {
        std::vector<int32_t> changed, appeared, vanished;
    };
    virtual Changes ChangesSince(uint64_t version) const = 0;

    // The group with a vertex wherever a colouring may paint one (hbkCalvexDrawnGroups.h):
    // either the group itself or made into out with scratch.
    virtual const hbkSurfaceGroup& Painted(int32_t id, hbkExtractionScratch& scratch, hbkSurfaceGroup& out) const = 0;
};

} // namespace calvex
