#pragma once
// The mesh validator shared by the tests of every folder that makes triangle meshes.
//
// ValidateMesh looks at a mesh as geometry, not as the producer's index lists: it first welds
// the points itself (points within 1e-9 times the largest extent of the box of the finite
// points, on every axis, become one), so that the verdict does not depend on the producer's
// own welding. Then it splits the triangles into shells (triangles joined through shared
// edges) and reports per shell:
//  - closed and consistently oriented: every edge is used by exactly two triangles, once in
//    each direction; an edge used once is a boundary edge (boundary edges form the boundary
//    loops of a body that is open by design); any other use (three triangles, or two in the
//    same direction) is a bad edge;
//  - the signed volume sum p0 . (p1 x p2) / 6 (about the box centre), positive when the
//    triangles of a closed shell face outwards (their corners run counterclockwise seen from
//    outside, the right-hand normal (p1 - p0) x (p2 - p0) pointing out);
//  - the area.
// Over the whole mesh it counts points with a NaN or infinite coordinate, triangles whose
// corners weld into fewer than three points or whose height is below the weld tolerance
// (zero area), triangles that repeat another triangle's corners, and vertex indices past the
// points.
//
// ExpectClosedOutwardMesh and ExpectValidMesh turn a report into GoogleTest failures that name
// the case. RevolvedRingVolume is the exact volume of a ring of revolved silhouettes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mesh/hbContainerMesh.h"

namespace meshtest {

struct hbMeshShellReport {
    std::size_t triangles = 0;
    std::size_t boundaryEdges = 0;
    std::size_t boundaryLoops = 0;
    std::size_t badEdges = 0;
    double signedVolume = 0;
    double area = 0;

    bool IsClosed() const { return boundaryEdges == 0 && badEdges == 0; }
};

struct hbMeshValidationReport {
    std::vector<hbMeshShellReport> shells;
    std::size_t weldedPoints = 0;
    std::size_t nonFinitePoints = 0;
    std::size_t badIndices = 0;
    std::size_t degenerateTriangles = 0;
    std::size_t repeatedTriangles = 0;
    double weldTolerance = 0;

    double Volume() const {
        double volume = 0;
        for (const hbMeshShellReport& shell : shells)
            volume += shell.signedVolume;
        return volume;
    }
    std::size_t BoundaryLoops() const {
        std::size_t loops = 0;
        for (const hbMeshShellReport& shell : shells)
            loops += shell.boundaryLoops;
        return loops;
    }
    std::size_t BadEdges() const {
        std::size_t edges = 0;
        for (const hbMeshShellReport& shell : shells)
            edges += shell.badEdges;
        return edges;
    }
};

namespace detail {

using Vec = std::array<double, 3>;

inline Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec CrossV(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double DotV(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline double LengthV(const Vec& a) { return std::sqrt(DotV(a, a)); }

struct CellHash {
    std::size_t operator()(const std::array<int64_t, 3>& c) const {
        return std::size_t(c[0] * 73856093) ^ std::size_t(c[1] * 19349663) ^ std::size_t(c[2] * 83492791);
    }
};

// Union-find over indices.
struct Sets {
    std::vector<uint32_t> parent;
    explicit Sets(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0u); }
    uint32_t Find(uint32_t i) {
        while (parent[i] != i) {
            parent[i] = parent[parent[i]];
            i = parent[i];
        }
        return i;
    }
    void Join(uint32_t a, uint32_t b) { parent[Find(a)] = Find(b); }
};

} // namespace detail

// The report of the mesh (any hbContainerMesh, float or double, hbTMesh included).
template <class Mesh>
hbMeshValidationReport ValidateMesh(const Mesh& mesh) {
    using detail::Vec;
    hbMeshValidationReport report;
    const auto& points = mesh.GetPoints();
    const auto& triangles = mesh.GetTriangles();

    // Box of the finite points and the weld tolerance.
    std::vector<Vec> p(points.size());
    std::vector<bool> finite(points.size());
    Vec low{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    Vec high{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (std::size_t i = 0; i < points.size(); ++i) {
        p[i] = {double(points[i].x), double(points[i].y), double(points[i].z)};
        finite[i] = std::isfinite(p[i][0]) && std::isfinite(p[i][1]) && std::isfinite(p[i][2]);
        if (!finite[i]) {
            ++report.nonFinitePoints;
            continue;
        }
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], p[i][a]);
            high[a] = std::max(high[a], p[i][a]);
        }
    }
    double extent = 0;
    for (int a = 0; a < 3; ++a)
        extent = std::max(extent, high[a] - low[a]);
    const double tolerance = extent > 0 ? 1e-9 * extent : 1e-300;
    report.weldTolerance = tolerance;
    const Vec centre = extent > 0 ? Vec{(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2}
                                  : Vec{0, 0, 0};

    // Geometric weld: each point joins the first representative within the tolerance on
    // every axis, found in the 27 grid cells around it; non-finite points stay alone.
    std::vector<uint32_t> weld(points.size());
    std::vector<Vec> welded;
    std::unordered_map<std::array<int64_t, 3>, std::vector<uint32_t>, detail::CellHash> grid;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!finite[i]) {
            weld[i] = uint32_t(welded.size());
            welded.push_back(p[i]);
            continue;
        }
        std::array<int64_t, 3> cell;
        for (int a = 0; a < 3; ++a)
            cell[a] = int64_t(std::floor((p[i][a] - low[a]) / tolerance));
        bool joined = false;
        for (int dx = -1; dx <= 1 && !joined; ++dx)
            for (int dy = -1; dy <= 1 && !joined; ++dy)
                for (int dz = -1; dz <= 1 && !joined; ++dz) {
                    const auto found = grid.find({cell[0] + dx, cell[1] + dy, cell[2] + dz});
                    if (found == grid.end())
                        continue;
                    for (uint32_t r : found->second) {
                        const Vec d = detail::Sub(welded[r], p[i]);
                        if (std::fabs(d[0]) <= tolerance && std::fabs(d[1]) <= tolerance &&
                            std::fabs(d[2]) <= tolerance) {
                            weld[i] = r;
                            joined = true;
                            break;
                        }
                    }
                }
        if (!joined) {
            weld[i] = uint32_t(welded.size());
            grid[cell].push_back(weld[i]);
            welded.push_back(p[i]);
        }
    }
    report.weldedPoints = welded.size();

