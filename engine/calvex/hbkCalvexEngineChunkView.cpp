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
// PickChunk(x, y): the camera is the one of the last Draw or UpdateDisplay (the GL modelview
// and projection matrices and the viewport current then; the program draws the stock once
// more before it picks). The pixel's centre, y counted down from the top of the viewport, is
// turned into a ray from the near to the far plane; the chunk of the first visible surface
// triangle on it is the picked chunk. Nothing hit, no stock or no camera yet: false, and the
// id is left as it is.
#include <GL/gl.h>

#include <cmath>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/hbkChunkSurface.h"

namespace calvex {

namespace {

// The inverse of the column-major 4 x 4 matrix m into out; false when it is singular.
bool Inverse(const std::array<double, 16>& m, std::array<double, 16>& out) {
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[static_cast<std::size_t>(c * 4 + r)];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::abs(a[r][c]) > std::abs(a[pivot][c]))
                pivot = r;
        if (!(std::abs(a[pivot][c]) > 1e-300))
            return false;
        for (int k = 0; k < 8; ++k)
            std::swap(a[c][k], a[pivot][k]);
        const double scale = 1.0 / a[c][c];
        for (int k = 0; k < 8; ++k)
            a[c][k] *= scale;
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            const double f = a[r][c];
            for (int k = 0; k < 8; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[static_cast<std::size_t>(c * 4 + r)] = a[r][c + 4];
    return true;
}

// product = a b (column-major)
std::array<double, 16> Product(const std::array<double, 16>& a, const std::array<double, 16>& b) {
    std::array<double, 16> p{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
                p[static_cast<std::size_t>(c * 4 + r)] +=
                    a[static_cast<std::size_t>(k * 4 + r)] * b[static_cast<std::size_t>(c * 4 + k)];
    return p;
}

bool Unproject(const std::array<double, 16>& inverse, double x, double y, double z, hbkVec3& out) {
    double v[4];
    for (int r = 0; r < 4; ++r)
        v[r] = inverse[static_cast<std::size_t>(r)] * x + inverse[static_cast<std::size_t>(4 + r)] * y +
               inverse[static_cast<std::size_t>(8 + r)] * z + inverse[static_cast<std::size_t>(12 + r)];
    if (!(std::abs(v[3]) > 1e-300))
        return false;
    out = {v[0] / v[3], v[1] / v[3], v[2] / v[3]};
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

} // namespace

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
    // what the filter drops changes with the hidden ids and with the chunks (their count)
    std::vector<int32_t> key;
    if (!hidden.empty()) {
        key.push_back(static_cast<int32_t>(hidden.size()) - 1);
        for (std::size_t id = 1; id < hidden.size(); ++id)
            if (hidden[id])
                key.push_back(static_cast<int32_t>(id));
    }
    if (key != m_drawnHiddenIds) {
        m_drawnHiddenIds = key;
        ++m_drawFilterStamp;
    }
    stamp = m_drawFilterStamp;
    if (hidden.empty())
        return nullptr;
    auto lookup = std::make_shared<hbkChunkLookup>(m_workpiece->Core(), *Chunks());
    return [this, lookup, hidden](int32_t, const hbkSurfaceGroup& group) -> const hbkSurfaceGroup& {
        DropHiddenTriangles(*lookup, hidden, group, m_filteredGroup);
        return m_filteredGroup;
    };
}

void hbkCalvexEngine::NoteDrawCamera() {
    std::array<double, 16> modelView{}, projection{};
    std::array<GLint, 4> viewport{};
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return;  // no GL context current: keep the camera of an earlier draw
    m_drawModelView = modelView;
    m_drawProjection = projection;
    for (std::size_t k = 0; k < 4; ++k)
        m_drawViewport[k] = viewport[k];
}

bool hbkCalvexEngine::PickChunk(int32_t x, int32_t y, int32_t& chunkId) {
    if (!m_workpiece || m_drawViewport[2] <= 0 || m_drawViewport[3] <= 0)
        return false;
    std::array<double, 16> inverse{};
    if (!Inverse(Product(m_drawProjection, m_drawModelView), inverse))
        return false;
    // window pixel (y down from the viewport's top) -> normalised device coordinates
    const double nx = 2.0 * (x + 0.5) / m_drawViewport[2] - 1.0;
    const double ny = 1.0 - 2.0 * (y + 0.5) / m_drawViewport[3];
    hbkVec3 nearPoint, farPoint;
    if (!Unproject(inverse, nx, ny, -1.0, nearPoint) || !Unproject(inverse, nx, ny, 1.0, farPoint))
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
