#pragma once
// A tile's changed rays found by comparing each marked ray's segments before and after a
// removal: per ray the depth intervals where its material or an end's depth or normal differs
// (intervals nearer each other than a given gap joined), the rays with the same interval in
// rectangles of the tile. Used where the removal does not follow the depths of its cuts ray by
// ray (the turning and wire sweeps, whose cuts are deferred, joined and resolved per tile): a ray
// across a turned bar changes on both sides of the axis and not in between, which one depth
// range per ray would join into the whole bar.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/hbkDexelSegment.h"
#include "engine/hbkDexelTile.h"
#include "engine/hbkTriDexelStock.h"

namespace calvex {

class hbkChangedRays {
public:
    // Intervals kept per ray; beyond them the last one is widened to hold the rest.
    static constexpr int kMostPerRay = 4;

    // The depth intervals where segments a and b differ (material on one side only, or an end
    // whose depth, side or normal code the other lacks), in increasing order, intervals whose
    // gap is below joinGap joined; at most kMostPerRay of them (the last holding the rest).
    // Returns their count; 0 when the rays are equal.
    static int Differences(const hbkDexelSegment* a, std::size_t countA, const hbkDexelSegment* b, std::size_t countB,
                           double joinGap, float (&lo)[kMostPerRay], float (&hi)[kMostPerRay]);

    // The changes of the tile's rays marked in `marked`: before holds the tile's segments as read
    // (countsBefore[rn] for ray rn, rays in order), after[rn] ray rn now. Appends to out one entry
    // per rectangle of rays that changed over the same interval, in increasing order of first
    // ray (hbkRayChange); a marked ray found unchanged is not named.
    void Find(const hbkDexelSegment* before, const uint32_t* countsBefore,
              const std::vector<std::vector<hbkDexelSegment>>& after, const bool* marked, double joinGap,
              std::vector<hbkRayChange>& out);

private:
    float m_lo[kTileRays][kMostPerRay], m_hi[kTileRays][kMostPerRay];
    uint8_t m_count[kTileRays];
    uint8_t m_taken[kTileRays]; // bit q: interval q of the ray is in an entry already
};

} // namespace calvex
