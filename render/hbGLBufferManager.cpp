/*
 * Checks an update in full, copies its arrays into buffer objects and records how many elements to
 * draw; drawing later binds those buffers and passes byte offsets into them. The recorded count,
 * vertexCount and indexed flag must match what was uploaded, since the draw calls rely on them
 * without looking at the data again. Emptied groups keep their map entry until Clear.
 */
#include "render/hbGLBufferManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "foundation/hbException.h"
#include "render/hbGLResourceManager.h"

namespace CalvexUtil {
namespace {

// Counts reach GL as GLsizei, a signed 32-bit type, so this is the largest that converts
// unchanged.
constexpr uint64_t kMaxCount = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());

[[noreturn]] void ThrowBadUpdate(int32_t id, const std::string& why) {
    throw misc::hbException(
        0, misc::hbString("CalvexUtil::hbGLBufferManager::updateGroup: group " + std::to_string(id) + ": " + why));
}

// The order of the checks matters: an update without vertices returns before the arrays are looked
// at, so null pointers are accepted when a group is being emptied. Likewise the index array and
// index size are ignored when indexCount is 0.
void CheckUpdate(int32_t id, uint64_t vertexCount, std::size_t vertexSize, const void* vertices, uint64_t indexCount,
                 std::size_t indexSize, const void* indices) {
    if (vertexCount > kMaxCount || indexCount > kMaxCount)
        ThrowBadUpdate(id, std::to_string(vertexCount) + " vertices and " + std::to_string(indexCount) +
                               " indices exceed the 2147483647 a group can draw");
    if (vertexCount == 0)
        return;
    if (vertices == nullptr)
        ThrowBadUpdate(id, "no vertex array for " + std::to_string(vertexCount) + " vertices");
    // Dividing avoids a product that could overflow. With 32-byte vertices the limit is 2147483647
    // / 32, rounded down to 67108863 vertices.
    if (vertexSize == 0 || vertexCount > kMaxCount / vertexSize)
        ThrowBadUpdate(id, "vertex size " + std::to_string(vertexSize) + " bytes cannot be uploaded");
    if (indexCount == 0)
        return;
    if (indices == nullptr)
        ThrowBadUpdate(id, "no index array for " + std::to_string(indexCount) + " indices");
    if (indexSize != sizeof(uint32_t))
        ThrowBadUpdate(id, "index size " + std::to_string(indexSize) + " bytes; indices are 32-bit");
    const uint32_t* first = static_cast<const uint32_t*>(indices);
    const uint32_t* last = first + indexCount;
    // The largest index decides for all of them: with 4 vertices, the indices 0, 1, 4 are refused
    // because 4 >= 4, and the message names position 2.
    const uint32_t* largest = std::max_element(first, last);
    if (*largest >= vertexCount)
        ThrowBadUpdate(id, "index " + std::to_string(largest - first) + " is " + std::to_string(*largest) +
                               ", beyond the last of " + std::to_string(vertexCount) + " vertices");
}

// The buffer may be used: valid here, or, after the report, still known to GL.
bool Usable(const hbGLBuffer& buffer, const hbGLFunctions& gl, const char* report) {
    if (buffer.IsValid())
        return true;
    buffer.ReportError(report);
    return gl.glIsBuffer(buffer.GetName()) != hbGLDefines::GL_FALSE;
}

} // namespace

void hbGLBufferManager::updateGroup(int32_t id, int32_t kind, uint64_t vertexCount, std::size_t vertexSize,
                                    const void* vertices, uint64_t indexCount, std::size_t indexSize,
                                    const void* indices) {
    if (kind != kTriangles && kind != kLines)
        throw misc::hbException(0, L"CalvexUtil::hbGLBufferManager::updateGroup: Unknown primitives type");
    // Runs before try_emplace, so a refused update neither adds a group nor alters one.
    CheckUpdate(id, vertexCount, vertexSize, vertices, indexCount, indexSize, indices);

    BufferGroup& group = (kind == kTriangles ? m_triangleGroups : m_lineGroups).try_emplace(id).first->second;
    if (vertexCount == 0) {
        if (group.count != 0)
            EmptyGroup(group);
        return;
    }

    // Buffers are made when the group lacks them; an index buffer that no longer fits the
    // group's form (plain vertices now) is released, so that it is never drawn with a count
    // that belongs to other data.
    if (group.vertexBuffer.IsEmpty())
        group.vertexBuffer.Create(m_resourceManager);
    if (indexCount > 0 && group.indexBuffer.IsEmpty())
        group.indexBuffer.Create(m_resourceManager);
    else if (indexCount == 0)
        group.indexBuffer.Release();

    group.vertexCount = static_cast<uint32_t>(vertexCount);
    group.indexed = indexCount > 0;
    // 4 vertices with 6 indices give a count of 6; 6 vertices without indices give 6 as well.
    group.count = static_cast<uint32_t>(group.indexed ? indexCount : vertexCount);

    if (Usable(group.vertexBuffer, *this, "Error! Cannot allocate invalid hbGLBuffer")) {
        glBindBuffer(GL_ARRAY_BUFFER, group.vertexBuffer.GetName());
        // glBufferData replaces the whole store, so a reused buffer can take a larger or smaller
        // array. CheckUpdate has already bounded the product.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * vertexSize), vertices, GL_STATIC_DRAW);
        // With no buffer bound, later pointer calls elsewhere take real addresses again instead of
        // offsets.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    if (!group.indexed)
        return;
    if (Usable(group.indexBuffer, *this, "Error! Cannot allocate invalid hbGLBuffer")) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, group.indexBuffer.GetName());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * indexSize), indices,
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

