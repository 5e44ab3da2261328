#pragma once
// The tiles one removal call rewrites (material removal, grouped curved moves, turning and wire
// sweeps): each work item reads its tile's rays, cuts them, and writes them back only when one
// changed; the lengths before and after give the removed volume, and the changed tiles are
// recorded for change tracking once the parallel work is over (also after a failure), with the
// depths of each changed ray where the removal kept them (hbkRayDepths).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/hbkDexelTile.h"
#include "engine/hbkTriDexelStock.h"

namespace calvex {

// The rays of a tile, one vector each, read through the buffer in (which keeps them, counts[rn]
// segments for ray rn).
inline void ReadTileRays(const hbkDexelTile& tile, std::vector<hbkDexelSegment>& in,
                         std::vector<std::vector<hbkDexelSegment>>& rays, uint32_t (&counts)[kTileRays]) {
    in.clear();
    tile.Read(in, counts);
    std::size_t offset = 0;
    for (int rn = 0; rn < kTileRays; ++rn) {
        rays[rn].assign(in.begin() + offset, in.begin() + offset + counts[rn]);
        offset += counts[rn];
    }
}

inline void ReadTileRays(const hbkDexelTile& tile, std::vector<hbkDexelSegment>& in,
                         std::vector<std::vector<hbkDexelSegment>>& rays) {
    uint32_t counts[kTileRays];
    ReadTileRays(tile, in, rays, counts);
}

// Per ray of a tile the depths its cuts changed, as floats rounded outward (so that they hold the
// float depths the cuts leave). A ray's entry holds only once the ray is marked changed.
struct hbkRayDepths {
    float lo[kTileRays], hi[kTileRays];

    // Ray rn's cut changed depths d0 .. d1; first: it is the ray's first change.
    void Join(int rn, bool first, double d0, double d1) {
        float f0 = static_cast<float>(d0), f1 = static_cast<float>(d1);
        if (static_cast<double>(f0) > d0) {
            f0 = std::nextafter(f0, -std::numeric_limits<float>::infinity());
        }
        if (static_cast<double>(f1) < d1) {
            f1 = std::nextafter(f1, std::numeric_limits<float>::infinity());
        }
        lo[rn] = first ? f0 : std::min(lo[rn], f0);
        hi[rn] = first ? f1 : std::max(hi[rn], f1);
    }
};

// One entry per work item; each item is written by one thread only. The entries a tile names
// (hbkChangedRays) are appended to the list of the thread that finished it, so that a call's
// tiles allocate nothing of their own and the journal can be sized once for all of them.
class hbkTileRewrites {
public:
    // threads: the most threads that finish items (their numbers 0 .. threads - 1).
    explicit hbkTileRewrites(std::size_t count, int threads = 1)
        : m_lengthBefore(count), m_lengthAfter(count), m_changedRays(count, 0), m_changes(count), m_rays(count),
          m_named(count), m_threadNamed(static_cast<std::size_t>(threads)) {}

    // Before the item's tile is cut.
    void Begin(std::size_t w, const hbkDexelTile& tile) { m_lengthBefore[w] = m_lengthAfter[w] = tile.TotalLength(); }

    // Writes the rays back into the tile (through the buffer out) when any of them changed;
    // with depths, each changed ray is recorded with its own; with named, the entries it holds
    // are recorded (hbkChangedRays), kept in the list of thread.
    void Finish(std::size_t w, hbkDexelTile& tile, const std::vector<std::vector<hbkDexelSegment>>& rays,
                const bool* rayChanged, const hbkTileChange& change, std::vector<hbkDexelSegment>& out,
                const hbkRayDepths* depths = nullptr, const std::vector<hbkRayChange>* named = nullptr,
                int thread = 0) {
        uint64_t changed = 0;
        uint32_t outCounts[kTileRays];
        out.clear();
        for (int rn = 0; rn < kTileRays; ++rn) {
            changed += rayChanged[rn] ? 1 : 0;
            outCounts[rn] = static_cast<uint32_t>(rays[rn].size());
            out.insert(out.end(), rays[rn].begin(), rays[rn].end());
        }
        if (changed > 0) {
            if (depths) { // before the tile is written: a failure leaves it unchanged
                std::vector<hbkRayChange>& list = m_rays[w];
                list.reserve(changed);
                for (int rn = 0; rn < kTileRays; ++rn) {
                    if (rayChanged[rn]) {
                        list.push_back({static_cast<uint16_t>(rn), 1, 1, depths->lo[rn], depths->hi[rn]});
                    }
                }
            } else if (named) {
                KeepNamed(w, thread, *named);
            }
            m_changes[w] = change;
            tile.Write(out.data(), outCounts);
            m_lengthAfter[w] = tile.TotalLength();
            m_changedRays[w] = changed;
        }
    }

    // Calls record(const hbkTileChange&, const hbkRayChange* rays, count) for every tile
    // rewritten; count 0 when its rays' depths were not kept.
    template <class Record>
    void ForChangedTiles(Record record) const {
        for (std::size_t w = 0; w < m_changes.size(); ++w) {
            if (m_changedRays[w] > 0) {
                const Named& n = m_named[w];
                if (n.count > 0) {
                    record(m_changes[w], m_threadNamed[n.thread].data() + n.first, n.count);
                } else {
                    record(m_changes[w], m_rays[w].data(), m_rays[w].size());
                }
            }
        }
    }
    // The tiles rewritten and the ray entries they hold: what ForChangedTiles hands on.
    std::size_t ChangedTiles() const {
        std::size_t tiles = 0;
        for (const uint64_t rays : m_changedRays) {
            tiles += rays > 0 ? 1 : 0;
        }
        return tiles;
    }
    std::size_t RayEntries() const {
        std::size_t entries = 0;
        for (std::size_t w = 0; w < m_changes.size(); ++w) {
            entries += m_changedRays[w] > 0 ? std::max(m_rays[w].size(), m_named[w].count) : 0;
        }
        return entries;
    }

    double RemovedLength(std::size_t w) const { return m_lengthBefore[w] - m_lengthAfter[w]; }
    uint64_t ChangedRays(std::size_t w) const { return m_changedRays[w]; }

private:
    // Out of line: inlined, its growth path made the tile loops that call Finish slower.
    [[gnu::noinline]] void KeepNamed(std::size_t w, int thread, const std::vector<hbkRayChange>& named) {
        std::vector<hbkRayChange>& list = m_threadNamed[static_cast<std::size_t>(thread)];
        m_named[w] = {static_cast<uint32_t>(thread), list.size(), named.size()};
        list.insert(list.end(), named.begin(), named.end());
    }

    std::vector<double> m_lengthBefore, m_lengthAfter;
    std::vector<uint64_t> m_changedRays;
    std::vector<hbkTileChange> m_changes;
    std::vector<std::vector<hbkRayChange>> m_rays; // per item its changed rays, when kept with depths
    // per item its named entries: m_threadNamed[thread][first .. first + count)
    struct Named {
        uint32_t thread = 0;
        std::size_t first = 0, count = 0;
    };
    std::vector<Named> m_named;
    std::vector<std::vector<hbkRayChange>> m_threadNamed;
};

} // namespace calvex
