// Hidden chunks in the drawing and chunk picking (engine/hbkChunkSurface.h).
//
// ChunkSet::SetChunkVisible(id, false) hides a chunk: Draw and UpdateDisplay leave out the
// surface triangles that belong to it. The chunk is remembered by a lattice node inside its
// material, so it stays hidden while cuts elsewhere add or remove chunks and renumber them;
// when that node's material is cut away, or the workpiece is replaced (reset, a new stock, a
// split or merge that rebuilds it), the chunk is shown again. SetChunkVisible(id, true) shows
// it again. While chunks are hidden each Draw after a change of the stock finds the chunks
// again, and a renderer gets every group again when the hidden ids or the chunk count change.
//
// PickChunk(x, y): the ray of the pixel in the camera of the last Draw or UpdateDisplay
// (hbkCalvexPickRay.h); the chunk of the first visible surface triangle on it is the picked
// chunk. Nothing hit, no stock or no camera yet: false, and the
// id is left as it is.
#include <GL/gl.h>

#include <cmath>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexPickRay.h"
#include "engine/hbkChunkSurface.h"

namespace calvex {

void hbkCalvexEngine::SetChunkHidden(int32_t chunkId, bool hidden) {
    const char* operation = "hbMotraxCalvex::ChunkSet::SetChunkVisible";
    const hbkChunkMap* chunks = Chunks();
    const int32_t count = chunks ? chunks->count : 0;
    CheckValue(chunkId >= 1 && chunkId <= count, operation,
               "there is no chunk " + std::to_string(chunkId) + " (the stock has " + std::to_string(count) + ")");
    const std::vector<bool> flags = HiddenChunkFlags();
    const bool isHidden = static_cast<std::size_t>(chunkId) < flags.size() && flags[static_cast<std::size_t>(chunkId)];
    if (hidden == isHidden)
        return;
    hbkChunkLookup lookup(m_workpiece->Core(), *chunks);
    if (!hidden) {
        std::erase_if(m_hiddenChunks, [&](const HiddenChunk& h) {
            return lookup.AtNode(h.node[0], h.node[1], h.node[2]) == chunkId;
        });
        return;
    }
    HiddenChunk chunk;
    // a chunk thinner than the pitch everywhere has no node and no surface of its own to hide
    if (!lookup.NodeOf(chunkId, chunk.node))
        return;
    m_hiddenChunks.push_back(chunk);
    m_hiddenSerial = m_workpiece->Serial();
}

std::vector<bool> hbkCalvexEngine::HiddenChunkFlags() {
    if (m_hiddenChunks.empty())
        return {};
    if (!m_workpiece || m_hiddenSerial != m_workpiece->Serial()) {
        m_hiddenChunks.clear();
        return {};
    }
    const hbkChunkMap* chunks = Chunks();
    hbkChunkLookup lookup(m_workpiece->Core(), *chunks);
    std::vector<bool> hidden(static_cast<std::size_t>(chunks->count) + 1, false);
    std::erase_if(m_hiddenChunks, [&](const HiddenChunk& h) {
        const int id = lookup.AtNode(h.node[0], h.node[1], h.node[2]);
        if (id > 0)
            hidden[static_cast<std::size_t>(id)] = true;
        return id <= 0;  // cut away
    });
    if (m_hiddenChunks.empty())
        return {};
    return hidden;
}

std::function<const hbkSurfaceGroup&(int32_t, const hbkSurfaceGroup&)> hbkCalvexEngine::DrawFilter(
    uint64_t& stamp) {
    const std::vector<bool> hidden = HiddenChunkFlags();
    // what the filter drops changes with the hidden ids, with the chunks (their count) and with
    // the zoom box
    std::vector<float> key;
    if (!hidden.empty()) {
        key.push_back(static_cast<float>(hidden.size()) - 1);
        for (std::size_t id = 1; id < hidden.size(); ++id)
            if (hidden[id])
                key.push_back(static_cast<float>(id));
    }
    std::array<float, 6> zoom{};
    if (m_zoomBox) {
        const hbkPoint3f& a = (*m_zoomBox)[0];
        const hbkPoint3f& b = (*m_zoomBox)[1];
        zoom = {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z),
                std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
        key.push_back(-1);  // apart from the chunk ids
        key.insert(key.end(), zoom.begin(), zoom.end());
    }
    if (key != m_drawFilterKey) {
        m_drawFilterKey = key;
        ++m_drawFilterStamp;
    }
    stamp = m_drawFilterStamp;
    if (hidden.empty() && !m_zoomBox)
        return nullptr;
    std::shared_ptr<hbkChunkLookup> lookup;
    if (!hidden.empty())
        lookup = std::make_shared<hbkChunkLookup>(m_workpiece->Core(), *Chunks());
    const bool zoomed = m_zoomBox.has_value();
    return [this, lookup, hidden, zoomed, zoom](int32_t, const hbkSurfaceGroup& group) -> const hbkSurfaceGroup& {
        hbkSurfaceGroup& out = m_filteredGroup;
        out.positions = group.positions;
        out.normals = group.normals;
        out.cells = group.cells;
        out.indices.clear();
        for (std::size_t t = 0; t < group.TriangleCount(); ++t) {
            if (lookup) {
                const int chunk = lookup->OfTriangle(group, t);
                if (chunk > 0 && static_cast<std::size_t>(chunk) < hidden.size() &&
                    hidden[static_cast<std::size_t>(chunk)])
                    continue;
            }
            bool inside = true;
            for (int k = 0; k < 3 && zoomed && inside; ++k) {
                float centre = 0;
                for (int c = 0; c < 3; ++c)
                    centre += group.positions[3 * group.indices[3 * t + static_cast<std::size_t>(c)] +
                                              static_cast<std::size_t>(k)] / 3;
                inside = centre >= zoom[static_cast<std::size_t>(k)] && centre <= zoom[static_cast<std::size_t>(k) + 3];
            }
            if (inside)
                out.indices.insert(out.indices.end(), group.indices.begin() + static_cast<std::ptrdiff_t>(3 * t),
                                   group.indices.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
        }
        return out;
    };
}

void hbkCalvexEngine::NoteDrawCamera() {
    hbkDrawCamera camera;
    std::array<GLint, 4> viewport{};
    glGetDoublev(GL_MODELVIEW_MATRIX, camera.modelView.data());
    glGetDoublev(GL_PROJECTION_MATRIX, camera.projection.data());
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    for (std::size_t k = 0; k < 4; ++k)
        camera.viewport[k] = viewport[k];
    if (camera.Valid())
        m_drawCamera = camera;  // else no GL context is current: keep the camera of an earlier draw
}

bool hbkCalvexEngine::PickChunk(int32_t x, int32_t y, int32_t& chunkId) {
    hbkVec3 nearPoint, farPoint;
    if (!m_workpiece || !PixelRay(m_drawCamera, x, y, nearPoint, farPoint))
        return false;
    const hbkChunkMap* chunks = Chunks();
    const std::vector<bool> hidden = HiddenChunkFlags();
    hbkChunkLookup lookup(m_workpiece->Core(), *chunks);
    const hbkStockSurface& surface = m_workpiece->Surface();
    const auto chunkOf = [&](int32_t group, std::size_t triangle) { return lookup.OfTriangle(surface.Group(group), triangle); };
    const auto skip = [&](int32_t group, std::size_t triangle) {
        const int id = chunkOf(group, triangle);
        return id > 0 && static_cast<std::size_t>(id) < hidden.size() && hidden[static_cast<std::size_t>(id)];
    };
    hbkSurfaceHit hit;
    if (!FirstSurfaceHit(surface, nearPoint, farPoint - nearPoint, skip, hit) || hit.distance > 1.0)
        return false;
    const int id = chunkOf(hit.group, hit.triangle);
    if (id <= 0)
        return false;
    chunkId = id;
    return true;
}

} // namespace calvex
