/*
 * Brings a renderer up to date by comparing the record kept for it with the surface, colour,
 * filter and tint given to Draw. Draw picks the tiles to send, GatherTile fills the shared member
 * arrays with one tile's triangles, and the arrays go to whichever interface the visitor found.
 * Tiles left without triangles are deleted from the renderer. The record stays marked incomplete
 * until the end, so an exception on the way leads to a whole push at the next Draw.
 */
#include "engine/calvex/hbkCalvexDrawnGroups.h"

#include <algorithm>
#include <atomic>
#include <optional>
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
    // Leaves both pointers null, which Draw answers with an error.
    void VisitRendererBase(hbkAbstractRendererBase&) override {}
    hbkIndexedAbstractRenderer* indexed = nullptr;
    hbkAbstractRenderer* plain = nullptr;
};

// Identifiers given to renderers, unique in the process (several engines may draw into one).
std::atomic<int32_t> g_rendererCount{0};

void Copy3(const float* from, float* to) {
    to[0] = from[0], to[1] = from[1], to[2] = from[2];
}

// The colour of a vertex at position: the tint's where it gives one.
const std::array<float, 4>& VertexColor(int32_t id, std::size_t vertex, const float* position,
                                        const std::array<float, 4>& color, const hbkCalvexDrawnGroups::Tint* tint) {
    // A null result falls back to color. The reference returned may lead into the tint's own
    // storage, so callers copy the colour before they ask for the next vertex.
    const std::array<float, 4>* tinted = tint ? tint->colorAt(id, vertex, position) : nullptr;
    return tinted ? *tinted : color;
}

// Appends group (id) to the vertex and index arrays of a tile.
void AppendIndexed(int32_t id, const hbkSurfaceGroup& group, const std::array<float, 4>& color,
                   const hbkCalvexDrawnGroups::Tint* tint, std::vector<CalvexUtil::hbkRenderVertex>& vertices,
                   std::vector<uint32_t>& indices) {
    // A group's indices count from its own first vertex, so each is shifted by the vertices
    // already in the tile: with 100 there, index 5 becomes 105.
    const std::size_t base = vertices.size();
    const std::size_t count = group.positions.size() / 3;
    vertices.resize(base + count);
    const float* position = group.positions.data();
    const float* normal = group.normals.data();
    for (std::size_t v = 0; v < count; ++v, position += 3, normal += 3) {
        CalvexUtil::hbkRenderVertex& vertex = vertices[base + v];
        const std::array<float, 4>& shade = VertexColor(id, v, position, color, tint);
        for (int c = 0; c < 4; ++c)
            vertex.color[c] = shade[static_cast<std::size_t>(c)];
        Copy3(position, vertex.position);
        Copy3(normal, vertex.normal);
    }
    const std::size_t first = indices.size();
    indices.resize(first + group.indices.size());
    for (std::size_t i = 0; i < group.indices.size(); ++i)
        indices[first + i] = static_cast<uint32_t>(base + group.indices[i]);
}

// Appends group (id) to the triangles of a tile whose vertices numbered so far are base.
void AppendTriangles(int32_t id, const hbkSurfaceGroup& group, const std::array<float, 4>& color,
                     const hbkCalvexDrawnGroups::Tint* tint, std::size_t base,
                     std::vector<CalvexUtil::hbkRenderTriangle>& triangles) {
    const std::size_t first = triangles.size();
    triangles.resize(first + group.TriangleCount());
    for (std::size_t t = 0; t < group.TriangleCount(); ++t) {
        CalvexUtil::hbkRenderTriangle& triangle = triangles[first + t];
        for (int corner = 0; corner < 3; ++corner) {
            const uint32_t v = group.indices[3 * t + static_cast<std::size_t>(corner)];
            Copy3(&group.positions[3 * v], triangle.positions[corner]);
            Copy3(&group.normals[3 * v], triangle.normals[corner]);
            const std::array<float, 4>& shade = VertexColor(id, v, &group.positions[3 * v], color, tint);
            for (int c = 0; c < 4; ++c)
                triangle.colors[corner][c] = shade[static_cast<std::size_t>(c)];
            // Corners that share a vertex carry copies of its data but the same id, the number the
            // vertex would have in an indexed tile.
            triangle.vertexIds[corner] = static_cast<int32_t>(base + v);
        }
        for (uint8_t& byte : triangle.reserved)
            byte = 0;
    }
}

