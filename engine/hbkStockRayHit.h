#pragma once
// calvex stock ray queries: where a straight line first enters the material of a tri-dexel
// stock (hbkTriDexelStock.h), and the crossing of the stock's rays nearest a point.
//
// A crossing is an end of a segment of one of the stock's rays (grid k, ray (i, j), depth d):
// a point that lies on the stock's true surface, with the material's outward unit normal
// there (decoded from its 24-bit code), both as the removal computed them. Between crossings
// the stock knows its material only per ray, so a line through the stock is answered from the
// crossings near where it enters:
//  - Each grid is walked column by column (each ray stands for a pitch x pitch column along
//    its axis) from where the line enters the grid box. In every column the line passes, the
//    first place inside one of the ray's segments ends the walk: through an end of the segment
//    (an end entry, at the crossing's depth) or through the column's side (a side entry, where
//    the column's square is only the ray's stand-in).
//  - The hit is taken from the end entries that lie within one pitch (along the line) of the
//    earliest entry of all three grids: of those, the one whose normal lies closest to its
//    grid's axis (the grid that sees the surface most squarely), moved along the line onto
//    the crossing's tangent plane when the line meets that plane within a pitch of the entry.
//    So a plane face is hit exactly (within float rounding of the depths), a curved one within
//    its sag over half a pitch. Without such an end entry the earliest entry stands, with the
//    normal of the column face it passed.
// Cost: proportional to the columns the line passes in the three grids (some thousands for a
// line across a stock of 1,000 pitches), each read in place from its tile.
#include <cstdint>

#include "engine/hbkTriDexelStock.h"
#include "engine/hbkVec3.h"

namespace calvex {

struct hbkStockCrossing {
    int grid = -1;      // the axis of the ray (0 x, 1 y, 2 z)
    int i = 0, j = 0;   // the ray in its grid
    int tile = 0;       // the ray's tile and the segment's number there
    uint32_t segment = 0;
    bool high = false;  // the segment's upper end (else its lower end)
    double depth = 0;   // along the ray, mm
    hbkVec3 point;      // world position, mm
    hbkVec3 normal;     // outward unit normal
};

struct hbkStockRayHit {
    double t = 0;       // the line's parameter at the hit: origin + t direction
    hbkVec3 position;   // mm
    hbkVec3 normal;     // outward unit normal
    bool onCrossing = false;  // position and normal come from crossing (else a side entry)
    hbkStockCrossing crossing;
};

// The first entry of origin + t direction, 0 <= t <= tMax, into the stock's material (see
// above); false when the line meets no material there. direction need not be unit length; a
// zero or non-finite direction meets nothing.
bool FirstStockHit(const hbkTriDexelStock& stock, const hbkVec3& origin, const hbkVec3& direction, double tMax,
                   hbkStockRayHit& hit);

// The crossing nearest point among the rays whose columns lie within limit of it (mm; searched
// in widening squares up to limit or the whole grid); false when there is none.
bool NearestCrossing(const hbkTriDexelStock& stock, const hbkVec3& point, double limit, hbkStockCrossing& crossing);

} // namespace calvex
