#pragma once
// calvex::hbkCalvexCollisionMarks: where on the stock collisions happened, for the collision
// colouring of the drawn stock (hbMotraxCalvex::SetCollisionColoring, draw mode 9).
//
// A collision leaves the material its grown tool parts overlapped, as depth intervals on rays
// of the stock's z grid. The marks keep those intervals per ray (joined where they touch), in
// two kinds: what a reported (colliding) part touched, and what any part of the tool touched in
// a colliding move. A position is marked when a marked interval of its ray or of the eight rays
// around it comes within a pitch of its depth (the stock's surface lies up to a cell from the
// overlap it bounds); projected, when one of those rays holds a mark at any depth: the
// collision seen along the z axis on every face above or below it.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/hbkVec3.h"

namespace calvex {

class hbkCalvexCollisionMarks {
public:
    enum Kind : uint8_t { kCollidingPart = 1, kAnyPart = 2 };

    // The stock the marks belong to: its z grid's origin, its pitch and its serial. Another
    // stock drops the marks.
    void SetStock(uint64_t serial, const hbkVec3& origin, double pitch);
    uint64_t Serial() const { return m_serial; }
    // Marks the overlap lo .. hi (depths from the origin) on z ray (i, j) as kind (which also
    // counts as kAnyPart).
    void Add(int i, int j, double lo, double hi, Kind kind);
    void Clear();
    bool Empty() const { return m_rays.empty(); }
    // Advances with every change of the marks.
    uint64_t Version() const { return m_version; }
    // Whether the position (mm) is marked with kind, in its cell or, projected, in its column.
    bool Marked(const float* position, Kind kind, bool projected) const;
    // Closes the marks added since the last call into one batch and returns Version(): a
    // drawing reads the marks as of this version.
    uint64_t Seal();
    // Whether marks added after version since (sealed or not) may colour a position in the box
    // lo .. hi (mm), at any depth when projected.
    bool TouchedSince(uint64_t since, const float* lo, const float* hi, bool projected) const;

private:
    struct Interval {
        float lo, hi;
        uint8_t kinds;
    };
    static uint64_t RayKey(int64_t i, int64_t j);
    void AddToBatch(int i, int j, float lo, float hi);

    uint64_t m_serial = 0;
    hbkVec3 m_origin{};
    double m_pitch = 1.0;
    uint64_t m_version = 0;
    std::unordered_map<uint64_t, std::vector<Interval>> m_rays;
    // The boxes (mm) of the marks added in each batch, with the version that closed it.
    struct Batch {
        uint64_t version;
        float lo[3], hi[3];
    };
    std::vector<Batch> m_batches;
    bool m_open = false;            // the last batch takes further marks
    uint64_t m_clearedAt = 0;       // the version of the last Clear
    int64_t m_i0 = 0, m_i1 = -1, m_j0 = 0, m_j1 = -1;  // the rays marked lie within
};

} // namespace calvex