    // Triangles in welded indices; degenerate ones take no part in edges and shells.
    std::vector<std::array<uint32_t, 3>> kept;
    std::map<std::array<uint32_t, 3>, int> seen;
    for (const auto& triangle : triangles) {
        std::array<uint32_t, 3> v;
        bool inRange = true;
        for (int c = 0; c < 3; ++c) {
            if (triangle.vertexIndices[c] >= points.size()) {
                inRange = false;
                break;
            }
            v[c] = weld[triangle.vertexIndices[c]];
        }
        if (!inRange) {
            ++report.badIndices;
            continue;
        }
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) {
            ++report.degenerateTriangles;
            continue;
        }
        const Vec e0 = detail::Sub(welded[v[1]], welded[v[0]]);
        const Vec e1 = detail::Sub(welded[v[2]], welded[v[1]]);
        const Vec e2 = detail::Sub(welded[v[0]], welded[v[2]]);
        const double longest = std::max({detail::LengthV(e0), detail::LengthV(e1), detail::LengthV(e2)});
        const double twiceArea = detail::LengthV(detail::CrossV(e0, detail::Sub(welded[v[2]], welded[v[0]])));
        if (!(twiceArea > tolerance * longest)) {
            ++report.degenerateTriangles;
            continue;
        }
        std::array<uint32_t, 3> key = v;
        std::sort(key.begin(), key.end());
        if (seen[key]++ > 0)
            ++report.repeatedTriangles;
        kept.push_back(v);
    }

    // Directed edge uses and shells.
    std::map<std::pair<uint32_t, uint32_t>, std::vector<uint32_t>> uses; // directed edge -> triangles
    for (uint32_t t = 0; t < kept.size(); ++t)
        for (int c = 0; c < 3; ++c)
            uses[{kept[t][c], kept[t][(c + 1) % 3]}].push_back(t);
    detail::Sets shells(kept.size());
    for (const auto& [edge, list] : uses) {
        for (std::size_t k = 1; k < list.size(); ++k)
            shells.Join(list[0], list[k]);
        const auto reverse = uses.find({edge.second, edge.first});
        if (reverse != uses.end())
            shells.Join(list[0], reverse->second[0]);
    }
    std::map<uint32_t, std::size_t> shellIndex;
    for (uint32_t t = 0; t < kept.size(); ++t) {
        const auto [it, added] = shellIndex.try_emplace(shells.Find(t), report.shells.size());
        if (added)
            report.shells.emplace_back();
        hbMeshShellReport& shell = report.shells[it->second];
        const Vec a = detail::Sub(welded[kept[t][0]], centre);
        const Vec b = detail::Sub(welded[kept[t][1]], centre);
        const Vec c = detail::Sub(welded[kept[t][2]], centre);
        ++shell.triangles;
        shell.signedVolume += detail::DotV(a, detail::CrossV(b, c)) / 6;
        shell.area += detail::LengthV(detail::CrossV(detail::Sub(b, a), detail::Sub(c, a))) / 2;
    }

    // Edge verdicts, and boundary loops as connected sets of boundary edges.
    detail::Sets loops(welded.size());
    std::map<std::size_t, std::vector<uint32_t>> loopStarts; // shell -> a vertex of each boundary edge
    for (const auto& [edge, list] : uses) {
        const auto reverse = uses.find({edge.second, edge.first});
        if (reverse != uses.end() && edge.first > edge.second)
            continue; // each undirected edge once
        const std::size_t back = reverse == uses.end() ? 0 : reverse->second.size();
        hbMeshShellReport& shell = report.shells[shellIndex[shells.Find(list[0])]];
        if (list.size() == 1 && back == 0) {
            ++shell.boundaryEdges;
            loops.Join(edge.first, edge.second);
            loopStarts[shellIndex[shells.Find(list[0])]].push_back(edge.first);
        } else if (!(list.size() == 1 && back == 1)) {
            ++shell.badEdges;
        }
    }
    for (auto& [shell, starts] : loopStarts) {
        std::vector<uint32_t> roots;
        for (uint32_t v : starts)
            roots.push_back(loops.Find(v));
        std::sort(roots.begin(), roots.end());
        report.shells[shell].boundaryLoops = std::size_t(std::unique(roots.begin(), roots.end()) - roots.begin());
    }
    return report;
}

