#pragma once
// The shared check of extracted surfaces: closed (every directed edge used as often as its
// reverse), consistently oriented (hence the same), a 2-manifold (every undirected edge has
// exactly two triangles), no triangle that repeats a vertex, has no area or repeats another
// triangle; and the enclosed volume (positive when the triangles face outwards).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "engine/hbkVec3.h"
#include "mesh/hbTMesh.h"

namespace calvex::test {

// Adds a failure naming the first problem; returns the enclosed volume (mm^3).
inline double ExpectClosedOrientedMesh(const cadcam::hbTMesh<float>& mesh, const std::string& name) {
    const auto& points = mesh.GetPoints();
    const auto& triangles = mesh.GetTriangles();
    std::map<std::pair<uint32_t, uint32_t>, int> balance, uses;
    std::set<std::array<uint32_t, 3>> seen;
    double volume = 0;
    int problems = 0;
    auto fail = [&](const std::string& what) {
        if (++problems <= 3) {
            ADD_FAILURE() << name << ": " << what;
        }
    };
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const uint32_t* v = triangles[t].vertexIndices;
        if (v[0] >= points.size() || v[1] >= points.size() || v[2] >= points.size()) {
            fail("triangle " + std::to_string(t) + " names a point that does not exist");
            continue;
        }
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) {
            fail("triangle " + std::to_string(t) + " repeats a vertex");
            continue;
        }
        hbkVec3 p[3];
        for (int c = 0; c < 3; ++c) {
            p[c] = {points[v[c]].x, points[v[c]].y, points[v[c]].z};
        }
        const hbkVec3 n = Cross(p[1] - p[0], p[2] - p[0]);
        if (!(Dot(n, n) > 0)) {
            fail("triangle " + std::to_string(t) + " has no area");
        }
        std::array<uint32_t, 3> key{v[0], v[1], v[2]};
        std::sort(key.begin(), key.end());
        if (!seen.insert(key).second) {
            fail("triangle " + std::to_string(t) + " repeats an earlier one");
        }
        for (int c = 0; c < 3; ++c) {
            const uint32_t a = v[c], b = v[(c + 1) % 3];
            balance[{std::min(a, b), std::max(a, b)}] += a < b ? 1 : -1;
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
        volume += Dot(p[0], Cross(p[1], p[2])) / 6;
    }
    for (const auto& [edge, count] : balance) {
        if (count != 0) {
            fail("the edge between points " + std::to_string(edge.first) + " and " + std::to_string(edge.second) +
                 " is used " + std::to_string(std::abs(count)) + " more time(s) one way than the other");
        }
    }
    for (const auto& [edge, count] : uses) {
        if (count != 2) {
            fail("the edge between points " + std::to_string(edge.first) + " and " + std::to_string(edge.second) +
                 " has " + std::to_string(count) + " triangles, not two");
        }
    }
    return volume;
}

} // namespace calvex::test
