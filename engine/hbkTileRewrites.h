#pragma once
// The tiles one removal call rewrites (material removal, grouped curved moves, turning and wire
// sweeps): each work item reads its tile's rays, cuts them, and writes them back only when one
// changed; the lengths before and after give the removed volume, and the changed tiles are
// recorded for change tracking once the parallel work is over (also after a failure).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/hbkDexelTile.h"
#include "engine/hbkTriDexelStock.h"

namespace calvex {

// The rays of a tile, one vector each, read through the buffer in.
inline void ReadTileRays(const hbkDexelTile& tile, std::vector<hbkDexelSegment>& in,
                         std::vector<std::vector<hbkDexelSegment>>& rays) {
    uint32_t counts[kTileRays];
    in.clear();
    tile.Read(in, counts);
    std::size_t offset = 0;
    for (int rn = 0; rn < kTileRays; ++rn) {
        rays[rn].assign(in.begin() + offset, in.begin() + offset + counts[rn]);
        offset += counts[rn];
    }
}

// One entry per work item; each item is written by one thread only.
class hbkTileRewrites {
public:
    explicit hbkTileRewrites(std::size_t count)
        : m_lengthBefore(count), m_lengthAfter(count), m_changedRays(count, 0), m_changes(count) {}

    // Before the item's tile is cut.
    void Begin(std::size_t w, const hbkDexelTile& tile) { m_lengthBefore[w] = m_lengthAfter[w] = tile.TotalLength(); }

    // Writes the rays back into the tile (through the buffer out) when any of them changed.
    void Finish(std::size_t w, hbkDexelTile& tile, const std::vector<std::vector<hbkDexelSegment>>& rays,
                const bool* rayChanged, const hbkTileChange& change, std::vector<hbkDexelSegment>& out) {
        uint64_t changed = 0;
        uint32_t outCounts[kTileRays];
        out.clear();
        for (int rn = 0; rn < kTileRays; ++rn) {
            changed += rayChanged[rn] ? 1 : 0;
            outCounts[rn] = static_cast<uint32_t>(rays[rn].size());
            out.insert(out.end(), rays[rn].begin(), rays[rn].end());
        }
        if (changed > 0) {
            m_changes[w] = change;
            tile.Write(out.data(), outCounts);
            m_lengthAfter[w] = tile.TotalLength();
            m_changedRays[w] = changed;
        }
    }

    // Calls record(const hbkTileChange&) for every tile rewritten.
    template <class Record>
    void ForChangedTiles(Record record) const {
        for (std::size_t w = 0; w < m_changes.size(); ++w) {
            if (m_changedRays[w] > 0) {
                record(m_changes[w]);
            }
        }
    }

    double RemovedLength(std::size_t w) const { return m_lengthBefore[w] - m_lengthAfter[w]; }
    uint64_t ChangedRays(std::size_t w) const { return m_changedRays[w]; }

private:
    std::vector<double> m_lengthBefore, m_lengthAfter;
    std::vector<uint64_t> m_changedRays;
    std::vector<hbkTileChange> m_changes;
};

} // namespace calvex
