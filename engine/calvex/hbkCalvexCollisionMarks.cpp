#include "engine/calvex/hbkCalvexCollisionMarks.h"

#include <algorithm>
#include <cmath>

namespace calvex {

uint64_t hbkCalvexCollisionMarks::RayKey(int64_t i, int64_t j) {
    return static_cast<uint64_t>(static_cast<uint32_t>(i)) | static_cast<uint64_t>(static_cast<uint32_t>(j)) << 32;
}

void hbkCalvexCollisionMarks::SetStock(uint64_t serial, const hbkVec3& origin, double pitch) {
    if (serial == m_serial && origin.x == m_origin.x && origin.y == m_origin.y && origin.z == m_origin.z &&
        pitch == m_pitch)
        return;
    Clear();
    m_serial = serial;
    m_origin = origin;
    m_pitch = pitch;
}

void hbkCalvexCollisionMarks::Add(int i, int j, double lo, double hi, Kind kind) {
    const uint8_t kinds = static_cast<uint8_t>(kind | kAnyPart);
    std::vector<Interval>& ray = m_rays[RayKey(i, j)];
    auto a = static_cast<float>(lo), b = static_cast<float>(hi);
    // an interval of the same kinds that overlaps or touches this one takes it in
    for (Interval& held : ray)
        if (held.kinds == kinds && held.lo <= b && a <= held.hi) {
            if (held.lo <= a && b <= held.hi)
                return;  // nothing new
            held.lo = std::min(held.lo, a);
            held.hi = std::max(held.hi, b);
            ++m_version;
            return;
        }
    ray.push_back({a, b, kinds});
    if (m_i0 > m_i1) {
        m_i0 = m_i1 = i;
        m_j0 = m_j1 = j;
    }
    m_i0 = std::min<int64_t>(m_i0, i), m_i1 = std::max<int64_t>(m_i1, i);
    m_j0 = std::min<int64_t>(m_j0, j), m_j1 = std::max<int64_t>(m_j1, j);
    ++m_version;
}

void hbkCalvexCollisionMarks::Clear() {
    if (!m_rays.empty())
        ++m_version;
    m_rays.clear();
    m_i0 = 0, m_i1 = -1, m_j0 = 0, m_j1 = -1;
}

bool hbkCalvexCollisionMarks::Marked(const float* position, Kind kind, bool projected) const {
    // the ray whose column holds the position, and the eight around it
    const auto i = static_cast<int64_t>(std::floor((position[0] - m_origin.x) / m_pitch));
    const auto j = static_cast<int64_t>(std::floor((position[1] - m_origin.y) / m_pitch));
    if (i < m_i0 - 1 || i > m_i1 + 1 || j < m_j0 - 1 || j > m_j1 + 1)
        return false;
    const double depth = position[2] - m_origin.z;
    for (int64_t dj = -1; dj <= 1; ++dj)
        for (int64_t di = -1; di <= 1; ++di) {
            const auto found = m_rays.find(RayKey(i + di, j + dj));
            if (found == m_rays.end())
                continue;
            for (const Interval& interval : found->second)
                if ((interval.kinds & kind) != 0 &&
                    (projected || (interval.lo - m_pitch <= depth && depth <= interval.hi + m_pitch)))
                    return true;
        }
    return false;
}

} // namespace calvex
