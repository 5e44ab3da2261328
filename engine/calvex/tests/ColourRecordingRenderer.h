/*
 * Takes the place of a real renderer in tests and copies what the engine pushes into plain maps,
 * keyed by group id, that a test can read and compare. An update replaces a group's contents and a
 * delete drops the group, so the maps show the state after the last push and not a history. Both
 * renderers record the same vertex type, which lets their contents be compared directly.
 */
#pragma once
// Renderers that keep every vertex pushed, with its position and colour, group by group.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/api/hbkRenderer.h"

namespace calvex_test {

// Every vertex pushed: position and colour.
class ColourRecordingRenderer : public CalvexUtil::hbkIndexedAbstractRenderer {
public:
    struct Vertex {
        std::array<float, 3> position;
        std::array<float, 4> color;
    };
    void UpdateGroupVisibility(int32_t, bool) override {}
    void DeleteGroup(int32_t id) override { groups.erase(id); }
    // The indices are ignored: vertices are kept once each in the order pushed, so a group here
    // does not tell which of them form a triangle.
    void UpdateTriangleGroup(int32_t id, const CalvexUtil::hbkRenderVertex* vertices, uint64_t count, bool,
                             const uint32_t*, uint64_t, uint64_t) override {
        ++updates;
        std::vector<Vertex>& group = groups[id];
        group.clear();
        for (uint64_t v = 0; v < count; ++v)
            group.push_back({{vertices[v].position[0], vertices[v].position[1], vertices[v].position[2]},
                             {vertices[v].color[0], vertices[v].color[1], vertices[v].color[2], vertices[v].color[3]}});
    }
    void UpdateLineGroup(int32_t, const CalvexUtil::hbkRenderLineVertex*, uint64_t, bool, const uint32_t*,
                         uint64_t) override {}
    std::map<int32_t, std::vector<Vertex>> groups;
    // Counts triangle group updates only; deletions, visibility changes and lines leave it alone.
    int updates = 0;
};

// The same for a renderer of triangles (not indexed): every triangle corner pushed.
class ColourRecordingTriangleRenderer : public CalvexUtil::hbkAbstractRenderer {
public:
    using Vertex = ColourRecordingRenderer::Vertex;
    void UpdateGroupVisibility(int32_t, bool) override {}
    void DeleteGroup(int32_t id) override { groups.erase(id); }
    void UpdateTriangleGroup(int32_t id, const CalvexUtil::hbkRenderTriangle* triangles, uint64_t count,
                             uint64_t) override {
        std::vector<Vertex>& group = groups[id];
        group.clear();
        // Triangles are flattened: corner c of triangle t lands at 3 * t + c, so corners shared by
        // neighbours appear repeatedly.
        for (uint64_t t = 0; t < count; ++t)
            for (int c = 0; c < 3; ++c) {
                const CalvexUtil::hbkRenderTriangle& triangle = triangles[t];
                group.push_back({{triangle.positions[c][0], triangle.positions[c][1], triangle.positions[c][2]},
                                 {triangle.colors[c][0], triangle.colors[c][1], triangle.colors[c][2],
                                  triangle.colors[c][3]}});
            }
    }
    void UpdateLineGroup(int32_t, const CalvexUtil::hbkRenderLine*, uint64_t) override {}
    std::map<int32_t, std::vector<Vertex>> groups;
};

// Compares floats exactly, without tolerance, so two recordings match only if positions and
// colours have equal values.
inline bool operator==(const ColourRecordingRenderer::Vertex& a, const ColourRecordingRenderer::Vertex& b) {
    return a.position == b.position && a.color == b.color;
}

} // namespace calvex_test