// Adds to blocks the groups that marks of the tint added after version since may colour (by
// the group's bounding box).
void AddTintedGroups(const hbkSurfaceGroups& surface, const hbkCalvexDrawnGroups::Tint& tint, uint64_t since,
                     std::vector<int32_t>& blocks) {
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        const hbkSurfaceGroup& group = surface.Group(id);
        if (group.Empty())
            continue;
        // Seeding the box from the first vertex relies on the Empty check above; the loop then
        // starts at the second vertex.
        float lo[3] = {group.positions[0], group.positions[1], group.positions[2]};
        float hi[3] = {lo[0], lo[1], lo[2]};
        for (std::size_t v = 3; v < group.positions.size(); v += 3)
            for (std::size_t c = 0; c < 3; ++c) {
                lo[c] = std::min(lo[c], group.positions[v + c]);
                hi[c] = std::max(hi[c], group.positions[v + c]);
            }
        // The box test may pass for a group no mark colours, which costs only a needless push. An
        // id may already be in blocks; Draw drops the repeats once ids have become tile numbers.
        if (tint.touchedSince(since, lo, hi))
            blocks.push_back(id);
    }
}

} // namespace

bool hbkCalvexDrawnGroups::GatherTile(const hbkSurfaceGroups& surface, const hbkCalvexDrawTiles& tiles, int32_t tile,
                                      bool indexed, const std::array<float, 4>& color, const Filter& filter,
                                      const Tint* tint) {
    m_vertices.clear();
    m_indices.clear();
    m_triangles.clear();
    std::size_t vertexCount = 0;  // of the non-indexed triangles
    tiles.BlocksOf(tile, m_tileBlocks);
    for (const int32_t id : m_tileBlocks) {
        if (surface.Group(id).Empty())
            continue;
        // a tint paints vertices: the group as extracted, a vertex in every cell; a group of one
        // colour goes merged
        const std::array<float, 4>* one = tint && tint->groupColor ? tint->groupColor(id) : nullptr;
        const std::array<float, 4> shade = one ? *one : color;
        // A group of one colour drops the tint here, so colorAt is not asked for its vertices and
        // shade colours them all.
        const Tint* painting = one ? nullptr : tint;
        // Painted is handed m_unmerged to work in, and the next painted group uses it again, so a
        // group must be appended before the loop goes on.
        const hbkSurfaceGroup& full = painting ? surface.Painted(id, m_scratch, m_unmerged) : surface.Group(id);
        const hbkSurfaceGroup& group = filter && !full.Empty() ? filter(id, full) : full;
        if (group.Empty())
            continue;
        if (indexed) {
            AppendIndexed(id, group, shade, painting, m_vertices, m_indices);
        } else {
            AppendTriangles(id, group, shade, painting, vertexCount, m_triangles);
            // Counts vertices, not corners, so that the next group's ids start just past this
            // one's.
            vertexCount += group.positions.size() / 3;
        }
    }
    return indexed ? !m_indices.empty() : !m_triangles.empty();
}

