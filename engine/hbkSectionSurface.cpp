#include "engine/hbkSectionSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/hbkWorkerPool.h"

namespace calvex {

namespace {

// Far beyond any point of a lattice: stands for the open side of a block at the lattice's end.
constexpr double kFar = 1e9;

} // namespace

hbkSectionSurface::hbkSectionSurface(int axis, const hbkBlockLattice& lattice, double tolerance, int threads)
    : m_axis(axis), m_lattice(lattice), m_tolerance(tolerance), m_threads(std::max(1, threads)) {
    CheckRevolvedSection({}, axis, lattice, tolerance);
    for (int k = 0; k < 3; ++k) {
        m_blocks[k] = lattice.BlocksAlong(k);
    }
    m_groupCount = m_blocks[0] * m_blocks[1] * m_blocks[2];
    m_across[0] = (axis + 2) % 3; // e1
    m_across[1] = (axis + 1) % 3; // e2 = axis x e1, up to its sign
    m_bandsAlong.resize(static_cast<std::size_t>(m_blocks[axis]));
    MakeColumns();
}

hbkSectionSurface::~hbkSectionSurface() = default;

int32_t hbkSectionSurface::BlockId(int along, int column) const {
    int b[3];
    b[m_axis] = along;
    b[m_across[0]] = column % m_blocks[m_across[0]];
    b[m_across[1]] = column / m_blocks[m_across[0]];
    return b[0] + m_blocks[0] * (b[1] + m_blocks[1] * b[2]);
}

void hbkSectionSurface::MakeColumns() {
    // a block's extent along world axis w, widened a little (the lattice's cell of a point is
    // decided by rounding; a band reaching a block it misses by that only costs a visit)
    const auto extent = [&](int w, int b, double& lo, double& hi) {
        const int c0 = b * m_lattice.blockCells;
        const int c1 = std::min((b + 1) * m_lattice.blockCells, m_lattice.cells[w]) - 1;
        const double slack = 1e-6 * m_lattice.pitch + 1e-12 * std::abs(m_lattice.origin[w]);
        lo = b == 0 ? -kFar : m_lattice.origin[w] + (c0 - 0.5) * m_lattice.pitch - slack;
        hi = b == m_blocks[w] - 1 ? kFar : m_lattice.origin[w] + (c1 + 0.5) * m_lattice.pitch + slack;
    };
    const hbkRevolutionFrame frame(m_axis, kLeastSegments);
    const int nu = m_blocks[m_across[0]], nv = m_blocks[m_across[1]];
    m_columns.assign(static_cast<std::size_t>(nu) * static_cast<std::size_t>(nv), Column{});
    for (int bv = 0; bv < nv; ++bv) {
        for (int bu = 0; bu < nu; ++bu) {
            double lo[2], hi[2];
            extent(m_across[0], bu, lo[0], hi[0]);
            extent(m_across[1], bv, lo[1], hi[1]);
            Column& c = m_columns[static_cast<std::size_t>(bu + nu * bv)];
            const double du = std::max({lo[0], 0.0, -hi[0]}), dv = std::max({lo[1], 0.0, -hi[1]});
            c.near = std::hypot(du, dv);
            c.far = std::hypot(std::max(std::abs(lo[0]), std::abs(hi[0])), std::max(std::abs(lo[1]), std::abs(hi[1])));
            c.aroundAxis = c.near == 0;
            if (c.aroundAxis) {
                continue;
            }
            // the angles (about the axis, from e1 towards e2) of its corners about its centre's
            const auto angleOf = [&](double u, double v) {
                hbkVec3 p;
                p[m_across[0]] = u;
                p[m_across[1]] = v;
                return std::atan2(Dot(p, frame.e2), Dot(p, frame.e1));
            };
            c.angle = angleOf((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2);
            c.from = std::numeric_limits<double>::infinity();
            c.to = -c.from;
            for (double u : {lo[0], hi[0]}) {
                for (double v : {lo[1], hi[1]}) {
                    const double offset = std::remainder(angleOf(u, v) - c.angle, 2 * std::numbers::pi);
                    c.from = std::min(c.from, offset);
                    c.to = std::max(c.to, offset);
                }
            }
        }
    }
}

hbkSectionSurface::BandReach hbkSectionSurface::ReachOf(const hbkRevolvedBand& band,
                                                       const hbkRevolutionFrame& frame) const {
    // the centroid at ring 0 stands for every ring: along the axis it is the same bits at every
    // ring, and its distance from the axis the same up to rounding (within the slack)
    const double slack = 1e-6 * m_lattice.pitch;
    const int bc = m_lattice.blockCells;
    BandReach reach;
    int kind = 0;
    ForBandTriangles(band, 0, [&](bool, int k0, int e0, int k1, int e1, int k2, int e2) {
        const hbkVec3 c = BandCentroid(band, frame, k0, e0, k1, e1, k2, e2);
        Reach& r = reach.kinds[kind++];
        r.from = m_lattice.CellAlong(m_axis, c[m_axis] - slack) / bc;
        r.to = m_lattice.CellAlong(m_axis, c[m_axis] + slack) / bc;
        r.radius = std::hypot(Dot(c, frame.e1), Dot(c, frame.e2));
        r.angle = std::atan2(Dot(c, frame.e2), Dot(c, frame.e1));
    });
    return reach;
}

bool hbkSectionSurface::Meets(const Column& c, double radius) const {
    const double slack = 1e-6 * m_lattice.pitch + 1e-12 * radius;
    return c.near <= radius + slack && c.far >= radius - slack;
}

void hbkSectionSurface::BlocksOfBand(const hbkRevolvedBand& band, const hbkRevolutionFrame& frame,
                                     std::vector<int32_t>& blocks) const {
    const double slack = 1e-6 * m_lattice.pitch;
    const int bc = m_lattice.blockCells;
    const int nu = m_blocks[m_across[0]];
    const int u = m_across[0], v = m_across[1];
    const double block = bc * m_lattice.pitch;
    const BandReach reach = ReachOf(band, frame);
    for (const Reach& r : reach.kinds) {
        if (r.to < r.from) {
            continue;
        }
        // per row of columns, those about the two stretches where the circle of the centroids
        // crosses the row (a block wider each way); which of them it meets decides Meets
        const double rHi = r.radius + slack + 1e-12 * r.radius, rLo = std::max(0.0, r.radius - slack - 1e-12 * r.radius);
        const int v0 = m_lattice.CellAlong(v, -rHi - block) / bc, v1 = m_lattice.CellAlong(v, rHi + block) / bc;
        for (int bv = v0; bv <= v1; ++bv) {
            const double lo = m_lattice.origin[v] + (bv * bc - 0.5) * m_lattice.pitch;
            const double hi = m_lattice.origin[v] + ((bv + 1) * bc - 0.5) * m_lattice.pitch;
            const double vNear = std::max({lo, 0.0, -hi}), vFar = std::max(std::abs(lo), std::abs(hi));
            const double outer = std::sqrt(std::max(0.0, rHi * rHi - vNear * vNear));
            const double inner = std::sqrt(std::max(0.0, rLo * rLo - vFar * vFar));
            int last = -1; // the last column taken in this row (the stretches may meet)
            for (const double side : {-1.0, 1.0}) {
                const double from = side * inner, to = side * outer;
                const int u0 = m_lattice.CellAlong(u, std::min(from, to) - block) / bc;
                const int u1 = m_lattice.CellAlong(u, std::max(from, to) + block) / bc;
                for (int bu = std::max(u0, last + 1); bu <= u1; ++bu) {
                    last = bu;
                    if (!Meets(m_columns[static_cast<std::size_t>(bu + nu * bv)], r.radius)) {
                        continue;
                    }
                    for (int a = r.from; a <= r.to; ++a) {
                        blocks.push_back(BlockId(a, bu + nu * bv));
                    }
                }
            }
        }
    }
}

void hbkSectionSurface::MakeBlock(int32_t id, const hbkRevolutionFrame& frame, hbkSurfaceGroup& out) const {
    out.positions.clear();
    out.normals.clear();
    out.cells.clear();
    out.indices.clear();
    int b[3];
    b[0] = id % m_blocks[0];
    b[1] = id / m_blocks[0] % m_blocks[1];
    b[2] = id / m_blocks[0] / m_blocks[1];
    const int column = b[m_across[0]] + m_blocks[m_across[0]] * b[m_across[1]];
    const Column& c = m_columns[static_cast<std::size_t>(column)];
    const int n = frame.segments;
    const double sector = 2 * std::numbers::pi / n;
    hbkBandGroupBuilder builder(out, frame, m_lattice);
    const int along = b[m_axis], bc = m_lattice.blockCells;
    const int u = m_across[0], v = m_across[1];
    std::vector<std::pair<int, int>> rings; // (ring, the kinds to try at it), ascending
    for (const uint32_t number : m_bandsAlong[static_cast<std::size_t>(along)]) {
        const hbkRevolvedBand& band = m_bands[number];
        // the kinds of triangle that may lie here, and whether one lies in this slice at every
        // ring (its centroid's cell along the axis is the same bits at every ring)
        bool take[2], inSlice[2];
        rings.clear();
        for (int t = 0; t < 2; ++t) {
            const Reach& r = m_reach[number].kinds[t];
            take[t] = r.from <= along && along <= r.to && Meets(c, r.radius);
            inSlice[t] = r.from == r.to;
            if (!take[t]) {
                continue;
            }
            // the rings whose centroid of this kind (at the ring's angle plus the kind's own)
            // lies within the block's angles about the axis, a hundredth of a ring wider each way
            double first = 0, last = n - 1;
            if (!c.aroundAxis) {
                first = std::ceil((c.angle + c.from - r.angle) / sector - 0.01);
                last = std::floor((c.angle + c.to - r.angle) / sector + 0.01);
                if (last - first + 1 >= n) {
                    first = 0;
                    last = n - 1;
                }
            }
            for (double k = first; k <= last; ++k) {
                rings.emplace_back(static_cast<int>(k - n * std::floor(k / n)), 1 << t);
            }
        }
        if (rings.empty()) {
            continue;
        }
        std::sort(rings.begin(), rings.end());
        for (std::size_t i = 0; i < rings.size();) {
            const int k = rings[i].first;
            int kinds = 0;
            for (; i < rings.size() && rings[i].first == k; ++i) {
                kinds |= rings[i].second;
            }
            int kind = 0;
            ForBandTriangles(band, k, [&](bool flip, int k0, int e0, int k1, int e1, int k2, int e2) {
                const int t = kind++;
                if (!(kinds & (1 << t))) {
                    return;
                }
                const hbkVec3 centroid = BandCentroid(band, frame, k0, e0, k1, e1, k2, e2);
                const bool here = inSlice[t] ? m_lattice.CellAlong(u, centroid[u]) / bc == b[u] &&
                                                   m_lattice.CellAlong(v, centroid[v]) / bc == b[v]
                                             : m_lattice.BlockOf(centroid) == id;
                if (here) {
                    builder.Add(band, number, flip, k0, e0, k1, e1, k2, e2);
                }
            });
        }
    }
}

void hbkSectionSurface::Update(const std::vector<hbkLoop2>& loops) {
    CheckRevolvedSection(loops, m_axis, m_lattice, m_tolerance);
    const hbkRevolutionFrame frame(m_axis, SectionSegments(loops, m_tolerance));
    std::vector<hbkRevolvedBand> bands = RevolvedBands(loops, frame);
    // the blocks to make again: those of the bands that appeared or vanished (both lists are
    // in the order RevolvedBands gives, so one walk along both finds them)
    std::vector<int32_t> dirty;
    UpdateCounts counts;
    std::vector<const hbkRevolvedBand*> changed;
    if (frame.segments != m_segments) {
        for (const auto& [id, entry] : m_groups) {
            if (!entry.group.Empty()) {
                dirty.push_back(id);
            }
        }
        for (const hbkRevolvedBand& band : bands) {
            changed.push_back(&band);
        }
        counts.bands = bands.size() + m_bands.size();
    } else {
        std::size_t i = 0, j = 0;
        while (i < m_bands.size() || j < bands.size()) {
            if (j == bands.size() || (i < m_bands.size() && BandBefore(m_bands[i], bands[j]))) {
                changed.push_back(&m_bands[i++]);
            } else if (i == m_bands.size() || BandBefore(bands[j], m_bands[i])) {
                changed.push_back(&bands[j++]);
            } else {
                ++i;
                ++j;
            }
        }
        counts.bands = changed.size();
    }
    // (a few dozen bands, as a pass changes, take less than waking the workers would)
    std::vector<std::vector<int32_t>> reached(changed.size());
    const int threads = changed.size() >= 256 ? m_threads : 1;
    ParallelFor(static_cast<int>(changed.size()), threads, [&](int i, int) {
        BlocksOfBand(*changed[static_cast<std::size_t>(i)], frame, reached[static_cast<std::size_t>(i)]);
    });
    for (const std::vector<int32_t>& blocks : reached) {
        dirty.insert(dirty.end(), blocks.begin(), blocks.end());
    }
    // each block once (the bands of a pass reach the same blocks many times over)
    if (m_marks.size() != static_cast<std::size_t>(m_groupCount)) {
        m_marks.assign(static_cast<std::size_t>(m_groupCount), 0);
    }
    std::size_t kept = 0;
    for (const int32_t id : dirty) {
        uint8_t& mark = m_marks[static_cast<std::size_t>(id)];
        if (!mark) {
            mark = 1;
            dirty[kept++] = id;
        }
    }
    dirty.resize(kept);
    for (const int32_t id : dirty) {
        m_marks[static_cast<std::size_t>(id)] = 0;
    }
    std::sort(dirty.begin(), dirty.end());
    counts.blocks = dirty.size();

    // the bands by block along the axis: those with centroids in it
    std::vector<std::vector<uint32_t>> along(m_bandsAlong.size());
    std::vector<BandReach> reach(bands.size());
    for (std::size_t k = 0; k < bands.size(); ++k) {
        reach[k] = ReachOf(bands[k], frame);
        for (const Reach& r : reach[k].kinds) {
            for (int a = r.from; a <= r.to; ++a) {
                std::vector<uint32_t>& list = along[static_cast<std::size_t>(a)];
                if (list.empty() || list.back() != k) {
                    list.push_back(static_cast<uint32_t>(k));
                }
            }
        }
    }
    std::swap(m_bands, bands);
    std::swap(m_bandsAlong, along);
    std::swap(m_reach, reach);
    const int oldSegments = m_segments;
    m_segments = frame.segments;
    // each block made in its thread's scratch (grown once, not per block) and compared there
    // with the group it replaces: only a group that changed is copied out, at its size
    std::vector<hbkSurfaceGroup> made(dirty.size());
    std::vector<uint8_t> same(dirty.size(), 0);
    std::vector<hbkSurfaceGroup> scratch(static_cast<std::size_t>(std::min(m_threads, hbkWorkerPool::HardwareThreads())));
    try {
        ParallelFor(static_cast<int>(dirty.size()), m_threads, [&](int i, int thread) {
            const std::size_t k = static_cast<std::size_t>(i);
            hbkSurfaceGroup& group = scratch[static_cast<std::size_t>(thread)];
            MakeBlock(dirty[k], frame, group);
            const auto it = m_groups.find(dirty[k]);
            if (it == m_groups.end() ? group.Empty() : it->second.group == group) {
                same[k] = 1;
            } else {
                made[k] = group;
            }
        });
    } catch (...) {
        std::swap(m_bands, bands);
        std::swap(m_bandsAlong, along);
        std::swap(m_reach, reach);
        m_segments = oldSegments;
        throw;
    }

    const uint64_t version = m_version + 1;
    for (std::size_t i = 0; i < dirty.size(); ++i) {
        if (same[i]) {
            continue;
        }
        hbkSurfaceGroup& group = made[i];
        const auto it = m_groups.find(dirty[i]);
        const hbkSurfaceGroup* before = it == m_groups.end() ? nullptr : &it->second.group;
        const bool had = before && !before->Empty();
        m_log.push_back({version, dirty[i], had});
        m_triangles -= before ? before->TriangleCount() : 0;
        m_triangles += group.TriangleCount();
        m_groups[dirty[i]].group = std::move(group);
        ++counts.changed;
    }
    if (counts.changed > 0) {
        m_version = version;
    }
    if (m_log.size() > 4 * m_groups.size() + 4096) {
        m_log.clear();
        m_logFrom = m_version;
    }
    m_lastUpdate = counts;
}

const hbkSurfaceGroup& hbkSectionSurface::Group(int32_t id) const {
    static const hbkSurfaceGroup kEmpty;
    const auto it = m_groups.find(id);
    return it == m_groups.end() ? kEmpty : it->second.group;
}

std::vector<int32_t> hbkSectionSurface::GroupsWithTriangles() const {
    std::vector<int32_t> ids;
    for (const auto& [id, entry] : m_groups) {
        if (!entry.group.Empty()) {
            ids.push_back(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

hbkSurfaceGroups::Changes hbkSectionSurface::ChangesSince(uint64_t version) const {
    Changes out;
    if (version >= m_version) {
        return out;
    }
    if (version < m_logFrom) {
        for (const auto& [id, entry] : m_groups) {
            (entry.group.Empty() ? out.vanished : out.changed).push_back(id);
        }
    } else {
        const auto from = std::upper_bound(m_log.begin(), m_log.end(), version,
                                           [](uint64_t v, const Logged& l) { return v < l.version; });
        std::unordered_map<int32_t, bool> had; // each block's state at version: its first entry's
        for (auto l = from; l != m_log.end(); ++l) {
            had.try_emplace(l->block, l->hadTriangles);
        }
        for (const auto& [id, before] : had) {
            const bool now = !Group(id).Empty();
            if (before && now) {
                out.changed.push_back(id);
            } else if (now) {
                out.appeared.push_back(id);
            } else if (before) {
                out.vanished.push_back(id);
            }
        }
    }
    for (std::vector<int32_t>* list : {&out.changed, &out.appeared, &out.vanished}) {
        std::sort(list->begin(), list->end());
    }
    return out;
}

std::size_t hbkSectionSurface::MemoryBytes() const {
    std::size_t bytes = m_columns.capacity() * sizeof(Column) + m_bands.capacity() * sizeof(hbkRevolvedBand) +
                        m_reach.capacity() * sizeof(BandReach) +
                        m_log.capacity() * sizeof(Logged);
    for (const std::vector<uint32_t>& list : m_bandsAlong) {
        bytes += list.capacity() * sizeof(uint32_t);
    }
    for (const auto& [id, entry] : m_groups) {
        const hbkSurfaceGroup& g = entry.group;
        bytes += sizeof(Entry) + g.positions.capacity() * sizeof(float) + g.normals.capacity() * sizeof(float) +
                 g.cells.capacity() * sizeof(uint64_t) + g.indices.capacity() * sizeof(uint32_t);
    }
    return bytes;
}

} // namespace calvex
