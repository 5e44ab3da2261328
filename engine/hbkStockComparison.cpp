/*
 * Compares two tri-dexel stocks and puts into words where they differ. CompareStocks works in
 * stages, each relying on the one before: the three grids must have the same layout, then the rays
 * are compared pairwise through RayDifference, and chunk labels are looked at only when no ray
 * differed and the tolerances ask for it. Note gathers the outcome of every stage in one result,
 * so a mismatch found anywhere clears its equal flag.
 */
#include "engine/hbkStockComparison.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/hbkChunks.h"
#include "engine/hbkNormalCode.h"
#include "engine/hbkNumberText.h"

namespace calvex {

namespace {

const char* const kGridNames[3] = {"x", "y", "z"};

// The angle between two unit normals, exact also for small angles.
double Angle(const hbkVec3& a, const hbkVec3& b) { return std::atan2(Length(Cross(a, b)), Dot(a, b)); }

std::string RayName(int axis, int i, int j) {
    return std::string("grid ") + kGridNames[axis] + " ray (" + std::to_string(i) + ", " + std::to_string(j) + ")";
}

// Segments are listed in ray order, separated by commas; a ray without segments gives "[]".
std::string Depths(const std::vector<hbkDexelSegment>& segments) {
    std::string text;
    for (const hbkDexelSegment& s : segments)
        text += (text.empty() ? "" : ", ") + NumberText(s.lo) + " .. " + NumberText(s.hi);
    return "[" + text + "]";
}

// What differs between two rays' segments (empty when nothing does).
std::string RayDifference(const std::vector<hbkDexelSegment>& a, const std::vector<hbkDexelSegment>& b,
                          const hbkStockTolerances& tolerances) {
    // Segments are paired by index, so the counts must agree before the loop below may index b
    // with a's positions.
    if (a.size() != b.size())
        return std::to_string(a.size()) + " segments " + Depths(a) + " against " + std::to_string(b.size()) + " " +
               Depths(b);
    for (std::size_t s = 0; s < a.size(); ++s) {
        const std::string segment = "segment " + std::to_string(s) + ": ";
        // Depths come before normals and the first mismatch returns, so a ray yields one message
        // at most. A difference of exactly the tolerance still passes.
        if (std::fabs(double(a[s].lo) - b[s].lo) > tolerances.depth ||
            std::fabs(double(a[s].hi) - b[s].hi) > tolerances.depth)
            return segment + "depths " + NumberText(a[s].lo) + " .. " + NumberText(a[s].hi) + " against " +
                   NumberText(b[s].lo) + " .. " + NumberText(b[s].hi);
        // The normals are decoded and compared by angle, so two different codes pass when their
        // directions lie within normalAngle.
        for (const auto& [code, twin, end] : {std::tuple{a[s].nlo, b[s].nlo, "lower"}, {a[s].nhi, b[s].nhi, "upper"}}) {
            const double angle = Angle(DecodeNormal(code), DecodeNormal(twin));
            if (angle > tolerances.normalAngle)
                return segment + "the normals at its " + end + " end differ by " + NumberText(angle) + " rad";
        }
    }
    return {};
}

// Clears equal even when the list already holds describe lines or describe is 0; the limit cuts
// only the text, not the verdict.
void Note(hbkStockComparison& result, std::size_t describe, const std::string& line) {
    result.equal = false;
    if (result.differences.size() < describe)
        result.differences.push_back(line);
}

} // namespace

// Messages give current's values first and stored's after "against". A mismatch of grids or of
// chunk counts does not raise differingRays, so equality has to be read from equal, not from that
// count.
hbkStockComparison CompareStocks(const hbkTriDexelStock& current, const hbkTriDexelStock& stored,
                                 const hbkStockTolerances& tolerances, std::size_t describe) {
    hbkStockComparison result;
    for (int axis = 0; axis < 3; ++axis) {
        const hbkDexelGrid& a = current.Grid(axis);
        const hbkDexelGrid& b = stored.Grid(axis);
        // All three grids are checked before any ray is read, because the ray loops index both
        // stocks with the ray counts of current.
        if (a.RaysU() != b.RaysU() || a.RaysV() != b.RaysV() || Length(a.Origin() - b.Origin()) > tolerances.depth ||
            std::fabs(a.Pitch() - b.Pitch()) > tolerances.depth) {
            Note(result, describe,
                 std::string("grid ") + kGridNames[axis] + ": " + std::to_string(a.RaysU()) + " x " +
                     std::to_string(a.RaysV()) + " rays of pitch " + NumberText(a.Pitch()) + " against " +
                     std::to_string(b.RaysU()) + " x " + std::to_string(b.RaysV()) + " of pitch " +
                     NumberText(b.Pitch()));
            return result;  // rays of other grids have no twins
        }
    }
    std::vector<hbkDexelSegment> mine, theirs;
    for (int axis = 0; axis < 3; ++axis) {
        const hbkDexelGrid& a = current.Grid(axis);
        const hbkDexelGrid& b = stored.Grid(axis);
        for (int j = 0; j < a.RaysV(); ++j)
            for (int i = 0; i < a.RaysU(); ++i) {
                a.RaySegments(i, j, mine);
                b.RaySegments(i, j, theirs);
                const std::string difference = RayDifference(mine, theirs, tolerances);
                if (difference.empty())
                    continue;
                ++result.differingRays;
                Note(result, describe, RayName(axis, i, j) + ": " + difference);
            }
    }
    // Any difference so far ends the comparison here: the label loop uses one tile and segment
    // index for both stocks, which only holds when their rays match.
    if (!result.equal || !tolerances.chunks)
        return result;
    // the rays match segment for segment: the z segments are numbered alike in both
    const hbkChunkMap chunksA = FindChunks(current, false), chunksB = FindChunks(stored, false);
    // Equal counts are not enough, since segments could still be grouped differently; the loop
    // below compares the labels themselves.
    if (chunksA.count != chunksB.count) {
        Note(result, describe,
             std::to_string(chunksA.count) + " chunks against " + std::to_string(chunksB.count));
        return result;
    }
    // per tile, the segments in the same order in both
    const hbkDexelGrid& z = current.Grid(2);
    // One entry more than there are rays, so ray r owns segments starts[r] up to but not including
    // starts[r + 1]; an empty ray has both equal.
    uint32_t starts[kTileRays + 1];
    for (int tile = 0; tile < z.TileCount(); ++tile) {
        z.Tile(tile).RayStarts(starts);
        for (int ray = 0; ray < kTileRays; ++ray)
            for (uint32_t s = starts[ray]; s < starts[ray + 1]; ++s) {
                const uint32_t mineId = chunksA.Label(2, tile, s), theirId = chunksB.Label(2, tile, s);
                if (mineId == theirId)
                    continue;
                // Tiles are numbered row by row along u, and so are the rays in a tile. With 3
                // tiles along u, tile 5 is column 2, row 1, so its ray kTileSide + 1 is i = 2 *
                // kTileSide + 1, j = kTileSide + 1.
                const int i = (tile % z.TilesU()) * kTileSide + ray % kTileSide;
                const int j = (tile / z.TilesU()) * kTileSide + ray / kTileSide;
                ++result.differingRays;
                Note(result, describe,
                     RayName(2, i, j) + ": segment " + std::to_string(s - starts[ray]) + " belongs to chunk " +
                         std::to_string(mineId) + " against " + std::to_string(theirId));
                // Leaves only the segment loop: a ray counts once however many of its segments
                // have other labels, and the next ray follows.
                break;
            }
    }
    return result;
}

} // namespace calvex
