#include "engine/hbkRevolvedSurface.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <unordered_map>

#include "engine/hbkEngineError.h"

namespace calvex {

int hbkBlockLattice::CellAlong(int axis, double x) const {
    const double c = std::floor((x - origin[axis]) / pitch + 0.5);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(cells[axis] - 1)));
}

int32_t hbkBlockLattice::BlockOf(const hbkVec3& p) const {
    const int bx = CellAlong(0, p.x) / blockCells, by = CellAlong(1, p.y) / blockCells,
              bz = CellAlong(2, p.z) / blockCells;
    return bx + BlocksAlong(0) * (by + BlocksAlong(1) * bz);
}

int RevolutionSegments(double rMax, double tolerance) {
    if (!(rMax > tolerance)) {
        return kLeastSegments;
    }
    // a chord of angle 2 pi / n lies r (1 - cos(pi / n)) inside its circle at most
    const double half = std::acos(1 - tolerance / rMax);
    const double n = std::ceil(std::numbers::pi / half);
    return static_cast<int>(std::clamp(n, static_cast<double>(kLeastSegments), 1e6));
}

namespace {

// The world frame of the half-plane: the axis, the direction at angle 0 and the one at pi / 2.
struct Frame {
    hbkVec3 axis, e1, e2;
    explicit Frame(int a) {
        axis[a] = 1;
        e1[(a + 2) % 3] = 1;
        e2 = Cross(axis, e1);
    }
    hbkVec3 Point(const hbkVec2& p, double c, double s) const { return p.x * axis + (p.y * c) * e1 + (p.y * s) * e2; }
    hbkVec3 Direction(const hbkVec2& n, double c, double s) const {
        return n.x * axis + (n.y * c) * e1 + (n.y * s) * e2;
    }
};

// A group being built, with its vertices by key (band, ring, end).
struct Building {
    hbkSurfaceGroup group;
    std::unordered_map<uint64_t, uint32_t> vertices;
};

void Check(const std::vector<hbkLoop2>& loops, int axis, const hbkBlockLattice& lattice, double tolerance) {
    if (axis < 0 || axis > 2) {
        ThrowEngineError("The rotary axis " + std::to_string(axis) + " of a revolved section is not 0, 1 or 2.");
    }
    if (!(tolerance > 0) || !std::isfinite(tolerance)) {
        ThrowEngineError("A revolved section's tolerance " + std::to_string(tolerance) +
                         " is not a positive finite length.");
    }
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

std::vector<hbkRevolvedGroup> RevolveSection(const std::vector<hbkLoop2>& loops, int axis,
                                             const hbkBlockLattice& lattice, double tolerance) {
    Check(loops, axis, lattice, tolerance);
    double rMax = 0;
    for (const hbkLoop2& loop : loops) {
        for (const hbkVec2& p : loop) {
            rMax = std::max(rMax, p.y);
        }
    }
    const int n = RevolutionSegments(rMax, tolerance);
    std::vector<double> cosines(static_cast<std::size_t>(n) + 1), sines(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        const double angle = 2 * std::numbers::pi * (k % n) / n;
        cosines[static_cast<std::size_t>(k)] = std::cos(angle);
        sines[static_cast<std::size_t>(k)] = std::sin(angle);
    }
    const Frame frame(axis);
    std::map<int32_t, Building> groups;
    uint64_t band = 0;
    for (const hbkLoop2& loop : loops) {
        // each edge's outward normal (material on the left: the direction turned clockwise)
        const std::size_t count = loop.size();
        std::vector<hbkVec2> edgeNormals(count);
        for (std::size_t i = 0; i < count; ++i) {
            const hbkVec2 d = loop[(i + 1) % count] - loop[i];
            const double length = Length(d);
            edgeNormals[i] = length > 0 ? hbkVec2{d.y / length, -d.x / length} : hbkVec2{};
        }
        // at a point where the loop turns by less than kSmoothDegrees both edges take the mean
        // of their normals (smooth shading across a turned curve's chords, sharp at real edges)
        const auto pointNormal = [&](std::size_t point, std::size_t edge) {
            const hbkVec2 a = edgeNormals[(point + count - 1) % count], b = edgeNormals[point];
            if (Dot(a, b) < std::cos(kSmoothDegrees * std::numbers::pi / 180)) {
                return edgeNormals[edge];
            }
            const hbkVec2 mean = a + b;
            return (1 / Length(mean)) * mean;
        };
        for (std::size_t i = 0; i < loop.size(); ++i, ++band) {
            const hbkVec2 ends[2] = {loop[i], loop[(i + 1) % loop.size()]};
            if (ends[0].y == 0 && ends[1].y == 0) {
                continue; // along the axis: no surface
            }
            const hbkVec2 d = ends[1] - ends[0];
            const double length = Length(d);
            if (length == 0) {
                continue;
            }
            const hbkVec2 normal = edgeNormals[i];
            const hbkVec2 endNormals[2] = {pointNormal(i, i), pointNormal((i + 1) % count, i)};
            // a vertex of the band: ring k (angle 2 pi k / n), end e
            const auto position = [&](int k, int e) {
                return frame.Point(ends[e], cosines[static_cast<std::size_t>(k)], sines[static_cast<std::size_t>(k)]);
            };
            const auto vertex = [&](Building& b, int k, int e) {
                // a point on the axis is one vertex for every ring
                const int ring = ends[e].y == 0 ? 0 : k % n;
                const uint64_t key = (band << 32) | (static_cast<uint64_t>(ring) << 1) | static_cast<uint64_t>(e);
                const auto [it, made] = b.vertices.try_emplace(key, static_cast<uint32_t>(b.group.positions.size() / 3));
                if (made) {
                    const hbkVec3 p = position(ring, e);
                    const hbkVec3 nn = frame.Direction(endNormals[e], cosines[static_cast<std::size_t>(ring)],
                                                       sines[static_cast<std::size_t>(ring)]);
                    for (int c = 0; c < 3; ++c) {
                        b.group.positions.push_back(static_cast<float>(p[c]));
                        b.group.normals.push_back(static_cast<float>(nn[c]));
                    }
                    const uint64_t cx = static_cast<uint64_t>(lattice.CellAlong(0, p.x));
                    const uint64_t cy = static_cast<uint64_t>(lattice.CellAlong(1, p.y));
                    const uint64_t cz = static_cast<uint64_t>(lattice.CellAlong(2, p.z));
                    const uint64_t ny = static_cast<uint64_t>(lattice.cells[1]);
                    const uint64_t nz = static_cast<uint64_t>(lattice.cells[2]);
                    b.group.cells.push_back(4 * ((cx * (ny + 1) + cy) * (nz + 1) + cz));
                }
                return it->second;
            };
            // counter-clockwise from outside: the corners' turn agrees with the outward normal; a
            // triangle of the band's pattern turns alike at every ring (the band is turned about
            // the axis), so it is decided once, at ring 0
            const auto turnedInwards = [&](int k0, int e0, int k1, int e1, int k2, int e2) {
                const hbkVec3 p0 = position(k0, e0), p1 = position(k1, e1), p2 = position(k2, e2);
                const hbkVec3 centroid = (1.0 / 3) * (p0 + p1 + p2);
                const double mid = std::atan2(Dot(centroid, frame.e2), Dot(centroid, frame.e1));
                const hbkVec3 outward = frame.Direction(normal, std::cos(mid), std::sin(mid));
                return Dot(Cross(p1 - p0, p2 - p0), outward) < 0;
            };
            const auto triangle = [&](bool flip, int k0, int e0, int k1, int e1, int k2, int e2) {
                const hbkVec3 centroid = (1.0 / 3) * (position(k0, e0) + position(k1, e1) + position(k2, e2));
                Building& b = groups[lattice.BlockOf(centroid)];
                const uint32_t v0 = vertex(b, k0, e0), v1 = vertex(b, k1, e1), v2 = vertex(b, k2, e2);
                b.group.indices.insert(b.group.indices.end(), {v0, flip ? v2 : v1, flip ? v1 : v2});
            };
            if (ends[0].y == 0) {
                const bool flip = turnedInwards(0, 0, 0, 1, 1, 1);
                for (int k = 0; k < n; ++k) {
                    triangle(flip, k, 0, k, 1, k + 1, 1);
                }
            } else if (ends[1].y == 0) {
                const bool flip = turnedInwards(0, 0, 1, 0, 0, 1);
                for (int k = 0; k < n; ++k) {
                    triangle(flip, k, 0, k + 1, 0, k, 1);
                }
            } else {
                const bool flipA = turnedInwards(0, 0, 0, 1, 1, 1), flipB = turnedInwards(0, 0, 1, 1, 1, 0);
                for (int k = 0; k < n; ++k) {
                    triangle(flipA, k, 0, k, 1, k + 1, 1);
                    triangle(flipB, k, 0, k + 1, 1, k + 1, 0);
                }
            }
        }
    }
    std::vector<hbkRevolvedGroup> out;
    out.reserve(groups.size());
    for (auto& [id, b] : groups) {
        out.push_back({id, std::move(b.group)});
    }
    return out;
}

} // namespace calvex
