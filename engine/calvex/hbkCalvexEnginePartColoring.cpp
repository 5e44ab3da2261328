// Draw mode 7 (parts): each separate piece of the stock (chunk, engine/hbkChunks.h) in its own
// colour, a distinct colour by its id (hbkDistinctColors.h). A vertex takes the chunk of the
// material right behind it (hbkChunkLookup::AtPosition); a group all of whose triangles belong to
// one chunk is pushed merged in its colour. The colours follow the chunk ids: when a cut
// renumbers the chunks (another count, or a chunk whose first material lies elsewhere), every
// group is pushed again.
#include <memory>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexStamp.h"
#include "engine/calvex/hbkDistinctColors.h"
#include "engine/hbkChunkSurface.h"

namespace calvex {

bool hbkCalvexEngine::PartColoring(ModeColoring& coloring) {
    const hbkChunkMap* chunks = m_workpiece ? Chunks() : nullptr;
    if (!chunks)
        return false;
    auto lookup = std::make_shared<hbkChunkLookup>(m_workpiece->Core(), *chunks);
    // the ids name the same pieces while the count and each chunk's first node stay
    uint64_t stamp = MixStamp(m_workpiece->Serial(), uint64_t(chunks->count));
    for (int chunk = 1; chunk <= chunks->count; ++chunk) {
        int node[3] = {0, 0, 0};
        lookup->NodeOf(chunk, node);
        for (int k = 0; k < 3; ++k)
            stamp = MixStamp(stamp, uint64_t(uint32_t(node[k])));
    }
    coloring.stamp = stamp;
    coloring.vertex = [lookup](int32_t, std::size_t, const float* position, std::array<float, 3>& rgb) {
        const int chunk = lookup->AtPosition(position);
        if (chunk <= 0)
            return false;
        rgb = DistinctColor(chunk - 1);
        return true;
    };
    const hbkStockSurface* surface = &m_workpiece->Surface();
    coloring.group = [lookup, surface](int32_t id, std::array<float, 3>& rgb) {
        const hbkSurfaceGroup& group = surface->Group(id);
        int one = -1;
        for (std::size_t t = 0; t < group.TriangleCount(); ++t) {
            const int chunk = lookup->OfTriangle(group, t);
            if (one >= 0 && chunk != one)
                return kMixed;
            one = chunk;
        }
        if (one <= 0)
            return one == 0 ? kMixed : kWorkpieceColor;
        rgb = DistinctColor(one - 1);
        return kOneColor;
    };
    return true;
}

} // namespace calvex
