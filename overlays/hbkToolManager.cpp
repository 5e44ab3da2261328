/*
 * Holds one drawable per engine in a map and sends later changes of tool or pose through
 * UpdateTool. The constructor fills the map and hooks two callbacks onto each engine; the
 * callbacks and UpdateAllTools then call UpdateTool, which empties, moves or rebuilds an entry.
 * DrawTools and SetPartColors walk the same map and skip null entries.
 */
#include "overlays/hbkToolManager.h"

#include <utility>

#include "foundation/hbException.h"
#include "foundation/hbThrow.h"

namespace CalvexUtil {
namespace {

// The position has a tolerance, the orientation has none: a shift of 2e-6 along one axis squares
// to 4e-12 and counts, one of 5e-7 squares to 2.5e-13 and does not. The stored pose stays put
// until this returns true, so small shifts add up against it and are not lost.
bool PoseMoved(const hbkMovePose& stored, const hbkMovePose& now) {
    float squared = 0;
    for (int i = 0; i < 3; ++i) {
        const float d = now.position[i] - stored.position[i];
        squared += d * d;
    }
    if (squared > 1e-12f)
        return true;
    for (int i = 0; i < 4; ++i)
        if (now.orientation[i] != stored.orientation[i])
            return true;
    return false;
}

} // namespace

void hbkToolManager::MoveFinishedHandler::OnMoveFinished() { m_manager->UpdateTool(GetEngine()); }

void hbkToolManager::Resettable::Reset() { m_manager->UpdateTool(GetEngine()); }

hbkToolManager::hbkToolManager(const std::vector<hbMotraxCalvex*>& engines, hbGLResourceManager* meshResources,
                               hbkToolPartMeshBuilder builder)
    : m_partColors(DefaultToolPartColors()), m_meshResources(meshResources), m_builder(std::move(builder)) {
    for (hbMotraxCalvex* engine : engines) {
        if (!engine)
            misc::ThrowNullPointerAccess();
        ToolDrawData::ToolPointer tool;
        engine->GetActiveTool(tool);
        // Indexing creates a null entry even for an engine without a tool, so that a later
        // UpdateTool finds the engine.
        misc::hbAutoPointer<ToolDrawData>& entry = m_tools[engine];
        if (tool)
            entry = MakeDrawData(*engine, tool);
        m_moveFinishedHandlers.emplace_back(new MoveFinishedHandler(engine, this));
        m_resettables.emplace_back(new Resettable(engine, this));
    }
}

misc::hbAutoPointer<ToolDrawData> hbkToolManager::MakeDrawData(hbMotraxCalvex& engine,
                                                               const ToolDrawData::ToolPointer& tool) const {
    return misc::hbAutoPointer<ToolDrawData>(
        new ToolDrawData(tool, engine.GetActiveToolPose(), m_builder, m_meshResources));
}

void hbkToolManager::DrawTools(bool flute, bool shaft, bool arbor, bool holder) {
    const std::array<bool, hbkToolPartCount> parts = {flute, shaft, arbor, holder};
    for (auto& [engine, data] : m_tools)
        if (data)
            data->DrawParts(parts);
}

void hbkToolManager::SetPartColors(const hbkColorRGB& flute, const hbkColorRGB& shaft, const hbkColorRGB& arbor,
                                   const hbkColorRGB& holder, float alpha) {
    m_partColors = {hbkColor(flute.red, flute.green, flute.blue, alpha),
                    hbkColor(shaft.red, shaft.green, shaft.blue, alpha),
                    hbkColor(arbor.red, arbor.green, arbor.blue, alpha),
                    hbkColor(holder.red, holder.green, holder.blue, alpha)};
    for (auto& [engine, data] : m_tools)
        if (data)
            data->SetPartColors(m_partColors);
}

void hbkToolManager::UpdateAllTools() {
    for (auto& [engine, data] : m_tools)
        UpdateTool(engine);
}

void hbkToolManager::UpdateTool(hbMotraxCalvex* engine) {
    // Looks up with find because indexing would silently add the unknown engine to the map.
    const auto entry = m_tools.find(engine);
    if (entry == m_tools.end())
        throw misc::hbException(0, L"CalvexUtil::hbkToolManager::UpdateTool: the engine is not one the tool manager "
                                   L"was made over");
    misc::hbAutoPointer<ToolDrawData>& data = entry->second;
    ToolDrawData::ToolPointer tool;
    engine->GetActiveTool(tool);
    if (!tool) {
        data.Reset();
        return;
    }
    if (data && data->tool.SharesCountWith(tool)) {
        if (PoseMoved(data->pose, engine->GetActiveToolPose()))
            data->pose = engine->GetActiveToolPose();
        return;
    }
    // The new meshes are finished before data is touched, so a throwing builder leaves the old
    // entry drawable. The old entry must also live until its colours are read on the next line.
    misc::hbAutoPointer<ToolDrawData> replacement = MakeDrawData(*engine, tool);
    replacement->SetPartColors(data ? data->GetPartColors() : m_partColors);
    data = replacement;
}

} // namespace CalvexUtil