bool hbkCalvexDrawnGroups::Draw(hbkAbstractRendererBase& renderer, const hbkSurfaceGroups* surface,
                                uint64_t stockSerial, const std::array<float, 4>& color, const Filter& filter,
                                uint64_t filterStamp, const Tint* tint, const std::vector<Extra>& extras) {
    RendererKind kind;
    renderer.AcceptRendererVisitor(kind);
    // Checked before a record is looked up or made, so a refused renderer leaves nothing in
    // m_records.
    CheckValue(kind.indexed || kind.plain, "hbMotraxCalvex::Draw",
               "the renderer is neither an indexed nor a non-indexed renderer");

    // A renderer whose number has no record here gets a new number first, and its record then
    // starts incomplete. One last numbered by another object of this class is treated the same
    // way.
    if (m_records.find(renderer.GetIdentifier()) == m_records.end())
        renderer.SetIdentifier(++g_rendererCount);
    Record& record = m_records[renderer.GetIdentifier()];
    // Any of these differences can change every tile. No tint counts as stamp 0, which a tint must
    // not use, so switching a tint on or off also forces a whole push.
    const bool whole = !record.complete || record.stockSerial != stockSerial || record.color != color ||
                       record.filterStamp != filterStamp || record.tintStamp != (tint ? tint->stamp : 0);
    // Until this Draw has finished, the renderer counts as holding an unknown state.
    record.complete = false;
    bool pushed = false;
    // The tiles to gather anew, ascending, each once: after a whole push every tile with a
    // non-empty group, else the tiles of the groups changed, appeared or vanished (and tinted).
    std::vector<int32_t> toGather;
    // Without a surface there are no block counts to build the tile map from; no tiles are
    // gathered then, and the last pass deletes what the renderer holds.
    std::optional<hbkCalvexDrawTiles> tiles;
    if (surface) {
        tiles.emplace(*surface);
        std::vector<int32_t> blocks;
        if (whole) {
            // Blocks without triangles are left out; tiles the renderer still holds of them go in
            // the last pass.
            blocks = surface->GroupsWithTriangles();
        } else {
            hbkSurfaceGroups::Changes changes = surface->ChangesSince(record.version);
            blocks = std::move(changes.changed);
            blocks.insert(blocks.end(), changes.appeared.begin(), changes.appeared.end());
            // A vanished group's tile must be sent again without it, or deleted when it was the
            // last one there.
            blocks.insert(blocks.end(), changes.vanished.begin(), changes.vanished.end());
            if (tint && tint->marks != record.tintMarks)
                AddTintedGroups(*surface, *tint, record.tintMarks, blocks);
        }
        for (const int32_t id : blocks)
            toGather.push_back(tiles->TileOf(id));
        // Several blocks share a tile: in a grid 8 blocks wide, blocks 0, 1 and 4 give tiles 0, 0
        // and 1, so tiles 0 and 1 are pushed once each. The binary search below also needs the
        // order.
        std::sort(toGather.begin(), toGather.end());
        toGather.erase(std::unique(toGather.begin(), toGather.end()), toGather.end());
    }
    for (const int32_t tile : toGather) {
        if (!GatherTile(*surface, *tiles, tile, kind.indexed != nullptr, color, filter, tint)) {
            // nothing of it left (or all of it filtered out)
            if (record.held.erase(tile) != 0) {
                // Reached only when erase found the tile, so a tile the renderer was never sent is
                // not deleted.
                renderer.DeleteGroup(tile);
                pushed = true;
            }
            continue;
        }
        // Noted before the push, so that if the renderer throws midway the tile still counts as
        // held and a later Draw can delete it.
        record.held.insert(tile);
        if (kind.indexed)
            kind.indexed->UpdateTriangleGroup(tile, m_vertices.data(), m_vertices.size(), true, m_indices.data(),
                                              m_indices.size(), 0);
        else
            kind.plain->UpdateTriangleGroup(tile, m_triangles.data(), m_triangles.size(), 0);
        pushed = true;
    }
    // record.tintMarks still holds the marks of the last finished Draw, because it is overwritten
    // only at the end; the extras therefore react to the same change as the tinted tiles.
    if (whole || (tint && tint->marks != record.tintMarks)) {
        for (const Extra& extra : extras) {
            m_vertices.clear();
            m_indices.clear();
            m_triangles.clear();
            if (extra.group->Empty())
                continue;
            record.held.insert(extra.id);
            // Puts the extra among the ids just sent, so the last pass keeps it. An empty extra is
            // not listed, so on a whole push a copy still held is deleted.
            toGather.push_back(extra.id);
            if (kind.indexed) {
                AppendIndexed(extra.id, *extra.group, color, tint, m_vertices, m_indices);
                kind.indexed->UpdateTriangleGroup(extra.id, m_vertices.data(), m_vertices.size(), true,
                                                  m_indices.data(), m_indices.size(), 0);
            } else {
                // An extra is a triangle group of its own, so its vertex ids start at 0.
                AppendTriangles(extra.id, *extra.group, color, tint, 0, m_triangles);
                kind.plain->UpdateTriangleGroup(extra.id, m_triangles.data(), m_triangles.size(), 0);
            }
            pushed = true;
        }
        // The extras' ids were appended after the sorted tiles, and the binary search needs the
        // whole list in order.
        std::sort(toGather.begin(), toGather.end());
    }
    // After a whole push (or without a surface) the renderer may hold tiles that were not
    // gathered: they have no triangles now.
    if (whole || !surface) {
        for (auto id = record.held.begin(); id != record.held.end();) {
            if (std::binary_search(toGather.begin(), toGather.end(), *id)) {
                ++id;
                continue;
            }
            // With 0, 1 and 5 held and 0 and 5 gathered, only 1 is deleted. The id leaves held
            // after the call, so it stays noted if the renderer throws.
            renderer.DeleteGroup(*id);
            id = record.held.erase(id);
            pushed = true;
        }
    }
    // Written only once every push and deletion has succeeded. After an exception the old values
    // remain, but complete is false and the next Draw is whole whatever they say.
    record.stockSerial = stockSerial;
    record.version = surface ? surface->Version() : 0;
    record.color = color;
    record.filterStamp = filterStamp;
    record.tintStamp = tint ? tint->stamp : 0;
    record.tintMarks = tint ? tint->marks : 0;
    record.complete = true;
    return pushed;
}

// Clears only the flag and keeps each record with its held tiles: the next whole push needs them
// to delete tiles that no longer have triangles.
void hbkCalvexDrawnGroups::InvalidateAll() {
    for (auto& [renderer, record] : m_records)
        record.complete = false;
}

} // namespace calvex
