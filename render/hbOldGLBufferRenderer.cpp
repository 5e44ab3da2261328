/*
 * Turns the engine's triangle and line records into vertex arrays, with an index array where
 * corners are shared, and hands them to updateGroup. An update first checks its input, then
 * refills the member buffers and uploads from them, so a rejected call throws before a buffer or
 * group is touched. The buffers belong to the object and not to a group: each conversion
 * overwrites the previous one's contents, and one object must not convert on two threads at once.
 */
#include "render/hbOldGLBufferRenderer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "foundation/hbException.h"

namespace CalvexUtil {
namespace {

// Three corners per triangle must still fit a signed 32-bit count: 2147483647 / 3 = 715827882
// triangles give 2147483646 corners.
constexpr uint64_t kMaxTriangles = static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) / 3;

// A null array is accepted when count is 0, which is how a group is emptied.
void CheckRecords(const char* operation, int32_t groupId, const void* records, uint64_t count, uint64_t maxCount,
                  const char* kind) {
    if (count > 0 && records == nullptr)
        throw misc::hbException(0, misc::hbString(std::string("CalvexUtil::hbOldGLBufferRenderer::") + operation +
                                                  ": group " + std::to_string(groupId) + ": no array for " +
                                                  std::to_string(count) + " " + kind));
    if (count > maxCount)
        throw misc::hbException(0, misc::hbString(std::string("CalvexUtil::hbOldGLBufferRenderer::") + operation +
                                                  ": group " + std::to_string(groupId) + ": " + std::to_string(count) +
                                                  " " + kind + " exceed the " + std::to_string(maxCount) +
                                                  " a group can draw"));
}

hbkRenderVertex CornerVertex(const hbkRenderTriangle& triangle, int corner) {
    hbkRenderVertex vertex;
    std::memcpy(vertex.color, triangle.colors[corner], sizeof vertex.color);
    std::memcpy(vertex.position, triangle.positions[corner], sizeof vertex.position);
    std::memcpy(vertex.normal, triangle.normals[corner], sizeof vertex.normal);
    return vertex;
}

} // namespace

// The empty case returns early because ConvertTriangles reads triangles[0]. Otherwise its result
// selects the upload: true passes three indices for each element of m_triangleIndices, false
// passes no indices and the vertices stand in drawing order.
void hbOldGLBufferRenderer::UpdateTriangleGroup(int32_t groupId, const hbkRenderTriangle* triangles,
                                                uint64_t triangleCount, uint64_t) {
    CheckRecords("UpdateTriangleGroup", groupId, triangles, triangleCount, kMaxTriangles, "triangles");
    if (triangleCount == 0) {
        updateGroup(groupId, kTriangles, 0, sizeof(hbkRenderVertex), nullptr, 0, sizeof(uint32_t), nullptr);
        return;
    }
    if (ConvertTriangles(triangles, triangleCount))
        updateGroup(groupId, kTriangles, m_vertices.size(), sizeof(hbkRenderVertex), m_vertices.data(),
                    3 * m_triangleIndices.size(), sizeof(uint32_t), m_triangleIndices.data());
    else
        updateGroup(groupId, kTriangles, m_vertices.size(), sizeof(hbkRenderVertex), m_vertices.data(), 0, 0,
                    nullptr);
}

bool hbOldGLBufferRenderer::ConvertTriangles(const hbkRenderTriangle* triangles, uint64_t count) {
    m_vertices.clear();
    m_triangleIndices.clear();
    // Only this one id picks the mode for the whole group; a -1 further on is handled as a single
    // unshared corner.
    if (triangles[0].vertexIds[0] == -1) {
        m_vertices.reserve(3 * count);
        for (uint64_t t = 0; t < count; ++t)
            for (int c = 0; c < 3; ++c)
                m_vertices.push_back(CornerVertex(triangles[t], c));
        return false;
    }
    ConvertSharedTriangles(triangles, count);
    return true;
}