// Adds a failure naming the case for every problem of the report other than boundary loops;
// then for a shell count or boundary loop count other than the expected ones, and for a
// closed shell whose volume is not positive. Returns the report.
inline const hbMeshValidationReport& ExpectValidReport(const hbMeshValidationReport& report, const std::string& name,
                                                        std::size_t expectedShells, std::size_t expectedBoundaryLoops) {
    EXPECT_EQ(report.nonFinitePoints, 0u) << name << ": points with NaN or infinite coordinates";
    EXPECT_EQ(report.badIndices, 0u) << name << ": vertex indices past the points";
    EXPECT_EQ(report.degenerateTriangles, 0u) << name << ": triangles without area";
    EXPECT_EQ(report.repeatedTriangles, 0u) << name << ": triangles that repeat another's corners";
    EXPECT_EQ(report.shells.size(), expectedShells) << name << ": shells";
    EXPECT_EQ(report.BoundaryLoops(), expectedBoundaryLoops) << name << ": boundary loops";
    for (std::size_t s = 0; s < report.shells.size(); ++s) {
        const hbMeshShellReport& shell = report.shells[s];
        EXPECT_EQ(shell.badEdges, 0u) << name << ": shell " << s
                                      << " has edges used by more than two triangles or twice in one direction";
        if (shell.IsClosed()) {
            EXPECT_GT(shell.signedVolume, 0) << name << ": closed shell " << s << " faces inwards";
        }
    }
    return report;
}

// The mesh must be one closed, consistently oriented, outward-facing shell (or expectedShells
// of them) without degenerate, repeated or non-finite parts. Returns the report.
template <class Mesh>
hbMeshValidationReport ExpectClosedOutwardMesh(const Mesh& mesh, const std::string& name,
                                               std::size_t expectedShells = 1) {
    hbMeshValidationReport report = ValidateMesh(mesh);
    ExpectValidReport(report, name, expectedShells, 0);
    return report;
}

// As ExpectClosedOutwardMesh for a body open by design with the given number of boundary
// loops.
template <class Mesh>
hbMeshValidationReport ExpectValidMesh(const Mesh& mesh, const std::string& name, std::size_t expectedShells,
                                       std::size_t expectedBoundaryLoops) {
    hbMeshValidationReport report = ValidateMesh(mesh);
    ExpectValidReport(report, name, expectedShells, expectedBoundaryLoops);
    return report;
}

// The volume enclosed by n copies of a polygonal half-profile revolved about an axis, the
// copies joined by planar bands: every cross-section is a regular n-gon instead of a circle,
// so the volume is n sin(2 pi / n) / (2 pi) times the volume of the solid of revolution
// (Pappus): (pi / 3) |sum (r_i + r_i+1)(r_i h_i+1 - r_i+1 h_i)| over the closed polygon of
// (radius, height) points. The polygon is closed here (the last point joined to the first);
// an open profile closed down to the axis must bring its axis points itself.
inline double RevolvedRingVolume(const std::vector<std::array<double, 2>>& profile, int n) {
    double sum = 0;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const auto& a = profile[i];
        const auto& b = profile[(i + 1) % profile.size()];
        sum += (a[0] + b[0]) * (a[0] * b[1] - b[0] * a[1]);
    }
    const double pappus = std::numbers::pi / 3 * std::fabs(sum);
    return n * std::sin(2 * std::numbers::pi / n) / (2 * std::numbers::pi) * pappus;
}

} // namespace meshtest
