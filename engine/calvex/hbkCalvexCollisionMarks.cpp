/*
 * Keeps collision marks in two forms: depth intervals per ray, which answer whether a position is
 * coloured, and boxes per batch, which answer whether a region needs drawing again. Add feeds both
 * and advances the version. A drawing calls Seal, keeps the version it returns and later hands it
 * to TouchedSince. SetStock comes first, since origin and pitch turn rays into millimetres and
 * back, and changing them drops the marks.
 */
#include "engine/calvex/hbkCalvexCollisionMarks.h"

#include <algorithm>
#include <cmath>

namespace calvex {

uint64_t hbkCalvexCollisionMarks::RayKey(int64_t i, int64_t j) {
    // Narrowing to 32 bits first keeps a negative index in its own half. Marked asks for ray -1
    // beside ray 0; sign-extended, that i would overwrite the bits of j.
    return static_cast<uint64_t>(static_cast<uint32_t>(i)) | static_cast<uint64_t>(static_cast<uint32_t>(j)) << 32;
}

void hbkCalvexCollisionMarks::SetStock(uint64_t serial, const hbkVec3& origin, double pitch) {
    // Compared exactly, so repeating the call for the same stock keeps its marks.
    if (serial == m_serial && origin.x == m_origin.x && origin.y == m_origin.y && origin.z == m_origin.z &&
        pitch == m_pitch)
        return;
    Clear();
    m_serial = serial;
    m_origin = origin;
    m_pitch = pitch;
}

void hbkCalvexCollisionMarks::Add(int i, int j, double lo, double hi, Kind kind) {
    // A colliding part is stored as 3, any other part as 2. Only equal kinds are joined, so a
    // colliding mark never spreads over depths that another part touched.
    const uint8_t kinds = static_cast<uint8_t>(kind | kAnyPart);
    std::vector<Interval>& ray = m_rays[RayKey(i, j)];
    auto a = static_cast<float>(lo), b = static_cast<float>(hi);
    // an interval of the same kinds that overlaps or touches this one takes it in
    for (Interval& held : ray)
        if (held.kinds == kinds && held.lo <= b && a <= held.hi) {
            // An interval already covered leaves the version alone, so repeated contact causes no
            // redrawing.
            if (held.lo <= a && b <= held.hi)
                return;  // nothing new
            // A held 2..5 and a new 4..7 become 2..7. Only the first match grows, so intervals of
            // a ray may overlap afterwards; Marked tolerates that because one hit is enough.
            held.lo = std::min(held.lo, a);
            held.hi = std::max(held.hi, b);
            AddToBatch(i, j, a, b);
            ++m_version;
            return;
        }
    ray.push_back({a, b, kinds});
    AddToBatch(i, j, a, b);
    // The empty range is 0..-1. Without this start, the minimum and maximum below would stretch
    // the range to ray 0.
    if (m_i0 > m_i1) {
        m_i0 = m_i1 = i;
        m_j0 = m_j1 = j;
    }
    m_i0 = std::min<int64_t>(m_i0, i), m_i1 = std::max<int64_t>(m_i1, i);
    m_j0 = std::min<int64_t>(m_j0, j), m_j1 = std::max<int64_t>(m_j1, j);
    ++m_version;
}

void hbkCalvexCollisionMarks::AddToBatch(int i, int j, float lo, float hi) {
    const float box[2][3] = {
        {static_cast<float>(m_origin.x + i * m_pitch), static_cast<float>(m_origin.y + j * m_pitch),
         static_cast<float>(m_origin.z + lo)},
        {static_cast<float>(m_origin.x + (i + 1) * m_pitch), static_cast<float>(m_origin.y + (j + 1) * m_pitch),
         static_cast<float>(m_origin.z + hi)}};
    if (!m_open) {
        // Version 0 marks a batch still open; Seal puts in the real version.
        m_batches.push_back({0, {box[0][0], box[0][1], box[0][2]}, {box[1][0], box[1][1], box[1][2]}});
        m_open = true;
        return;
    }
    Batch& batch = m_batches.back();
    for (int c = 0; c < 3; ++c) {
        batch.lo[c] = std::min(batch.lo[c], box[0][c]);
        batch.hi[c] = std::max(batch.hi[c], box[1][c]);
    }
}

uint64_t hbkCalvexCollisionMarks::Seal() {
    if (m_open)
        m_batches.back().version = m_version;
    m_open = false;
    return m_version;
}

bool hbkCalvexCollisionMarks::TouchedSince(uint64_t since, const float* lo, const float* hi, bool projected) const {
    // The batches from before a Clear are gone, so what an older drawing showed cannot be compared
    // and everything counts as touched.
    if (since < m_clearedAt)
        return true;
    // a vertex takes the colour of marks up to a ray and a pitch away
    const auto reach = static_cast<float>(2 * m_pitch);
    // Newest first: sealed versions rise along the list, so the first one already drawn ends the
    // search.
    for (auto batch = m_batches.rbegin(); batch != m_batches.rend(); ++batch) {
        if (batch->version != 0 && batch->version <= since)
            break;  // this and the older batches were drawn already
        bool meets = true;
        for (int c = 0; c < (projected ? 2 : 3); ++c)
            meets = meets && batch->lo[c] - reach <= hi[c] && lo[c] <= batch->hi[c] + reach;
        if (meets)
            return true;
    }
    return false;
}

void hbkCalvexCollisionMarks::Clear() {
    // Clearing marks that were already empty changes no colour and so keeps the version.
    if (!m_rays.empty())
        ++m_version;
    m_clearedAt = m_version;
    m_batches.clear();
    m_open = false;
    m_rays.clear();
    m_i0 = 0, m_i1 = -1, m_j0 = 0, m_j1 = -1;
}

bool hbkCalvexCollisionMarks::Marked(const float* position, Kind kind, bool projected) const {
    // the ray whose column holds the position, and the eight around it
    const auto i = static_cast<int64_t>(std::floor((position[0] - m_origin.x) / m_pitch));
    const auto j = static_cast<int64_t>(std::floor((position[1] - m_origin.y) / m_pitch));
    // Rejects distant positions without a map lookup; the margin of one matches the neighbour rays
    // searched below.
    if (i < m_i0 - 1 || i > m_i1 + 1 || j < m_j0 - 1 || j > m_j1 + 1)
        return false;
    const double depth = position[2] - m_origin.z;
    for (int64_t dj = -1; dj <= 1; ++dj)
        for (int64_t di = -1; di <= 1; ++di) {
            const auto found = m_rays.find(RayKey(i + di, j + dj));
            if (found == m_rays.end())
                continue;
            // With a pitch of 0.5, an interval 2..3 marks depths 1.5 to 3.5; projected, the depth
            // is not looked at.
            for (const Interval& interval : found->second)
                if ((interval.kinds & kind) != 0 &&
                    (projected || (interval.lo - m_pitch <= depth && depth <= interval.hi + m_pitch)))
                    return true;
        }
    return false;
}

} // namespace calvex