void hbOldGLBufferRenderer::ConvertSharedTriangles(const hbkRenderTriangle* triangles, uint64_t count) {
    // The limits start crossed, so a group without any non-negative id leaves hi below lo and gets
    // a range of 0.
    int32_t lo = std::numeric_limits<int32_t>::max();
    int32_t hi = std::numeric_limits<int32_t>::min();
    for (uint64_t t = 0; t < count; ++t)
        for (int32_t id : triangles[t].vertexIds)
            if (id >= 0) {
                lo = std::min(lo, id);
                hi = std::max(hi, id);
            }
    m_triangleIndices.resize(count);
    // A starting guess, not a bound: with no sharing at all the vector grows to 3 * count.
    m_vertices.reserve(count);

    // The size before the push is the new vertex's index.
    auto addCorner = [&](const hbkRenderTriangle& triangle, int corner) {
        uint32_t index = static_cast<uint32_t>(m_vertices.size());
        m_vertices.push_back(CornerVertex(triangle, corner));
        return index;
    };

    // The subtraction is done in 64 bits because ids 0 to 2147483647 span 2147483648 values, one
    // more than int32_t holds.
    const uint64_t range = hi >= lo ? static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1 : 0;
    // Two triangles with ids 10 to 13 have range 4, within 3 * 2 = 6, and use the table; ids 0 and
    // 1000000 have range 1000001 and go to the hash map. A range of 0 also comes here, and the
    // empty table is never read because every id is negative.
    if (range <= 3 * count) {
        m_remap.assign(range, -1);
        for (uint64_t t = 0; t < count; ++t)
            for (int c = 0; c < 3; ++c) {
                int32_t id = triangles[t].vertexIds[c];
                uint32_t index;
                if (id < 0) {
                    index = addCorner(triangles[t], c);
                } else {
                    int32_t& entry = m_remap[static_cast<std::size_t>(id - lo)];
                    // -1 marks an id not seen yet. It cannot clash with a vertex index, since the
                    // limit checked in UpdateTriangleGroup keeps indices below the int32_t
                    // maximum.
                    if (entry == -1)
                        entry = static_cast<int32_t>(addCorner(triangles[t], c));
                    index = static_cast<uint32_t>(entry);
                }
                m_triangleIndices[t][static_cast<std::size_t>(c)] = index;
            }
        return;
    }
    m_sparseRemap.clear();
    for (uint64_t t = 0; t < count; ++t)
        for (int c = 0; c < 3; ++c) {
            int32_t id = triangles[t].vertexIds[c];
            uint32_t index;
            if (id < 0) {
                index = addCorner(triangles[t], c);
            } else {
                // The 0 is a placeholder, replaced at once when the id is new; addCorner does not
                // touch the map, so the iterator stays valid.
                auto [entry, added] = m_sparseRemap.try_emplace(id, 0u);
                if (added)
                    entry->second = addCorner(triangles[t], c);
                index = entry->second;
            }
            m_triangleIndices[t][static_cast<std::size_t>(c)] = index;
        }
}

void hbOldGLBufferRenderer::UpdateLineGroup(int32_t groupId, const hbkRenderLine* lines, uint64_t lineCount) {
    // Two vertices per line must fit a signed 32-bit count, hence at most 1073741823 lines.
    CheckRecords("UpdateLineGroup", groupId, lines, lineCount, static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) / 2,
                 "lines");
    m_lineVertices.clear();
    m_lineVertices.reserve(2 * lineCount);
    for (uint64_t l = 0; l < lineCount; ++l) {
        hbkRenderLineVertex start;
        std::memcpy(start.color, lines[l].startColor, sizeof start.color);
        std::memcpy(start.position, lines[l].start, sizeof start.position);
        m_lineVertices.push_back(start);
        hbkRenderLineVertex end;
        std::memcpy(end.color, lines[l].endColor, sizeof end.color);
        std::memcpy(end.position, lines[l].end, sizeof end.position);
        m_lineVertices.push_back(end);
    }
    // A cleared vector may still return a non-null pointer to its kept storage, so null is passed
    // explicitly for an empty group.
    updateGroup(groupId, kLines, m_lineVertices.size(), sizeof(hbkRenderLineVertex),
                lineCount > 0 ? m_lineVertices.data() : nullptr, 0, 0, nullptr);
}

} // namespace CalvexUtil
