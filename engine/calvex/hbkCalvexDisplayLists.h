#pragma once
// calvex::hbkCalvexDisplayLists: the engine's own display of the stock (UpdateDisplay) kept as
// one GL display list per tile of surface groups (hbkCalvexDrawTiles.h) in each GL context it
// draws into, so that a frame sends only the tiles changed since the last frame in that
// context and calls the lists of the others.
//
// The lists are brought up to date exactly as Draw brings a renderer up to date
// (hbkCalvexDrawnGroups.h): every tile the first time in a context, after InvalidateAll, for
// a new stock or another filter; otherwise the tiles of the groups changed; lists of tiles
// without triangles are deleted. Without a tint they hold positions, normals and triangles
// only: the colour is the caller's current colour when they are called, so a new colour
// compiles nothing. With a tint (the collision colouring) they hold a colour per vertex, the
// given colour or the tint's, and a new colour or tint compiles every tile again.
//
// Contexts are told apart by the current EGL or GLX context. A context whose lists are gone
// (the program destroyed it and made another at the same address) is found by glIsList and
// gets every tile again. Lists of a context that is not current when they should be deleted
// (the engine is freed, the stock is gone) are left to that context, which frees them with
// itself.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/calvex/hbkCalvexDrawnGroups.h"

namespace calvex {

class hbkCalvexDisplayLists {
public:
    hbkCalvexDisplayLists();
    ~hbkCalvexDisplayLists();
    hbkCalvexDisplayLists(const hbkCalvexDisplayLists&) = delete;
    hbkCalvexDisplayLists& operator=(const hbkCalvexDisplayLists&) = delete;

    // In the current GL context: brings its lists up to date with surface (of the stock
    // numbered stockSerial, shown through filter), then calls every list it holds. A null
    // surface with stockSerial 0 is no stock (the lists are deleted); with another serial the
    // surface could not be brought up to date (an aborted update) and the lists are called as
    // they are. The caller enables the vertex and normal arrays and sets the colour; color is
    // compiled into the lists only with a tint. Nothing without a current context.
    // Extra groups (the refined regions) get lists of their own, as Draw pushes them.
    void Display(const hbkSurfaceGroups* surface, uint64_t stockSerial, const hbkCalvexDrawnGroups::Filter& filter,
                 uint64_t filterStamp, const std::array<float, 4>& color,
                 const hbkCalvexDrawnGroups::Tint* tint = nullptr,
                 const std::vector<hbkCalvexDrawnGroups::Extra>& extras = {});
    // Every context gets every group at its next Display.
    void InvalidateAll() { m_groups.InvalidateAll(); }

    class ListRenderer;

private:
    hbkCalvexDrawnGroups m_groups;
    std::map<const void*, std::unique_ptr<ListRenderer>> m_contexts;
};

} // namespace calvex
