#pragma once
// CalvexUtil::hbkToolManager: shows every engine's cutting tool in the view at the pose of the
// current move, each tool part (flute, shaft, arbor, holder) as a mesh in its colour.
//
// For each engine it keeps one entry: the tool's drawable state (ToolDrawData), or null while
// the engine has no tool. It registers a move-finished handler and a resettable with each
// engine; after every simulated move and every reset both re-read that engine's tool
// (UpdateTool).
//
// Tool identity is the shared object: the engine hands out copies of one owning pointer while
// its tool is unchanged, and only a pointer with another count record is another tool. The
// same tool only moves: its pose is stored when it changed, its meshes stay. Another tool is
// meshed anew and keeps the colours of the meshes it replaces; a first tool takes the
// manager's colours.
//
// Errors of the mesh builder are not caught here: they leave the constructor or UpdateTool
// (and through the engine's callback, the engine's move operation) unchanged, and the entry
// keeps what it held. Everything runs on the GUI thread; the mesh builds take the process's
// unnamed OpenMP critical section (hbkToolDrawData.h).
#include <array>
#include <map>
#include <vector>

#include "engine/api/hbMotraxCalvex.h"
#include "engine/api/hbkMoveFinishedHandler.h"
#include "engine/api/hbkResettable.h"
#include "foundation/hbAutoPointer.h"
#include "overlays/hbkToolDrawData.h"

namespace CalvexUtil {

class hbGLResourceManager;

class hbkToolManager {
public:
    using ToolMap = std::map<hbMotraxCalvex*, misc::hbAutoPointer<ToolDrawData>>;

    class MoveFinishedHandler : public hbkMoveFinishedHandler {
    public:
        MoveFinishedHandler(hbMotraxCalvex* engine, hbkToolManager* manager)
            : hbkMoveFinishedHandler(engine), m_manager(manager) {}
        // UpdateTool for its engine.
        void OnMoveFinished() override;

    private:
        hbkToolManager* m_manager;
    };

    class Resettable : public hbkResettable {
    public:
        Resettable(hbMotraxCalvex* engine, hbkToolManager* manager) : hbkResettable(engine), m_manager(manager) {}
        // UpdateTool for its engine.
        void Reset() override;

    private:
        hbkToolManager* m_manager;
    };

    // For each engine in order: its tool's entry (from GetActiveTool and GetActiveToolPose),
    // or a null entry without a tool; then a move-finished handler and a resettable registered
    // with it. The part colours start at DefaultToolPartColors. Mesh display lists are made in
    // meshResources (not owned; it must outlive the manager); builder makes the part meshes.
    // Engines must not be null.
    hbkToolManager(const std::vector<hbMotraxCalvex*>& engines, hbGLResourceManager* meshResources,
                   hbkToolPartMeshBuilder builder = BuildToolPartMesh);
    // Releases the resettables, then the move-finished handlers (each unregisters while still
    // attached), then the entries.
    ~hbkToolManager() = default;
    hbkToolManager(const hbkToolManager&) = delete;
    hbkToolManager& operator=(const hbkToolManager&) = delete;

    // Draws the chosen parts (flute, shaft, arbor, holder) of every engine's tool, in map
    // order. A GL context must be selected.
    void DrawTools(bool flute, bool shaft, bool arbor, bool holder);
    // Stores the four colours (red, green, blue in [0, 1]) with alpha, each channel times 255
    // truncated, and gives them to the parts of every tool held.
    void SetPartColors(const hbkColorRGB& flute, const hbkColorRGB& shaft, const hbkColorRGB& arbor,
                       const hbkColorRGB& holder, float alpha);
    // UpdateTool for every engine.
    void UpdateAllTools();
    // Re-reads the engine's tool: none empties its entry; the same shared object stores the
    // pose when it moved (a squared distance above 1e-12, or any orientation component not
    // exactly equal; the pose is then read again); another object replaces the entry with a
    // newly meshed one. An engine the manager was not made over raises misc::hbException.
    void UpdateTool(hbMotraxCalvex* engine);

    const ToolMap& GetTools() const { return m_tools; }
    // The colours a first tool takes, in part order.
    const std::array<hbkColor, hbkToolPartCount>& GetPartColors() const { return m_partColors; }

private:
    misc::hbAutoPointer<ToolDrawData> MakeDrawData(hbMotraxCalvex& engine, const ToolDrawData::ToolPointer& tool) const;

    // Declared in this order so that destruction releases the resettables, then the handlers,
    // then the entries.
    ToolMap m_tools;
    std::vector<misc::hbAutoPointer<MoveFinishedHandler>> m_moveFinishedHandlers;
    std::vector<misc::hbAutoPointer<Resettable>> m_resettables;
    std::array<hbkColor, hbkToolPartCount> m_partColors;
    hbGLResourceManager* m_meshResources;
    hbkToolPartMeshBuilder m_builder;
};

} // namespace CalvexUtil
