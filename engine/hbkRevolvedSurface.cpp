/*
 * Turns the closed loops of a section, points of (position along the axis, radius), into triangles
 * round the axis, gathered by the lattice block that holds each triangle's centroid.
 * RevolveSection checks its arguments, takes one segment count from the largest radius, has
 * RevolvedBands work out normals and winding for the edges that sweep out a surface, then walks
 * the bands ring by ring and hands each triangle to the builder of its block. A builder shares
 * vertices within one band alone, so a band's triangles must arrive together: coming back to an
 * earlier band would make its vertices again.
 */
#include "engine/hbkRevolvedSurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>

#include "engine/hbkEngineError.h"

namespace calvex {

// The count is pi / acos(1 - tolerance / rMax), rounded up: for radius 10 and tolerance 0.01 the
// half angle is acos(0.999) = 0.0447 and pi over it is 70.2, so 71 segments unless kLeastSegments
// is greater.
int RevolutionSegments(double rMax, double tolerance) {
    if (!(rMax > tolerance)) {
        return kLeastSegments;
    }
    // a chord of angle 2 pi / n lies r (1 - cos(pi / n)) inside its circle at most
    const double half = std::acos(1 - tolerance / rMax);
    const double n = std::ceil(std::numbers::pi / half);
    // A tolerance too small to change 1 gives a half angle of 0 and an infinite n; the clamp has
    // to come before the cast, since casting such a value to int is undefined.
    return static_cast<int>(std::clamp(n, static_cast<double>(kLeastSegments), 1e6));
}

std::vector<hbkRevolvedBand> RevolvedBands(const std::vector<hbkLoop2>& loops, const hbkRevolutionFrame& frame) {
    std::vector<hbkRevolvedBand> bands;
    const double smooth = std::cos(kSmoothDegrees * std::numbers::pi / 180);
    for (const hbkLoop2& loop : loops) {
        // each edge's outward normal (material on the left: the direction turned clockwise)
        const std::size_t count = loop.size();
        std::vector<hbkVec2> edgeNormals(count);
        for (std::size_t i = 0; i < count; ++i) {
            const hbkVec2 d = loop[(i + 1) % count] - loop[i];
            const double length = Length(d);
            // The edge from (10, 5) to (0, 5) has d = (-10, 0) and normal (0, 1), away from the
            // axis; run the other way it gives (0, -1), the wall of a bore. An edge of no length
            // gets a zero normal instead of a division by 0.
            edgeNormals[i] = length > 0 ? hbkVec2{d.y / length, -d.x / length} : hbkVec2{};
        }
        // at a point where the loop turns by less than kSmoothDegrees both edges take the mean
        // of their normals (smooth shading across a turned curve's chords, sharp at real edges)
        const auto pointNormal = [&](std::size_t point, std::size_t edge) {
            const hbkVec2 a = edgeNormals[(point + count - 1) % count], b = edgeNormals[point];
            if (Dot(a, b) < smooth) {
                return edgeNormals[edge];
            }
            const hbkVec2 mean = a + b;
            return (1 / Length(mean)) * mean;
        };
        for (std::size_t i = 0; i < count; ++i) {
            hbkRevolvedBand band;
            band.ends[0] = loop[i];
            band.ends[1] = loop[(i + 1) % count];
            // The radius is compared with exactly 0, which is what UpperHalf writes for points on
            // the axis; a point slightly off it still makes a thin band.
            if ((band.ends[0].y == 0 && band.ends[1].y == 0) || Length(band.ends[1] - band.ends[0]) == 0) {
                continue; // along the axis or of no length: no surface
            }
            band.normal = edgeNormals[i];
            band.endNormals[0] = pointNormal(i, i);
            band.endNormals[1] = pointNormal((i + 1) % count, i);
            band.kind = band.ends[0].y == 0 ? 1 : band.ends[1].y == 0 ? 2 : 0;
            // counter-clockwise from outside: the corners' turn agrees with the outward normal; a
            // triangle of the band's pattern turns alike at every ring (the band is turned about
            // the axis), so it is decided once, at ring 0
            const auto turnedInwards = [&](bool, int k0, int e0, int k1, int e1, int k2, int e2) {
                const hbkVec3 p0 = frame.Point(band.ends[e0], k0), p1 = frame.Point(band.ends[e1], k1),
                              p2 = frame.Point(band.ends[e2], k2);
                const hbkVec3 centroid = (1.0 / 3) * (p0 + p1 + p2);
                // The band's normal turns with the angle, so the triangle is compared with the
                // normal at the angle of its own centroid.
                const double mid = std::atan2(Dot(centroid, frame.e2), Dot(centroid, frame.e1));
                const hbkVec3 outward = frame.Direction(band.normal, std::cos(mid), std::sin(mid));
                return Dot(Cross(p1 - p0, p2 - p0), outward) < 0;
            };
            // The first callback sets flipA and a later one flipB; the flip passed in is ignored,
            // because the flips are being worked out here.
            int triangle = 0;
            ForBandTriangles(band, 0, [&](bool, int k0, int e0, int k1, int e1, int k2, int e2) {
                (triangle++ == 0 ? band.flipA : band.flipB) = turnedInwards(false, k0, e0, k1, e1, k2, e2);
            });
            bands.push_back(band);
        }
    }
    // in an order of their own, not the loops': a section cut elsewhere may start a loop at
    // another point, and a block's triangles then still come in the same order
    std::sort(bands.begin(), bands.end(), BandBefore);
    return bands;
}

uint32_t hbkBandGroupBuilder::Vertex(const hbkRevolvedBand& band, uint64_t bandNumber, int k, int e) {
    const int ring = BandRing(band, k, e, m_frame.segments);
    const uint32_t key = (static_cast<uint32_t>(ring) << 1) | static_cast<uint32_t>(e);
    // m_band starts at the largest uint64_t, so the first band number of a group differs from it
    // and starts a fresh list.
    if (bandNumber != m_band) {
        m_band = bandNumber;
        m_vertices.clear();
    }
    for (auto v = m_vertices.rbegin(); v != m_vertices.rend(); ++v) {
        if (v->first == key) {
            return v->second;
        }
    }
    const uint32_t index = static_cast<uint32_t>(m_group.positions.size() / 3);
    m_vertices.emplace_back(key, index);
    {
        const hbkVec3 p = m_frame.Point(band.ends[e], ring);
        const hbkVec3 nn = m_frame.Direction(band.endNormals[e], m_frame.cosines[static_cast<std::size_t>(ring)],
                                             m_frame.sines[static_cast<std::size_t>(ring)]);
        for (int c = 0; c < 3; ++c) {
            m_group.positions.push_back(static_cast<float>(p[c]));
            m_group.normals.push_back(static_cast<float>(nn[c]));
        }
        const uint64_t cx = static_cast<uint64_t>(m_lattice.CellAlong(0, p.x));
        const uint64_t cy = static_cast<uint64_t>(m_lattice.CellAlong(1, p.y));
        const uint64_t cz = static_cast<uint64_t>(m_lattice.CellAlong(2, p.z));
        const uint64_t ny = static_cast<uint64_t>(m_lattice.cells[1]);
        const uint64_t nz = static_cast<uint64_t>(m_lattice.cells[2]);
        // Strides are ny + 1 and nz + 1, and the factor 4 leaves the low two bits 0 for patch 0:
        // with ny = 4 and nz = 9, cell (1, 2, 3) gives 4 * ((1 * 5 + 2) * 10 + 3) = 292.
        m_group.cells.push_back(4 * ((cx * (ny + 1) + cy) * (nz + 1) + cz));
    }
    return index;
}

void hbkBandGroupBuilder::Add(const hbkRevolvedBand& band, uint64_t bandNumber, bool flip, int k0, int e0, int k1,
                              int e1, int k2, int e2) {
    // The declarators run in order, so new vertices are numbered v0, v1, v2 whatever flip says;
    // flip then swaps the last two indices to reverse the turn.
    const uint32_t v0 = Vertex(band, bandNumber, k0, e0), v1 = Vertex(band, bandNumber, k1, e1),
                   v2 = Vertex(band, bandNumber, k2, e2);
    m_group.indices.insert(m_group.indices.end(), {v0, flip ? v2 : v1, flip ? v1 : v2});
}

namespace {

void Check(const std::vector<hbkLoop2>& loops, int axis, const hbkBlockLattice& lattice, double tolerance) {
    if (axis < 0 || axis > 2) {
        ThrowEngineError("The rotary axis " + std::to_string(axis) + " of a revolved section is not 0, 1 or 2.");
    }
    if (!(tolerance > 0) || !std::isfinite(tolerance)) {
        ThrowEngineError("A revolved section's tolerance " + std::to_string(tolerance) +
                         " is not a positive finite length.");
    }
    // pitch and blockCells are divisors in CellAlong and BlockOf, and a cell count below 1 would
    // put CellAlong's upper clamp bound under its lower one.
    if (!(lattice.pitch > 0) || !std::isfinite(lattice.pitch) || lattice.blockCells < 1 ||
        std::min({lattice.cells[0], lattice.cells[1], lattice.cells[2]}) < 1) {
        ThrowEngineError("A revolved section's lattice has no cells.");
    }
    for (std::size_t l = 0; l < loops.size(); ++l) {
        for (const hbkVec2& p : loops[l]) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.y < 0) {
                ThrowEngineError("Loop " + std::to_string(l) + " of a revolved section has a point (" +
                                 std::to_string(p.x) + ", " + std::to_string(p.y) +
                                 ") that is not finite or lies below the axis.");
            }
        }
    }
}

} // namespace

