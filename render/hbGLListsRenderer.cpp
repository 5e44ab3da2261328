/*
 * Turns vertex arrays, with or without indices, into compiled display lists. Each update first
 * checks its arrays, then passes CompileGroup a callback that sends the vertices one by one
 * through ForEachVertex while the list is open. Triangles send colour, normal and position; lines
 * send colour and position.
 */
#include "render/hbGLListsRenderer.h"

#include <algorithm>
#include <string>

#include "foundation/hbException.h"

namespace CalvexUtil {
namespace {

void CheckArrays(const char* operation, int32_t groupId, const void* vertices, uint64_t vertexCount, bool indexed,
                 const uint32_t* indices, uint64_t indexCount) {
    auto fail = [&](const std::string& why) {
        throw misc::hbException(0, misc::hbString(std::string("CalvexUtil::hbGLListsRenderer::") + operation +
                                                  ": group " + std::to_string(groupId) + ": " + why));
    };
    // A vertex count of 0 is a request to empty the group, so null arrays are accepted with it.
    if (vertexCount == 0)
        return;
    if (vertices == nullptr)
        fail("no vertex array for " + std::to_string(vertexCount) + " vertices");
    if (!indexed || indexCount == 0)
        return;
    if (indices == nullptr)
        fail("no index array for " + std::to_string(indexCount) + " indices");
    // Testing the largest index covers all of them. With 3 vertices and indices 0, 2, 3 the
    // largest is 3 at position 2, and 3 >= 3 fails with "index 2 is 3, beyond the last of 3
    // vertices".
    const uint32_t* largest = std::max_element(indices, indices + indexCount);
    if (*largest >= vertexCount)
        fail("index " + std::to_string(largest - indices) + " is " + std::to_string(*largest) +
             ", beyond the last of " + std::to_string(vertexCount) + " vertices");
}

// Calls emit(vertex) for the vertices in index order when indexed, else in array order.
template <typename Vertex, typename Emit>
void ForEachVertex(const Vertex* vertices, uint64_t vertexCount, bool indexed, const uint32_t* indices,
                   uint64_t indexCount, Emit&& emit) {
    // Indices may repeat a vertex: 0, 1, 2, 2, 1, 3 sends six vertices from an array of four.
    if (indexed)
        for (uint64_t i = 0; i < indexCount; ++i)
            emit(vertices[indices[i]]);
    else
        for (uint64_t i = 0; i < vertexCount; ++i)
            emit(vertices[i]);
}

} // namespace

void hbGLListsRenderer::UpdateTriangleGroup(int32_t groupId, const hbkRenderVertex* vertices, uint64_t vertexCount,
                                            bool indexed, const uint32_t* indices, uint64_t indexCount, uint64_t) {
    // Must come before CompileGroup, which adds the group to the map and opens the list; a throw
    // from inside the callback would skip EndCompile and leave the list open.
    CheckArrays("UpdateTriangleGroup", groupId, vertices, vertexCount, indexed, indices, indexCount);
    CompileGroup(TriangleGroups(), groupId, vertexCount, true, [&] {
        ForEachVertex(vertices, vertexCount, indexed, indices, indexCount, [this](const hbkRenderVertex& vertex) {
            // Colour and normal only set GL's current values, and glVertex3fv takes them up, so
            // the position has to be sent last.
            glColor4fv(vertex.color);
            glNormal3fv(vertex.normal);
            glVertex3fv(vertex.position);
        });
    });
}

void hbGLListsRenderer::UpdateLineGroup(int32_t groupId, const hbkRenderLineVertex* vertices, uint64_t vertexCount,
                                        bool indexed, const uint32_t* indices, uint64_t indexCount) {
    CheckArrays("UpdateLineGroup", groupId, vertices, vertexCount, indexed, indices, indexCount);
    CompileGroup(LineGroups(), groupId, vertexCount, false, [&] {
        ForEachVertex(vertices, vertexCount, indexed, indices, indexCount, [this](const hbkRenderLineVertex& vertex) {
            glColor4fv(vertex.color);
            glVertex3fv(vertex.position);
        });
    });
}

} // namespace CalvexUtil