// Resets the entry in place instead of erasing it, so a pointer from FindGroup stays good and the
// next update of the id makes new buffers.
void hbGLBufferManager::EmptyGroup(BufferGroup& group) {
    group.count = 0;
    group.vertexCount = 0;
    group.indexed = false;
    group.visible = true;
    group.vertexBuffer.Release();
    group.indexBuffer.Release();
}

void hbGLBufferManager::DeleteGroup(int32_t id) {
    if (BufferGroup* group = FindGroup(id))
        EmptyGroup(*group);
}

void hbGLBufferManager::UpdateGroupVisibility(int32_t id, bool visible) {
    if (BufferGroup* group = FindGroup(id))
        group->visible = visible;
}

hbGLBufferManager::BufferGroup* hbGLBufferManager::FindGroup(int32_t id) {
    if (auto found = m_triangleGroups.find(id); found != m_triangleGroups.end())
        return &found->second;
    if (auto found = m_lineGroups.find(id); found != m_lineGroups.end())
        return &found->second;
    return nullptr;
}

// Erasing the entries runs the hbGLBuffer destructors, which hand the names back to the manager,
// so the manager must still be alive.
void hbGLBufferManager::Clear() {
    m_triangleGroups.clear();
    m_lineGroups.clear();
}

namespace {

// While a buffer is bound, GL reads a pointer argument as a byte offset into it; offset 12 is
// therefore passed as address 12.
const void* ByteOffset(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

} // namespace

bool hbGLBufferManager::BufferGroup::BindBuffers() const {
    if (!Usable(vertexBuffer, *this, "Error! Cannot bind invalid hbGLBuffer"))
        return false;
    // Must come before the pointer calls, which capture the buffer bound to GL_ARRAY_BUFFER at
    // that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.GetName());
    if (!indexed)
        return true;
    if (!Usable(indexBuffer, *this, "Error! Cannot bind invalid hbGLBuffer"))
        return false;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.GetName());
    return true;
}

void hbGLBufferManager::BufferGroup::DrawTriangles(int32_t stride, std::size_t positionOffset,
                                                   std::size_t colourOffset, std::size_t normalOffset) const {
    // The count is tested first, so an emptied group is skipped without a report about its missing
    // buffer.
    if (count == 0 || !BindBuffers())
        return;
    glVertexPointer(3, GL_FLOAT, stride, ByteOffset(positionOffset));
    glNormalPointer(GL_FLOAT, stride, ByteOffset(normalOffset));
    glColorPointer(4, GL_FLOAT, stride, ByteOffset(colourOffset));
    // The upload check keeps indices below vertexCount, which makes 0 to vertexCount - 1 a true
    // range. updateGroup sets a nonzero count only together with vertices, so the subtraction does
    // not wrap.
    if (indexed)
        glDrawRangeElements(GL_TRIANGLES, 0, vertexCount - 1, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            ByteOffset(0));
    else
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
}

// Leaves the normal pointer as it was; only positions and colours are set for lines.
void hbGLBufferManager::BufferGroup::DrawLines(int32_t stride, std::size_t positionOffset,
                                               std::size_t colourOffset) const {
    if (count == 0 || !BindBuffers())
        return;
    glVertexPointer(3, GL_FLOAT, stride, ByteOffset(positionOffset));
    glColorPointer(4, GL_FLOAT, stride, ByteOffset(colourOffset));
    if (indexed)
        glDrawElements(GL_LINES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, ByteOffset(0));
    else
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(count));
}

} // namespace CalvexUtil