void CheckRevolvedSection(const std::vector<hbkLoop2>& loops, int axis, const hbkBlockLattice& lattice,
                          double tolerance) {
    Check(loops, axis, lattice, tolerance);
}

int SectionSegments(const std::vector<hbkLoop2>& loops, double tolerance) {
    double rMax = 0;
    for (const hbkLoop2& loop : loops) {
        for (const hbkVec2& p : loop) {
            rMax = std::max(rMax, p.y);
        }
    }
    return RevolutionSegments(rMax, tolerance);
}

std::vector<hbkRevolvedGroup> RevolveSection(const std::vector<hbkLoop2>& loops, int axis,
                                             const hbkBlockLattice& lattice, double tolerance) {
    Check(loops, axis, lattice, tolerance);
    const hbkRevolutionFrame frame(axis, SectionSegments(loops, tolerance));
    const std::vector<hbkRevolvedBand> bands = RevolvedBands(loops, frame);
    struct Building {
        hbkSurfaceGroup group;
        std::unique_ptr<hbkBandGroupBuilder> builder;
    };
    // Map nodes stay in place as blocks are added, so last and the builders' references to their
    // groups hold; the map's order also gives the ascending ids of the result.
    std::map<int32_t, Building> groups;
    // the group of the last triangle (a band's next triangles mostly go to the same block)
    int32_t lastId = -1;
    // CellAlong clamps to 0 or more, so no block has the id -1: the first triangle goes through
    // the lookup and sets last before it is used.
    Building* last = nullptr;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const hbkRevolvedBand& band = bands[b];
        for (int k = 0; k < frame.segments; ++k) {
            ForBandTriangles(band, k, [&](bool flip, int k0, int e0, int k1, int e1, int k2, int e2) {
                // The centroid picks one block for the whole triangle, so its corners may lie in a
                // neighbouring block, and a vertex used by two blocks is made in both groups.
                const int32_t id = lattice.BlockOf(BandCentroid(band, frame, k0, e0, k1, e1, k2, e2));
                if (id != lastId) {
                    lastId = id;
                    last = &groups[id];
                }
                Building& g = *last;
                if (!g.builder) {
                    g.builder = std::make_unique<hbkBandGroupBuilder>(g.group, frame, lattice);
                }
                g.builder->Add(band, b, flip, k0, e0, k1, e1, k2, e2);
            });
        }
    }
    std::vector<hbkRevolvedGroup> out;
    out.reserve(groups.size());
    for (auto& [id, g] : groups) {
        out.push_back({id, std::move(g.group)});
    }
    return out;
}

} // namespace calvex
