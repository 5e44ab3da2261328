#pragma once
// CalvexUtil::hbGLBufferManager: the stock's triangle and line groups kept in OpenGL buffer
// objects, the store of the two buffer renderers.
//
// Each group id (chosen by the engine) names at most one triangle group and one line group.
// A group holds a vertex buffer, an index buffer while it was last given indices, the number
// of elements to draw (indices when indexed, else vertices; 0 = nothing) and a visible flag.
// An update replaces the group's content (created on the first update of its id); an update
// with no vertices empties it (buffers released, shown again); DeleteGroup does the same. A
// group stays in its map until Clear or destruction. Unknown ids are ignored by DeleteGroup
// and UpdateGroupVisibility.
//
// Buffer objects come from the resource manager set with SetResourceManager (not owned, must
// outlive this object's groups); they are made when an update finds the group without one and
// reused by later updates. The data is copied into GL (GL_STATIC_DRAW) during the update: the
// caller's arrays are not kept.
//
// Drawing (by the stock handler, or whoever draws the stock): with the client arrays enabled
// (hbBasicGLBufferRenderer), BufferGroup::DrawTriangles or DrawLines for each visible group.
#include <cstddef>
#include <cstdint>
#include <map>

#include "render/hbGLBuffer.h"
#include "render/hbGLFunctions.h"

namespace CalvexUtil {

class hbGLResourceManager;

class hbGLBufferManager : public hbGLFunctions {
public:
    static constexpr int32_t kTriangles = 0;
    static constexpr int32_t kLines = 1;

    struct BufferGroup : public hbGLFunctions {
        hbGLBuffer vertexBuffer;
        hbGLBuffer indexBuffer;
        uint32_t count = 0;          // elements to draw; 0 = nothing
        bool visible = true;
        uint32_t vertexCount = 0;    // vertices in the vertex buffer
        bool indexed = false;        // count is a number of indices

        // Binds the group's buffers and draws it (GL_TRIANGLES or GL_LINES); offsets in bytes
        // into each vertex of stride bytes. A group with count 0, or whose buffer is neither
        // valid here nor known to glIsBuffer, is not drawn (after the report for the latter).
        // The buffers stay bound.
        void DrawTriangles(int32_t stride, std::size_t positionOffset, std::size_t colourOffset,
                           std::size_t normalOffset) const;
        void DrawLines(int32_t stride, std::size_t positionOffset, std::size_t colourOffset) const;

    private:
        // Binds the vertex buffer and, for an indexed group, the index buffer; false when the
        // group cannot be drawn from its buffers.
        bool BindBuffers() const;
    };
    using GroupMap = std::map<int32_t, BufferGroup>;

    hbGLBufferManager() = default;
    virtual ~hbGLBufferManager() { Clear(); }
    hbGLBufferManager(const hbGLBufferManager&) = delete;
    hbGLBufferManager& operator=(const hbGLBufferManager&) = delete;

    void SetResourceManager(hbGLResourceManager* manager) { m_resourceManager = manager; }
    hbGLResourceManager* GetResourceManager() const { return m_resourceManager; }

    // Replaces the group (kind kTriangles or kLines) with vertexCount vertices of vertexSize
    // bytes and, when indexCount is not 0, indexCount 32-bit indices (indexSize must be 4).
    // Throws misc::hbException, changing nothing, for another kind, a null array with a count,
    // counts beyond 2^31 - 1, an index size other than 4 or an index not below vertexCount.
    // Needs a resource manager for a group with vertices.
    void updateGroup(int32_t id, int32_t kind, uint64_t vertexCount, std::size_t vertexSize, const void* vertices,
                     uint64_t indexCount, std::size_t indexSize, const void* indices);
    // The group of the id (triangle groups first): emptied and shown.
    void DeleteGroup(int32_t id);
    void UpdateGroupVisibility(int32_t id, bool visible);
    // The triangle group of the id, else its line group, else null.
    BufferGroup* FindGroup(int32_t id);
    // Removes every group, releasing its buffers (deleted now or queued by the manager).
    void Clear();

    const GroupMap& GetTriangleGroups() const { return m_triangleGroups; }
    const GroupMap& GetLineGroups() const { return m_lineGroups; }

private:
    static void EmptyGroup(BufferGroup& group);

    GroupMap m_triangleGroups;
    GroupMap m_lineGroups;
    hbGLResourceManager* m_resourceManager = nullptr;
};

} // namespace CalvexUtil
