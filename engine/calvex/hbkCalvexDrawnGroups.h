#pragma once
// calvex::hbkCalvexDrawnGroups: what each renderer given to hbMotraxCalvex::Draw holds of the
// stock's surface, and the pushes that bring it up to date.
//
// The surface's groups (hbkSurfaceGroups.h: extracted or revolved, one per block) go to a renderer gathered in tiles
// of blocks (hbkCalvexDrawTiles.h): each tile is one triangle group of the renderer, id = the
// tile's number, holding its blocks' triangles one block after the other in block order. A
// renderer the engine has not drawn into yet, one whose record was invalidated
// (InvalidateWorkpiece), one that last got another stock or another workpiece colour gets
// every tile with triangles; otherwise it gets the tiles of the groups changed, appeared or
// vanished since its last Draw, whole. Tiles it holds that have no triangles now are deleted.
// Indexed renderers get vertex and index arrays, non-indexed ones triangles whose corner ids
// are the tile's vertex numbers.
//
// Renderers are told apart by the identifier the engine gives each at its first Draw
// (SetIdentifier; a new renderer holds -1): a renderer made where an earlier one lay in memory
// is still new.
//
// A filter, when given, says what of each group is shown (a group it leaves without triangles
// adds nothing to its tile); a renderer that last got another filter stamp gets every tile.
//
// A tint, when given, colours each vertex it gives a colour (the collision colouring, the
// deviation colourings), on the groups as extracted before their flat regions were merged
// (hbkSurfaceGroups::Painted; hbkStockSurface::Unmerged: a merged face has vertices only at
// its corners), asked
// with the group's id and the vertex's number in that group; a renderer that last got another
// tint stamp gets every tile, one that got the same stamp with older marks also the tiles of
// the groups that the marks added since may colour.
//
// A renderer that throws keeps the groups it was sent so far and gets every group at its next
// Draw; the exception passes on.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/api/hbkRenderer.h"
#include "engine/calvex/hbkCalvexDrawTiles.h"
#include "engine/hbkSurfaceGroups.h"

namespace calvex {

class hbkCalvexDrawnGroups {
public:
    // Brings renderer up to date with surface (null: there is no stock) of the stock numbered
    // stockSerial, coloured color (red, green, blue, alpha). True when anything was pushed or
    // deleted. A renderer of neither interface raises error 20002.
    using Filter = std::function<const hbkSurfaceGroup&(int32_t id, const hbkSurfaceGroup& group)>;
    struct Tint {
        // The colour of vertex (numbered as in the group pushed) of group id at position; null:
        // the workpiece colour.
        std::function<const std::array<float, 4>*(int32_t id, std::size_t vertex, const float* position)> colorAt;
        // When given and not null for a group: the group's one colour; it is pushed merged.
        std::function<const std::array<float, 4>*(int32_t id)> groupColor;
        uint64_t stamp = 0;  // not 0; another stamp: another colouring
        uint64_t marks = 0;  // the version of the marks
        // Whether marks added after version since may colour a vertex in the box lo .. hi.
        std::function<bool(uint64_t since, const float* lo, const float* hi)> touchedSince;
    };
    // Extra groups (the refined regions) go to the renderer beside the tiles, each under its
    // id (above every tile's), painted by the tint when given, asked with the extra's id and
    // the vertex's number in it (under a tint the caller gives their triangles as extracted, a
    // vertex in every cell); they are pushed with every whole push and when the tint's marks
    // changed, so the filter stamp must change whenever they do.
    struct Extra {
        int32_t id = 0;
        const hbkSurfaceGroup* group = nullptr;
    };
    bool Draw(CalvexUtil::hbkAbstractRendererBase& renderer, const hbkSurfaceGroups* surface, uint64_t stockSerial,
              const std::array<float, 4>& color, const Filter& filter = nullptr, uint64_t filterStamp = 0,
              const Tint* tint = nullptr, const std::vector<Extra>& extras = {});
    // Every renderer gets every group at its next Draw.
    void InvalidateAll();

private:
    struct Record {
        uint64_t stockSerial = 0;
        uint64_t version = 0;
        std::array<float, 4> color{};
        uint64_t filterStamp = 0;
        uint64_t tintStamp = 0;
        uint64_t tintMarks = 0;
        bool complete = false;    // holds every group of version
        std::set<int32_t> held;   // tiles sent with triangles and not deleted since
    };
    std::map<int32_t, Record> m_records;  // by renderer identifier
    // The unmerged group of a tinted push and its extraction memory.
    hbkExtractionScratch m_scratch;
    hbkSurfaceGroup m_unmerged;
    // The arrays of the last push, kept for the next one (a renderer copies what it needs
    // before it returns): a Draw after a move pushes a few tiles of some thousand vertices
    // each, and allocating and freeing their arrays again for every tile cost more than
    // filling them.
    std::vector<CalvexUtil::hbkRenderVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<CalvexUtil::hbkRenderTriangle> m_triangles;
    std::vector<int32_t> m_tileBlocks;
    // Fills the arrays of the renderer's kind (indexed or not) with the triangles of tile;
    // false when it has none.
    bool GatherTile(const hbkSurfaceGroups& surface, const hbkCalvexDrawTiles& tiles, int32_t tile, bool indexed,
                    const std::array<float, 4>& color, const Filter& filter, const Tint* tint);
};

} // namespace calvex
