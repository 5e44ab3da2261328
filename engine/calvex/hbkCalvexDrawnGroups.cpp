#include "engine/calvex/hbkCalvexDrawnGroups.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <vector>

#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"

namespace calvex {

namespace {

using CalvexUtil::hbkAbstractRenderer;
using CalvexUtil::hbkAbstractRendererBase;
using CalvexUtil::hbkIndexedAbstractRenderer;

// Finds which of the two renderer interfaces a renderer implements.
class RendererKind final : public CalvexUtil::hbkRendererVisitor {
public:
    void VisitIndexedRenderer(hbkIndexedAbstractRenderer& renderer) override { indexed = &renderer; }
    void VisitRenderer(hbkAbstractRenderer& renderer) override { plain = &renderer; }
    void VisitRendererBase(hbkAbstractRendererBase&) override {}
    hbkIndexedAbstractRenderer* indexed = nullptr;
    hbkAbstractRenderer* plain = nullptr;
};

// Identifiers given to renderers, unique in the process (several engines may draw into one).
std::atomic<int32_t> g_rendererCount{0};

void Copy3(const float* from, float* to) {
    to[0] = from[0], to[1] = from[1], to[2] = from[2];
}

// The arrays handed to renderers are built in memory kept between pushes (a renderer copies
// what it needs before it returns): a Draw after a move pushes a few groups of some thousand
// vertices each, and allocating and freeing their arrays again for every group cost more
// than filling them.
// The colour of a vertex at position: the tint's where it gives one.
const std::array<float, 4>& VertexColor(int32_t id, std::size_t vertex, const float* position,
                                        const std::array<float, 4>& color, const hbkCalvexDrawnGroups::Tint* tint) {
    const std::array<float, 4>* tinted = tint ? tint->colorAt(id, vertex, position) : nullptr;
    return tinted ? *tinted : color;
}

void PushIndexed(hbkIndexedAbstractRenderer& renderer, int32_t id, const hbkSurfaceGroup& group,
                 const std::array<float, 4>& color, const hbkCalvexDrawnGroups::Tint* tint,
                 std::vector<CalvexUtil::hbkRenderVertex>& vertices) {
    const std::size_t count = group.positions.size() / 3;
    vertices.resize(count);
    const float* position = group.positions.data();
    const float* normal = group.normals.data();
    for (std::size_t v = 0; v < count; ++v, position += 3, normal += 3) {
        CalvexUtil::hbkRenderVertex& vertex = vertices[v];
        const std::array<float, 4>& shade = VertexColor(id, v, position, color, tint);
        for (int c = 0; c < 4; ++c)
            vertex.color[c] = shade[static_cast<std::size_t>(c)];
        Copy3(position, vertex.position);
        Copy3(normal, vertex.normal);
    }
    renderer.UpdateTriangleGroup(id, vertices.data(), vertices.size(), true, group.indices.data(),
                                 group.indices.size(), 0);
}

void PushTriangles(hbkAbstractRenderer& renderer, int32_t id, const hbkSurfaceGroup& group,
                   const std::array<float, 4>& color, const hbkCalvexDrawnGroups::Tint* tint,
                   std::vector<CalvexUtil::hbkRenderTriangle>& triangles) {
    triangles.resize(group.TriangleCount());
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        CalvexUtil::hbkRenderTriangle& triangle = triangles[t];
        for (int corner = 0; corner < 3; ++corner) {
            const uint32_t v = group.indices[3 * t + static_cast<std::size_t>(corner)];
            Copy3(&group.positions[3 * v], triangle.positions[corner]);
            Copy3(&group.normals[3 * v], triangle.normals[corner]);
            const std::array<float, 4>& shade = VertexColor(id, v, &group.positions[3 * v], color, tint);
            for (int c = 0; c < 4; ++c)
                triangle.colors[corner][c] = shade[static_cast<std::size_t>(c)];
            triangle.vertexIds[corner] = static_cast<int32_t>(v);
        }
        for (uint8_t& byte : triangle.reserved)
            byte = 0;
    }
    renderer.UpdateTriangleGroup(id, triangles.data(), triangles.size(), 0);
}

// Adds to toPush the groups not in it that marks of the tint added after version since may
// colour (by the group's bounding box).
void AddTintedGroups(const hbkStockSurface& surface, const hbkCalvexDrawnGroups::Tint& tint, uint64_t since,
                     std::vector<int32_t>& toPush) {
    const std::set<int32_t> queued(toPush.begin(), toPush.end());
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        const hbkSurfaceGroup& group = surface.Group(id);
        if (group.Empty() || queued.count(id) != 0)
            continue;
        float lo[3] = {group.positions[0], group.positions[1], group.positions[2]};
        float hi[3] = {lo[0], lo[1], lo[2]};
        for (std::size_t v = 3; v < group.positions.size(); v += 3)
            for (std::size_t c = 0; c < 3; ++c) {
                lo[c] = std::min(lo[c], group.positions[v + c]);
                hi[c] = std::max(hi[c], group.positions[v + c]);
            }
        if (tint.touchedSince(since, lo, hi))
            toPush.push_back(id);
    }
}

} // namespace

