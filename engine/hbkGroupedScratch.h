#pragma once
// What a grouped removal's tile walk (hbkGroupedRemoval.cpp) holds per ray and per thread: a
// piece's reach depths, a ray's hits and their merge (Hit, HitList, MergeHits), a column's shared
// cut (ColumnCut), and the thread's work memory with the current run's records (Scratch).
//
// Internal to hbkGroupedRemoval.cpp, its only includer: the definitions keep the internal
// linkage they had there, so that the compiler inlines and lays out the ray walk as before.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "engine/hbkDexelTile.h"
#include "engine/hbkGroupedMoves.h"
#include "engine/hbkRayMaterial.h"
#include "engine/hbkSweptInner.h"
#include "engine/hbkSweptSlabs.h"
#include "engine/hbkSweptSolidSpan.h"

namespace calvex {

namespace {

// A piece's range's depths as floats for the reach tests: a cutting piece's narrowed by the
// minimum length, a bound's widened piece's rounded outwards.
struct Reach {
    float lo, hi;
};

// One piece's interval on a ray; slot names the (move, piece) of each end within the run.
struct Hit {
    double lo, hi;
    uint32_t slotLo, slotHi;
    hbkSweepEnd endLo, endHi;
};

// A ray's hits. Its append is inlined where the ray loop finds a hit: a vector's append carries
// its growth, too large for the compiler to inline into that function beside the rest, and a
// call per hit costs some 30 instructions; here the growth is a call of its own.
class HitList {
public:
    HitList() = default;
    HitList(const HitList&) = delete; // its pointer is into its own storage
    HitList& operator=(const HitList&) = delete;

    void clear() { m_size = 0; }
    std::size_t size() const { return m_size; }
    Hit& operator[](std::size_t k) { return m_begin[k]; }
    const Hit* begin() const { return m_begin; }
    const Hit* end() const { return m_begin + m_size; }
    [[gnu::always_inline]] void push_back(const Hit& hit) {
        if (m_size == m_room) [[unlikely]] {
            Grow();
        }
        m_begin[m_size++] = hit;
    }
    // Keeps the first n hits (n no more than size()).
    void shrink(std::size_t n) { m_size = n; }

private:
    [[gnu::noinline]] void Grow() {
        m_storage.resize(2 * m_room + 16);
        m_begin = m_storage.data();
        m_room = m_storage.size();
    }

    std::vector<Hit> m_storage; // the room; its first m_size are the hits
    Hit* m_begin = nullptr;
    std::size_t m_size = 0, m_room = 0;
};

void MergeHits(HitList& hits) {
    if (hits.size() < 2) {
        return;
    }
    // few hits (a handful per move): insertion sort, shifting the larger ones up
    for (std::size_t r = 1; r < hits.size(); ++r) {
        if (!(hits[r].lo < hits[r - 1].lo)) {
            continue;
        }
        const Hit h = hits[r];
        std::size_t k = r;
        do {
            hits[k] = hits[k - 1];
            --k;
        } while (k > 0 && h.lo < hits[k - 1].lo);
        hits[k] = h;
    }
    std::size_t w = 0;
    for (std::size_t r = 1; r < hits.size(); ++r) {
        if (hits[r].lo <= hits[w].hi) {
            if (hits[r].hi > hits[w].hi) {
                hits[w].hi = hits[r].hi;
                hits[w].slotHi = hits[r].slotHi;
                hits[w].endHi = hits[r].endHi;
            }
        } else {
            hits[++w] = hits[r];
        }
    }
    hits.shrink(w + 1);
}

constexpr uint32_t kNoCode = 0xFFFFFFFFu;

// A cylinder piece's cut shared by a column of rays.
struct ColumnCut {
    enum State : uint8_t { found, missed };
    State state = missed;
    uint64_t row = 0;    // the row (Scratch::row) the state was found on: unknown on any other
    bool shared = false; // the hit is the column's (its normal codes are shared)
    bool span = false;   // the hit is a turning span's, its normals (tool frame) below
    hbkSweepHit hit;
    uint32_t codeLo = kNoCode, codeHi = kNoCode;
    hbkVec3 normalLo, normalHi;
};

// Each thread's work memory outlives the call, so that removing one curved move at a time does
// not allocate it again for every move.
struct Scratch {
    std::vector<hbkDexelSegment> in, out;
    std::vector<std::vector<hbkDexelSegment>> rays{kTileRays};
    RayMaterial material[kTileRays];
    HitList hits;
    std::vector<uint32_t> moves;
    std::vector<ColumnCut> column;
    uint64_t row = 0; // rows walked by the thread, so that a row's column cuts need no reset
    // A piece of a run's move as the ray walk tests it: its rays in the grid and its reach
    // depths, side by side in the run's order (the prepared lists keep them a grid apart).
    struct RunPiece {
        int i0, i1, j0, j1;
        Reach reach;
        bool Contains(int i, int j) const { return i >= i0 && i <= i1 && j >= j0 && j <= j1; }
    };
    std::vector<RunPiece> runPieces;
    // move r of the current run: what the ray walk reads of it on every ray, copied beside its
    // set-ups, so that a ray reads one small record per move instead of several scattered ones:
    // its ranges and kind once per run, the rest (from pm on) when a ray first visits it
    struct RunMove {
        int i0, i1, j0, j1; // the rays of its grid's range
        uint32_t firstPiece, endPiece;
        bool bound, asPiece, turning;
        bool columns;        // a cylinder piece cuts a column's rays alike (the run's column walk)
        // a bound: the last move it holds (run[r] + boundSpan) and, once a ray first skips them,
        // the last r of the moves it bounds in the run (kNoCode until then)
        std::size_t last;
        uint32_t boundEnd;
        RunPiece* pieces; // its pieces' entries in runPieces
        const PreparedMove* pm;
        const GridSetup* gs;
        const hbkPieceSlabs* slabs; // its first piece's slabs (the next piece's next)
        // its ray in the tool frame: direction and translation set once per run, the point per
        // ray (as rayOf makes it)
        hbkSweepRay sweep;
        // a bound whose grid asks the bound test's inner stretch: its divisors, per run
        hbkInnerDivisors inner;
        // a bound of one widened piece whose bounded slabs the bound test tries before the sweep
        bool boundSlabs;

        bool Contains(int i, int j) const { return i >= i0 && i <= i1 && j >= j0 && j <= j1; }
    };
    std::vector<RunMove> runMoves;
};

// Not inlined: the inner loops then keep the reference instead of asking for the thread's
// storage again.
[[gnu::noinline]] Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

} // namespace

} // namespace calvex
