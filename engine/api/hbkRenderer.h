#pragma once
// The renderer interfaces through which hbMotraxCalvex::Draw pushes the stock's changed
// triangle and line groups, and the visitor through which the engine learns which of the two
// kinds it was given.
//
// Contract for the engine (the caller of these operations):
// - it calls them only during hbMotraxCalvex::Draw, on the thread that called Draw;
// - an update replaces the group's content; count 0 empties the group, which stays known;
//   groups are created by their first update; DeleteGroup frees a group, which stays known,
//   empty and shown; UpdateGroupVisibility is sent only for groups already updated;
// - arrays belong to the engine and are valid only during the call;
// - indexed renderers: indexed is true exactly when indexCount is not 0, and one group keeps
//   one form;
// - a renderer may throw; the exception leaves Draw.
// The last 64-bit argument of UpdateTriangleGroup is reserved; renderers do not read it.
// PrepareTriangleGroup announces an UpdateTriangleGroup with the same arguments; the
// renderers of this system do nothing on it.
#include <cstdint>

#include "engine/api/hbkRenderRecords.h"

namespace CalvexUtil {

class hbkAbstractRendererBase;
class hbkAbstractRenderer;
class hbkIndexedAbstractRenderer;

// Implemented by the engine.
class hbkRendererVisitor {
public:
    virtual void VisitIndexedRenderer(hbkIndexedAbstractRenderer& renderer) = 0;
    virtual void VisitRenderer(hbkAbstractRenderer& renderer) = 0;
    virtual void VisitRendererBase(hbkAbstractRendererBase& renderer) = 0;

protected:
    ~hbkRendererVisitor() = default;
};

class hbkAbstractRendererBase {
public:
    virtual ~hbkAbstractRendererBase() = default;
    virtual void UpdateGroupVisibility(int32_t groupId, bool visible) = 0;
    virtual void DeleteGroup(int32_t groupId) = 0;
    virtual void SetIdentifier(int32_t identifier) { m_identifier = identifier; }
    virtual void AcceptRendererVisitor(hbkRendererVisitor& visitor) { visitor.VisitRendererBase(*this); }

    int32_t GetIdentifier() const { return m_identifier; }

private:
    int32_t m_identifier = -1;
};

// Non-indexed: every triangle and line carries its own corners.
class hbkAbstractRenderer : public hbkAbstractRendererBase {
public:
    void AcceptRendererVisitor(hbkRendererVisitor& visitor) override { visitor.VisitRenderer(*this); }
    virtual void UpdateTriangleGroup(int32_t groupId, const hbkRenderTriangle* triangles, uint64_t triangleCount,
                                     uint64_t reserved) = 0;
    virtual void PrepareTriangleGroup(int32_t, const hbkRenderTriangle*, uint64_t, uint64_t) {}
    virtual void UpdateLineGroup(int32_t groupId, const hbkRenderLine* lines, uint64_t lineCount) = 0;
};

// Indexed: vertex arrays, with index arrays (three per triangle, two per line) when indexed.
class hbkIndexedAbstractRenderer : public hbkAbstractRendererBase {
public:
    void AcceptRendererVisitor(hbkRendererVisitor& visitor) override { visitor.VisitIndexedRenderer(*this); }
    virtual void UpdateTriangleGroup(int32_t groupId, const hbkRenderVertex* vertices, uint64_t vertexCount,
                                     bool indexed, const uint32_t* indices, uint64_t indexCount,
                                     uint64_t reserved) = 0;
    virtual void PrepareTriangleGroup(int32_t, const hbkRenderVertex*, uint64_t, bool, const uint32_t*, uint64_t) {}
    virtual void UpdateLineGroup(int32_t groupId, const hbkRenderLineVertex* vertices, uint64_t vertexCount,
                                 bool indexed, const uint32_t* indices, uint64_t indexCount) = 0;
};

} // namespace CalvexUtil