bool hbkCalvexDrawnGroups::Draw(hbkAbstractRendererBase& renderer, const hbkStockSurface* surface,
                                uint64_t stockSerial, const std::array<float, 4>& color, const Filter& filter,
                                uint64_t filterStamp, const Tint* tint) {
    RendererKind kind;
    renderer.AcceptRendererVisitor(kind);
    CheckValue(kind.indexed || kind.plain, "hbMotraxCalvex::Draw",
               "the renderer is neither an indexed nor a non-indexed renderer");
    const auto push = [&](int32_t id, const hbkSurfaceGroup& group, const std::array<float, 4>& shade,
                          const Tint* tinted) {
        if (kind.indexed)
            PushIndexed(*kind.indexed, id, group, shade, tinted, m_vertices);
        else
            PushTriangles(*kind.plain, id, group, shade, tinted, m_triangles);
    };

    if (m_records.find(renderer.GetIdentifier()) == m_records.end())
        renderer.SetIdentifier(++g_rendererCount);
    Record& record = m_records[renderer.GetIdentifier()];
    const bool whole = !record.complete || record.stockSerial != stockSerial || record.color != color ||
                       record.filterStamp != filterStamp || record.tintStamp != (tint ? tint->stamp : 0);
    // Until this Draw has finished, the renderer counts as holding an unknown state.
    record.complete = false;
    bool pushed = false;
    std::vector<int32_t> toPush;
    // The groups the renderer may hold without triangles now: after a whole push, any; else
    // those that vanished since its last Draw (the others it holds are unchanged or pushed).
    std::vector<int32_t> vanished;
    const bool scanHeld = whole || !surface;
    if (surface && whole) {
        for (int32_t id = 0; id < surface->GroupCount(); ++id)
            if (!surface->Group(id).Empty())
                toPush.push_back(id);
    } else if (surface) {
        hbkStockSurface::Changes changes = surface->ChangesSince(record.version);
        toPush = std::move(changes.changed);
        toPush.insert(toPush.end(), changes.appeared.begin(), changes.appeared.end());
        vanished = std::move(changes.vanished);
        if (tint && tint->marks != record.tintMarks)
            AddTintedGroups(*surface, *tint, record.tintMarks, toPush);
    }
    for (int32_t id : toPush) {
        // a tint paints vertices: the group as extracted, a vertex in every cell; a group of one
        // colour goes merged
        const std::array<float, 4>* whole = tint && tint->groupColor ? tint->groupColor(id) : nullptr;
        const bool unmerged = tint && !whole && !surface->Group(id).Empty();
        if (unmerged)
            surface->ExtractUnmerged(id, m_scratch, m_unmerged);
        const hbkSurfaceGroup& full = unmerged ? m_unmerged : surface->Group(id);
        const hbkSurfaceGroup& group = filter && !full.Empty() ? filter(id, full) : full;
        if (group.Empty()) {
            // all of it filtered out: shown as a group that vanished
            if (record.held.erase(id) != 0) {
                renderer.DeleteGroup(id);
                pushed = true;
            }
            continue;
        }
        record.held.insert(id);
        push(id, group, whole ? *whole : color, whole ? nullptr : tint);
        pushed = true;
    }
    // Delete what the renderer holds and the surface no longer has.
    const auto gone = [&](int32_t id) {
        return !surface || id >= surface->GroupCount() || surface->Group(id).Empty();
    };
    if (scanHeld) {
        for (auto id = record.held.begin(); id != record.held.end();) {
            if (!gone(*id)) {
                ++id;
                continue;
            }
            renderer.DeleteGroup(*id);
            id = record.held.erase(id);
            pushed = true;
        }
    } else {
        for (int32_t id : vanished) {
            const auto held = record.held.find(id);
            if (held == record.held.end() || !gone(id))
                continue;
            renderer.DeleteGroup(id);
            record.held.erase(held);
            pushed = true;
        }
    }
    record.stockSerial = stockSerial;
    record.version = surface ? surface->Version() : 0;
    record.color = color;
    record.filterStamp = filterStamp;
    record.tintStamp = tint ? tint->stamp : 0;
    record.tintMarks = tint ? tint->marks : 0;
    record.complete = true;
    return pushed;
}

void hbkCalvexDrawnGroups::InvalidateAll() {
    for (auto& [renderer, record] : m_records)
        record.complete = false;
}

} // namespace calvex
